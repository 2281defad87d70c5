#include "engine/View.h"

#include <algorithm>

namespace engine {

View::View(std::string title, Size frameSize)
    : title_(std::move(title)), frame_(frameSize), design_(frameSize) {
    update();
}

void View::setFrameSize(Size frame) {
    frame_ = frame;
    update();
}

void View::setDesignResolution(Size design, ResolutionPolicy policy) {
    design_ = design;
    policy_ = policy;
    update();
}

void View::update() {
    // A frame or design of no size (a window minimised at start) maps 1:1,
    // so that nothing divides by zero; nothing is visible on such a frame anyway.
    if (frame_.width <= 0 || frame_.height <= 0 || design_.width <= 0 || design_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        return;
    }
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
    if (policy_ == ResolutionPolicy::NoBorder) scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
}

Size View::visibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder && frame_.width > 0 && frame_.height > 0)
        return {std::min(design_.width, frame_.width / scaleX_),
                std::min(design_.height, frame_.height / scaleY_)};
    return design_;
}

Vec2 View::visibleOrigin() const {
    return {0, 0};
}

Affine View::designToScreen() const {
    // The design area's lower-left corner sits on the frame's lower-left
    // corner; with no border the overflow is cropped at the top and the right.
    // Screens lay themselves out from the visible size alone, so a crop
    // centred on the frame would push their lower band (play buttons, the
    // parent lock's keypad) off a wide screen.
    return {scaleX_, 0, 0, -scaleY_, 0, frame_.height};
}

Vec2 View::screenToDesign(Vec2 pixel) const {
    return designToScreen().inverse().apply(pixel);
}

}  // namespace engine

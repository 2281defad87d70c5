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
    shape_ = frame_;
    update();
}

namespace {

bool hasArea(Size s) {
    return s.width > 0 && s.height > 0;
}

}  // namespace

void View::update() {
    picture_ = {0, 0, frame_.width, frame_.height};
    // A frame or design of no size (a window minimised at start) maps 1:1,
    // so that nothing divides by zero; nothing is visible on such a frame anyway.
    if (!hasArea(frame_) || !hasArea(design_)) {
        scaleX_ = scaleY_ = 1;
        return;
    }
    // The policy is applied to the frame of the start; a frame of another
    // shape shows that picture whole, scaled alike on both axes, centred.
    const Size shape = hasArea(shape_) ? shape_ : frame_;
    const float fit = std::min(frame_.width / shape.width, frame_.height / shape.height);
    const Size shown{shape.width * fit, shape.height * fit};
    picture_ = {(frame_.width - shown.width) / 2, (frame_.height - shown.height) / 2, shown.width,
                shown.height};
    scaleX_ = shape.width / design_.width;
    scaleY_ = shape.height / design_.height;
    if (policy_ == ResolutionPolicy::NoBorder) scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
    scaleX_ *= fit;
    scaleY_ *= fit;
}

Size View::visibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder && hasArea(frame_))
        return {std::min(design_.width, picture_.size.width / scaleX_),
                std::min(design_.height, picture_.size.height / scaleY_)};
    return design_;
}

Vec2 View::visibleOrigin() const {
    return {0, 0};
}

Affine View::designToScreen() const {
    // The design area's lower-left corner sits on the picture's lower-left
    // corner; with no border the overflow is cropped at the top and the right.
    // Screens lay themselves out from the visible size alone, so a crop
    // centred on the frame would push their lower band (play buttons, the
    // parent lock's keypad) off a wide screen.
    return {scaleX_, 0, 0, -scaleY_, picture_.origin.x, picture_.origin.y + picture_.size.height};
}

Vec2 View::screenToDesign(Vec2 pixel) const {
    return designToScreen().inverse().apply(pixel);
}

}  // namespace engine

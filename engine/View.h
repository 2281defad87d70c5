// The view onto the device screen: its frame size in pixels, the design
// resolution the scenes are laid out in, and the policy that maps one onto
// the other. Exact fit stretches the design area over the whole frame with
// separate horizontal and vertical factors; no border scales both axes by the
// larger factor, fills the frame and crops what overflows at the top and the
// right (the visible size is then smaller than the design size in one
// direction, and the visible area always starts at the design origin).
//
//     View view("Gloomberry", {2048, 1152});
//     view.setDesignResolution({1024, 768}, ResolutionPolicy::NoBorder);
//     view.visibleSize();  // 1024 x 576
#pragma once

#include <string>

#include "engine/Affine.h"
#include "engine/Geometry.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder };

class View {
public:
    View(std::string title, Size frameSize);

    const std::string& title() const { return title_; }
    Size frameSize() const { return frame_; }
    // The window changed size; the design resolution stays.
    void setFrameSize(Size frame);

    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designSize() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }

    Size visibleSize() const;
    // Always (0, 0): the crop of no border is at the top and the right.
    Vec2 visibleOrigin() const;
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

    // Design coordinates (y up) to frame pixels (y down) and back.
    Affine designToScreen() const;
    Vec2 screenToDesign(Vec2 pixel) const;

private:
    void update();

    std::string title_;
    Size frame_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine

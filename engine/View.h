// The view onto the device screen: its frame size in pixels, the design
// resolution the scenes are laid out in, and the policy that maps one onto
// the other. Exact fit stretches the design area over the whole frame with
// separate horizontal and vertical factors; no border scales both axes by the
// larger factor, fills the frame and crops what overflows at the top and the
// right (the visible size is then smaller than the design size in one
// direction, and the visible area always starts at the design origin).
//
// The design resolution is chosen once, for the frame of the start; a later
// frame of another shape (a window resized, a device turned) never stretches
// the picture: it keeps the shape of that first frame, scaled to fit the new
// frame and centred, and the rest of the frame is bars (pictureRect). Touches
// go back through the same mapping.
//
//     View view("Gloomberry", {2048, 1152});
//     view.setDesignResolution({1024, 768}, ResolutionPolicy::NoBorder);
//     view.visibleSize();  // 1024 x 576
//     view.setFrameSize({1600, 600});  // pictureRect() 1066.7 x 600 at x 266.7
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
    // The window changed size; the design resolution and the picture's shape stay.
    void setFrameSize(Size frame);
    // Where the picture lies in the frame, in frame pixels (origin top left,
    // y down): the whole frame, unless the frame no longer has the shape it
    // had when the design resolution was chosen.
    Rect pictureRect() const { return picture_; }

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
    // The frame the design resolution was chosen for (none before the choice:
    // the picture then follows the frame).
    Size shape_;
    Rect picture_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine

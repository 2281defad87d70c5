// What menu items and widget buttons share: a normal, a pressed and an
// optional disabled picture, the enabled and pressed states, drawing the
// picture of the current state centred on the content box (the normal
// picture's size; for a normal picture that cannot be shown, the size its
// file declares, so the touch area stays), the hit test on the transformed box, and the dump
// fields. Anchored at its centre. How a touch presses it is the subclass's business.
//
//     class MyButton : public PictureButton { ... };
//     setPictures("common/bn_back.png", "common/bn_back.png", "");
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class PictureButton : public Node {
public:
    PictureButton();

    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // True when the world point lies on the (transformed) content box and
    // inside the clip of any clipping ancestor.
    bool hitTest(Vec2 world) const;
    // The picture shown now: disabled (if any) when disabled, pressed while pressed.
    const TexturePtr& currentTexture() const;
    // Replaces the normal picture; the content size follows it.
    void setNormalImage(const std::string& name);

protected:
    // An empty name is no picture; a pressed name equal to the normal one shares it.
    void setPictures(const std::string& normal, const std::string& pressed,
                     const std::string& disabled);
    void setPressed(bool p) { pressed_ = p; }
    bool isPressed() const { return pressed_; }

    void draw(DrawContext& ctx, const Affine& world, float opacity) override;
    void describeContent(JsonObject& out) const override;

private:
    TexturePtr normal_, pressedPicture_, disabled_;
    bool enabled_ = true;
    bool pressed_ = false;
};

}  // namespace engine

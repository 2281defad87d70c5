// A picture on screen: a whole texture, or one frame of a sprite sheet
// (trimmed and rotated frames are drawn where their untrimmed picture would
// be). Anchored at its centre. A missing picture or frame is logged and gives
// an empty sprite, never a crash.
//
//     auto bg = Sprite::create("mainMenu/bg_1.png");
//     auto taxi = Sprite::createWithFrameName("taxi_1.png");
//     taxi->setSpriteFrame("taxi_2.png");
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    static Ptr<Sprite> create();
    static Ptr<Sprite> create(const std::string& pictureName);
    static Ptr<Sprite> createWithFrameName(const std::string& frameName);

    // Shows another picture; the content size becomes the picture's size.
    void setTexture(const std::string& pictureName);
    void setTexture(TexturePtr texture);
    // Shows a sheet frame; the content size becomes its untrimmed size.
    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFramePtr frame);

    const TexturePtr& texture() const { return texture_; }
    const SpriteFramePtr& spriteFrame() const { return frame_; }
    // The asset name of the picture shown ("" if none).
    std::string textureName() const { return texture_ ? texture_->name() : ""; }
    std::string frameName() const { return frame_ ? frame_->name() : ""; }

protected:
    void draw(DrawContext& ctx, const Affine& world, float opacity) override;
    void describeContent(JsonObject& out) const override;

private:
    TexturePtr texture_;
    SpriteFramePtr frame_;
};

}  // namespace engine

/*
 * Shows a whole texture or one frame of a sheet as a node. The setters that take a name look it up
 * in the director's caches and pass the result to those that take a pointer, which change the
 * texture, the frame and the content size together. draw relies on the three agreeing: without a
 * frame it draws the whole texture, with one it places the trimmed part inside the untrimmed size.
 */
#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/DrawContext.h"
#include "engine/Json.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

Ptr<Sprite> Sprite::create(const std::string& pictureName) {
    auto s = create();
    s->setTexture(pictureName);
    return s;
}

Ptr<Sprite> Sprite::createWithFrameName(const std::string& frameName) {
    auto s = create();
    s->setSpriteFrame(frameName);
    return s;
}

void Sprite::setTexture(const std::string& pictureName) {
    Director* d = Director::getInstance();
    setTexture(d ? d->textureCache().get(pictureName) : nullptr);
}

void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    // Without this, draw would cut the new texture with the old frame's rectangle.
    frame_.reset();
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    Director* d = Director::getInstance();
    SpriteFramePtr f = d ? d->frameCache().get(frameName) : nullptr;
    // A null frame leaves the present picture in place, whereas a null texture empties the sprite.
    if (f) setSpriteFrame(std::move(f));
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
    if (!frame) return;
    frame_ = std::move(frame);
    texture_ = frame_->texture();
    setContentSize(frame_->sourceSize());
}

void Sprite::draw(DrawContext& ctx, const Affine& world, float opacity) {
    if (!texture_) return;
    if (!frame_) {
        ctx.drawCentred(*texture_, getContentSize(), world, opacity, getColor());
        return;
    }
    const FrameDef& f = frame_->def();
    // The trimmed rectangle inside the untrimmed picture, in node space (y up);
    // the frame list gives pixels, node space is in design units.
    const float scale = texture_->contentScale();
    // With scale 2, trim (10, 20), a 40 by 60 rectangle and a source height of 100, left is 5,
    // right 25, top 40 and bottom 10.
    const float left = static_cast<float>(f.trim.x) / scale;
    const float right = left + static_cast<float>(f.rect.w) / scale;
    const float top = (f.sourceSize.height - static_cast<float>(f.trim.y)) / scale;
    const float bottom = top - static_cast<float>(f.rect.h) / scale;
    // Both cases fill the same area of the node. Only the source rectangle and the corner order
    // differ; an upright frame's corners run top-left, top-right, bottom-right, bottom-left.
    if (!f.rotated) {
        ctx.drawTexture(
            *texture_, f.rect,
            {Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}, Vec2{left, bottom}}, world,
            opacity, getColor());
    } else {
        // Stored a quarter turn clockwise: the stored top-left texel is the
        // picture's bottom-left, the stored top-right its top-left, and so on.
        ctx.drawTexture(
            *texture_, f.sheetRect(),
            {Vec2{left, bottom}, Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}}, world,
            opacity, getColor());
    }
}

void Sprite::describeContent(JsonObject& out) const {
    if (texture_)
        out.add("texture", texture_->name());
    else
        out.addNull("texture");
    if (frame_)
        out.add("frame", frame_->name());
    else
        out.addNull("frame");
}

}  // namespace engine

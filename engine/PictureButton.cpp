/*
 * Loads a button's pictures, picks the one for its current state and tests touches against its
 * box. The normal picture alone sets the content size, which both hitTest() and draw() use, so
 * changing state never moves the touch area. Drawing and the dump both go through currentTexture()
 * and so agree.
 */
#include "engine/PictureButton.h"

#include "engine/Director.h"
#include "engine/DrawContext.h"
#include "engine/Json.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

TexturePtr load(const std::string& name) {
    Director* d = Director::getInstance();
    return name.empty() || !d ? nullptr : d->textureCache().get(name);
}

// The content size: the picture's, or for a picture that is missing, refused
// or broken the size its file declares, so the button keeps its touch area.
Size sizeFor(const std::string& name, const TexturePtr& picture) {
    if (picture) return picture->size();
    Director* d = Director::getInstance();
    return name.empty() || !d ? Size{} : d->textureCache().claimedSize(name);
}

}  // namespace

PictureButton::PictureButton() {
    setAnchorPoint({0.5f, 0.5f});
}

void PictureButton::setPictures(const std::string& normal, const std::string& pressed,
                                const std::string& disabled) {
    // Loaded first: the pressed picture may share it, and the size below depends on it.
    normal_ = load(normal);
    pressedPicture_ = pressed.empty() || pressed == normal ? normal_ : load(pressed);
    disabled_ = load(disabled);
    setContentSize(sizeFor(normal, normal_));
}

void PictureButton::setNormalImage(const std::string& name) {
    normal_ = load(name);
    setContentSize(sizeFor(name, normal_));
}

// Testing in node space copes with rotation and scale; edges count as hits. The clip check needs
// the world point. enabled_ is not consulted, so callers check it.
bool PictureButton::hitTest(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size s = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height &&
           isInsideClip(world);
}

const TexturePtr& PictureButton::currentTexture() const {
    // Disabled wins over pressed. A picture that is absent falls through towards the normal one,
    // which may itself be null.
    if (!enabled_ && disabled_) return disabled_;
    if (pressed_ && pressedPicture_) return pressedPicture_;
    return normal_;
}

void PictureButton::draw(DrawContext& ctx, const Affine& world, float opacity) {
    const TexturePtr& tex = currentTexture();
    if (tex) ctx.drawCentred(*tex, getContentSize(), world, opacity, getColor());
}

void PictureButton::describeContent(JsonObject& out) const {
    const TexturePtr& tex = currentTexture();
    if (tex)
        out.add("texture", tex->name());
    else
        out.addNull("texture");
    out.addNull("frame");
    out.add("enabled", enabled_);
}

}  // namespace engine

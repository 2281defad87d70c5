#include "engine/MenuItemImage.h"

#include "engine/Director.h"
#include "engine/DrawContext.h"

namespace engine {
namespace {

TexturePtr load(const std::string& name) {
    Director* d = Director::getInstance();
    return name.empty() || !d ? nullptr : d->textureCache().get(name);
}

}  // namespace

MenuItemImage::MenuItemImage() { setAnchorPoint({0.5f, 0.5f}); }

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed, Handler handler) {
    return create(normal, pressed, "", std::move(handler));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                         const std::string& disabled, Handler handler) {
    auto item = std::make_shared<MenuItemImage>();
    item->normal_ = load(normal);
    item->pressed_ = pressed == normal ? item->normal_ : load(pressed);
    item->disabled_ = load(disabled);
    item->handler_ = std::move(handler);
    item->setContentSize(item->normal_ ? item->normal_->size() : Size{});
    return item;
}

void MenuItemImage::setNormalImage(const std::string& name) {
    normal_ = load(name);
    setContentSize(normal_ ? normal_->size() : Size{});
}

void MenuItemImage::activate() {
    if (!enabled_ || !handler_) return;
    Ptr<Node> keep = self();  // the handler may remove the item
    Handler h = handler_;
    h(this);
}

bool MenuItemImage::hitTest(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size s = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height && isInsideClip(world);
}

const TexturePtr& MenuItemImage::currentTexture() const {
    if (!enabled_ && disabled_) return disabled_;
    if (selected_ && pressed_) return pressed_;
    return normal_;
}

void MenuItemImage::draw(DrawContext& ctx, const Affine& world, float opacity) {
    const TexturePtr& tex = currentTexture();
    if (!tex) return;
    ctx.drawCentred(*tex, getContentSize(), world, opacity, getColor());
}

void MenuItemImage::describeContent(JsonObject& out) const {
    const TexturePtr& tex = currentTexture();
    if (tex)
        out.add("texture", tex->name());
    else
        out.addNull("texture");
    out.addNull("frame");
    out.add("enabled", enabled_);
}

}  // namespace engine

#include "engine/Button.h"

#include "engine/Director.h"
#include "engine/DrawContext.h"

namespace engine {
namespace {

TexturePtr load(const std::string& name) {
    Director* d = Director::getInstance();
    return name.empty() || !d ? nullptr : d->textureCache().get(name);
}

}  // namespace

Button::Button() { setAnchorPoint({0.5f, 0.5f}); }

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto b = std::make_shared<Button>();
    b->normal_ = load(normal);
    b->pressedTex_ = pressed.empty() || pressed == normal ? b->normal_ : load(pressed);
    b->disabled_ = load(disabled);
    b->setContentSize(b->normal_ ? b->normal_->size() : Size{});

    auto l = TouchListener::create();
    l->setSwallowTouches(true);
    Button* raw = b.get();
    l->onTouchBegan = [raw](Touch* t) {
        if (!raw->enabled_ || !raw->isVisibleInTree() || !raw->hitTest(t->getLocation())) return false;
        raw->pressed_ = true;
        raw->fire(TouchEvent::Began);
        return true;
    };
    l->onTouchMoved = [raw](Touch* t) {
        raw->pressed_ = raw->hitTest(t->getLocation());
        raw->fire(TouchEvent::Moved);
    };
    l->onTouchEnded = [raw](Touch*) {
        raw->pressed_ = false;
        raw->fire(TouchEvent::Ended);
    };
    l->onTouchCancelled = [raw](Touch*) {
        raw->pressed_ = false;
        raw->fire(TouchEvent::Canceled);
    };
    b->listener_ = l;
    if (Director* d = Director::getInstance()) d->eventDispatcher().addListener(l, raw);
    return b;
}

bool Button::hitTest(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size s = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height && isInsideClip(world);
}

void Button::fire(TouchEvent e) {
    if (!handler_) return;
    Ptr<Node> keep = self();
    Handler h = handler_;
    h(this, e);
}

const TexturePtr& Button::currentTexture() const {
    if (!enabled_ && disabled_) return disabled_;
    if (pressed_ && pressedTex_) return pressedTex_;
    return normal_;
}

void Button::draw(DrawContext& ctx, const Affine& world, float opacity) {
    const TexturePtr& tex = currentTexture();
    if (!tex) return;
    ctx.drawCentred(*tex, getContentSize(), world, opacity, getColor());
}

void Button::describeContent(JsonObject& out) const {
    const TexturePtr& tex = currentTexture();
    if (tex)
        out.add("texture", tex->name());
    else
        out.addNull("texture");
    out.addNull("frame");
    out.add("enabled", enabled_);
}

}  // namespace engine

/*
 * Turns touches into button taps through one swallowing listener. The began handler looks up the
 * item under the finger and keeps it in selected_, and the move handler shifts that choice as the
 * finger slides. The end and cancel handlers both clear it, but only the end can activate the
 * item.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Json.h"

namespace engine {

Menu::Menu() {
    setAnchorPoint({0, 0});
    if (Director* d = Director::getInstance()) setContentSize(d->getVisibleSize());
}

Menu::~Menu() = default;

Ptr<Menu> Menu::create(std::vector<Ptr<MenuItemImage>> items) {
    auto menu = std::make_shared<Menu>();
    for (auto& item : items) menu->addItem(std::move(item));

    auto l = TouchListener::create();
    l->setSwallowTouches(true);
    // The handlers hold a raw pointer: a Ptr would form a cycle, since the menu owns listener_ and
    // the listener owns the handlers.
    Menu* m = menu.get();
    l->onTouchBegan = [m](Touch* t) {
        if (!m->enabled_ || !m->isVisibleInTree()) return false;
        MenuItemImage* item = m->itemAt(t->getLocation());
        if (!item) return false;
        item->selected();
        m->selected_ = item->weak_from_this();
        return true;
    };
    l->onTouchMoved = [m](Touch* t) {
        MenuItemImage* now = m->itemAt(t->getLocation());
        auto before = std::static_pointer_cast<MenuItemImage>(m->selected_.lock());
        if (before.get() == now) return;
        if (before) before->unselected();
        if (now) now->selected();
        m->selected_ = now ? now->weak_from_this() : std::weak_ptr<Node>();
    };
    l->onTouchEnded = [m](Touch* t) {
        auto item = std::static_pointer_cast<MenuItemImage>(m->selected_.lock());
        // Cleared before the button's handler runs; the local Ptr keeps the item alive through
        // activate().
        m->selected_.reset();
        if (!item) return;
        item->unselected();
        // The release must be over the item: a host may send no move between
        // a touch that began on it and a release somewhere else.
        if (m->itemAt(t->getLocation()) != item.get()) return;
        // The menu may have been disabled, or a parent hidden, while the finger was down.
        if (m->enabled_ && item->isEnabled() && item->isVisibleInTree()) item->activate();
    };
    l->onTouchCancelled = [m](Touch*) {
        if (auto item = std::static_pointer_cast<MenuItemImage>(m->selected_.lock()))
            item->unselected();
        m->selected_.reset();
    };
    menu->listener_ = l;
    if (Director* d = Director::getInstance()) d->eventDispatcher().addListener(l, m);
    return menu;
}

MenuItemImage* Menu::addItem(Ptr<MenuItemImage> item, int zOrder) {
    return add(std::move(item), zOrder);
}

// Walks the children from the last drawn to the first, so of two overlapping items the upper one
// answers. A disabled or hidden item lets the touch fall to the one beneath.
MenuItemImage* Menu::itemAt(Vec2 world) const {
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

void Menu::describeContent(JsonObject& out) const {
    out.add("enabled", enabled_);
}

}  // namespace engine

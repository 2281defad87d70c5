/*
 * Builds a button from its pictures and handler, and runs that handler on activation. The shorter
 * create forwards to the longer one, so setup happens in one place.
 */
#include "engine/MenuItemImage.h"

namespace engine {

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                         Handler handler) {
    return create(normal, pressed, "", std::move(handler));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                         const std::string& disabled, Handler handler) {
    auto item = std::make_shared<MenuItemImage>();
    item->setPictures(normal, pressed, disabled);
    item->handler_ = std::move(handler);
    return item;
}

void MenuItemImage::activate() {
    if (!isEnabled() || !handler_) return;
    Ptr<Node> keep = self();  // the handler may remove the item
    // Calling a copy keeps the running function intact even if handler_ changes during the call.
    Handler h = handler_;
    h(this);
}

}  // namespace engine

/*
 * Builds a button whose touch listener updates its pressed look first and then passes each event
 * of a claimed touch to the handler through fire, so a handler told of Ended already finds the
 * button released.
 */
#include "engine/Button.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace engine {

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
    auto b = std::make_shared<Button>();
    b->setPictures(normal, pressed, disabled);

    auto l = TouchListener::create();
    l->setSwallowTouches(true);
    // The button keeps the listener in listener_, so a shared pointer captured here would form a
    // cycle and the button would never be freed.
    Button* raw = b.get();
    l->onTouchBegan = [raw](Touch* t) {
        if (!raw->isEnabled() || !raw->isVisibleInTree() || !raw->hitTest(t->getLocation()))
            return false;
        raw->setPressed(true);
        raw->fire(TouchEvent::Began);
        return true;
    };
    l->onTouchMoved = [raw](Touch* t) {
        raw->setPressed(raw->hitTest(t->getLocation()));
        raw->fire(TouchEvent::Moved);
    };
    l->onTouchEnded = [raw](Touch*) {
        raw->setPressed(false);
        raw->fire(TouchEvent::Ended);
    };
    l->onTouchCancelled = [raw](Touch*) {
        raw->setPressed(false);
        raw->fire(TouchEvent::Canceled);
    };
    b->listener_ = l;
    if (Director* d = Director::getInstance()) d->eventDispatcher().addListener(l, raw);
    return b;
}

void Button::fire(TouchEvent e) {
    if (!handler_) return;
    // A handler may drop the last reference to this button or replace handler_, so both are held
    // until the call returns.
    Ptr<Node> keep = self();
    Handler h = handler_;
    h(this, e);
}

}  // namespace engine

/*
 * Keeps one list of listeners and, for each event, walks a filtered copy of it, so handlers can
 * change the list while it is being delivered. A touch-down is offered from the topmost node
 * downwards, and those that accept are remembered as weak claims, which the later phases follow
 * until the touch ends or is dropped. Removal only sets a flag; the entry is erased once no
 * delivery is running. Because any handler may remove nodes, pause listeners or start a
 * transition, these conditions are tested again before each call.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Numbers the nodes of the scene in drawing order: later numbers are drawn on top.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    // Relies on the children being sorted by local z-order, since the first loop stops at the
    // first child that is not negative. Children at -1, 0 and 2 are numbered 0, 2 and 3, with the
    // node itself as 1 between them.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i].get(), order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i].get(), order, next);
}

}  // namespace

void EventDispatcher::addListener(const std::shared_ptr<EventListener>& listener, Node* node) {
    // Held weakly: a registration does not keep its node alive. The flags are reset so that a
    // listener removed or paused earlier starts afresh.
    listener->node_ = node->weak_from_this();
    listener->removed_ = false;
    listener->paused_ = false;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    for (auto& l : listeners_)
        if (l.get() == listener) l->removed_ = true;
    compact();
}

void EventDispatcher::removeListenersFor(Node* node) {
    for (auto& l : listeners_) {
        Ptr<Node> n = l->node_.lock();
        // Listeners whose node has already died are swept out here too, whichever node was asked
        // for.
        if (!n || n.get() == node) l->removed_ = true;
    }
    compact();
}

void EventDispatcher::pauseListenersFor(Node* node, bool recursive) {
    for (auto& l : listeners_) {
        Node* n = l->node();
        if (!n) continue;
        if (n == node) l->paused_ = true;
        // Climbs from the listener's node instead of walking the subtree below the given node.
        // Listeners added under it later are not paused by this call.
        if (recursive)
            for (Node* p = n->getParent(); p; p = p->getParent())
                if (p == node) l->paused_ = true;
    }
}

void EventDispatcher::resumeListenersFor(Node* node, bool recursive) {
    for (auto& l : listeners_) {
        Node* n = l->node();
        if (!n) continue;
        // paused_ is a flag and not a count, so one resume undoes any number of pauses, and a
        // recursive one also wakes listeners that were paused on their own.
        if (n == node) l->paused_ = false;
        if (recursive)
            for (Node* p = n->getParent(); p; p = p->getParent())
                if (p == node) l->paused_ = false;
    }
}

size_t EventDispatcher::listenerCount() const {
    return std::count_if(listeners_.begin(), listeners_.end(),
                         [](auto& l) { return !l->removed_; });
}

void EventDispatcher::compact() {
    // A counter, because deliveries nest: a move handler that calls cancelOtherClaims raises it to
    // 2, and the inner compact then sees 1 and leaves the erasing to the outer delivery.
    if (dispatching_ > 0) return;
    std::erase_if(listeners_, [](const auto& l) { return l->removed_; });
}

std::vector<std::shared_ptr<EventListener>> EventDispatcher::inScene(
    Scene* scene, EventListener::Type type) const {
    // The copy holds shared pointers, so a listener removed by a handler stays alive until the
    // loop ends, and one added by a handler waits for the next event.
    std::vector<std::shared_ptr<EventListener>> out;
    if (!scene) return out;
    for (const auto& l : listeners_) {
        if (l->type_ != type || l->removed_ || l->paused_ || !l->enabled_) continue;
        Ptr<Node> n = l->node_.lock();
        if (n && n->getScene() == scene) out.push_back(l);
    }
    return out;
}

void EventDispatcher::dropTouch() {
    // No handler is told: listeners that held the touch get neither an end nor a cancel from this.
    claimed_.clear();
    touchActive_ = false;
}

void EventDispatcher::cancelOtherClaims(const EventListener* keeper) {
    if (!touchActive_) return;
    std::vector<std::weak_ptr<TouchListener>> others;
    // The claims are taken out before any handler runs, so a move being delivered further up the
    // call stack finds through stillClaims that these listeners have lost the touch.
    std::erase_if(claimed_, [&](const std::weak_ptr<TouchListener>& weak) {
        auto l = weak.lock();
        if (l.get() == keeper) return false;
        others.push_back(weak);
        return true;
    });
    ++dispatching_;
    for (const auto& weak : others) {
        auto l = weak.lock();
        if (!l || l->removed_) continue;
        Ptr<Node> keep = l->node_.lock();
        if (keep && l->onTouchCancelled) l->onTouchCancelled(&touch_);
    }
    --dispatching_;
    compact();
}

bool EventDispatcher::stillClaims(const TouchListener* listener) const {
    return std::any_of(
        claimed_.begin(), claimed_.end(),
        [&](const std::weak_ptr<TouchListener>& w) { return w.lock().get() == listener; });
}

void EventDispatcher::clear() {
    listeners_.clear();
    dropTouch();
}

void EventDispatcher::dispatchTouch(Phase phase, Vec2 location, Scene* scene, int finger) {
    if (blocked() || !scene) {
        dropTouch();
        return;
    }
    // A second finger while one is held: neither its down nor its later phases
    // reach anyone, so a piece held by the first finger is never stranded.
    if (touchActive_ && finger != heldFinger_) return;
    ++dispatching_;
    if (phase == Phase::Began) {
        claimed_.clear();
        touch_ = Touch{++nextTouchId_, location, location, location};
        touchActive_ = true;
        heldFinger_ = finger;
        auto candidates = inScene(scene, EventListener::Type::Touch);
        std::unordered_map<const Node*, int> order;
        int next = 0;
        numberInDrawOrder(scene, order, next);
        std::stable_sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
            const int oa = order[a->node()], ob = order[b->node()];
            // Topmost first; on the same node, the listener registered last goes first.
            if (oa != ob) return oa > ob;
            return a->order_ > b->order_;
        });
        for (const auto& l : candidates) {
            if (blocked()) break;
            if (l->removed_ || l->paused_) continue;
            Ptr<Node> keep = l->node_.lock();  // a handler may remove its own node
            if (!keep) continue;
            auto* tl = static_cast<TouchListener*>(l.get());
            if (tl->onTouchBegan && tl->onTouchBegan(&touch_)) {
                claimed_.push_back(std::static_pointer_cast<TouchListener>(l));
                // A claim without swallowing lets the search go on, so several listeners can hold
                // the same touch.
                if (tl->isSwallowTouches()) break;
            }
        }
    } else if (touchActive_) {
        touch_.previousLocation = touch_.location;
        touch_.location = location;
        // Copied because a handler may shrink or clear claimed_ while this loop runs.
        const auto claimed = claimed_;
        for (const auto& weak : claimed) {
            if (blocked()) break;
            auto l = weak.lock();
            if (!l || l->removed_ || l->paused_) continue;
            // An earlier handler of this phase may have taken the touch over.
            if (!stillClaims(l.get())) continue;
            Ptr<Node> keep = l->node_.lock();
            if (!keep || keep->getScene() != scene) continue;
            if (phase == Phase::Moved && l->onTouchMoved) l->onTouchMoved(&touch_);
            if (phase == Phase::Ended && l->onTouchEnded) l->onTouchEnded(&touch_);
            if (phase == Phase::Cancelled && l->onTouchCancelled) l->onTouchCancelled(&touch_);
        }
        // Comes after the loop, since stillClaims needs the claims until the last handler has run.
        // From here on another finger can begin a touch.
        if (phase != Phase::Moved) dropTouch();
    }
    --dispatching_;
    compact();
}

bool EventDispatcher::toKeyboardListeners(Scene* scene,
                                          const std::function<bool(KeyboardListener&)>& offer) {
    if (blocked() || !scene) return false;
    bool taken = false;
    ++dispatching_;
    for (const auto& l : inScene(scene, EventListener::Type::Keyboard)) {
        if (blocked()) break;
        if (l->removed_ || l->paused_) continue;
        Ptr<Node> keep = l->node_.lock();
        if (!keep) continue;
        // The offer stands on the left of ||: the other way round, the first listener to take the
        // event would keep it from the rest.
        taken = offer(*static_cast<KeyboardListener*>(l.get())) || taken;
    }
    --dispatching_;
    compact();
    return taken;
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed, Scene* scene) {
    toKeyboardListeners(scene, [&](KeyboardListener& kl) {
        const auto& handler = pressed ? kl.onKeyPressed : kl.onKeyReleased;
        // Calling an empty std::function throws, so a listener without this handler is passed over
        // and counts as not having taken the key.
        if (!handler) return false;
        handler(keyCode);
        return true;
    });
}

bool EventDispatcher::dispatchCloseRequest(Scene* scene) {
    return toKeyboardListeners(scene, [](KeyboardListener& kl) {
        if (!kl.onCloseRequested) return false;
        kl.onCloseRequested();
        return true;
    });
}

}  // namespace engine

// Delivers touches and keys to the listeners of the running scene. One touch
// at a time: while a finger is held, another finger's touches are ignored
// (its down, its moves and its lift), and the held touch ends as usual when
// its own finger lifts. Listeners may be added, paused or removed from inside a handler.
// While a scene transition runs nothing is delivered, and a touch that began
// before the transition is dropped.
//
//     dispatcher.addListener(keyListener, layer);
//     dispatcher.pauseListenersFor(layer);  // the layer's own, not its children's
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/EventListener.h"

namespace engine {

class Scene;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    void addListener(const std::shared_ptr<EventListener>& listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersFor(Node* node);
    void pauseListenersFor(Node* node, bool recursive = false);
    void resumeListenersFor(Node* node, bool recursive = false);
    size_t listenerCount() const;

    using Phase = TouchPhase;
    // location in design coordinates, delivered to the listeners of scene;
    // finger tells the fingers apart (any number, the same for one finger's phases).
    void dispatchTouch(Phase phase, Vec2 location, Scene* scene, int finger = 1);
    void dispatchKey(int keyCode, bool pressed, Scene* scene);
    // To the keyboard listeners of scene that take it; false when none did.
    bool dispatchCloseRequest(Scene* scene);
    // Asked before every delivery: true while a scene transition runs.
    void setBlockedQuery(std::function<bool()> blocked) { blocked_ = std::move(blocked); }
    // Forgets the claimed touch (a scene change).
    void dropTouch();
    // Hands the current touch to keeper alone: every other listener that
    // claimed it gets onTouchCancelled now and hears nothing more of it (a
    // scrolling list taking over a drag that began on a button).
    void cancelOtherClaims(const EventListener* keeper);
    void clear();

private:
    std::vector<std::shared_ptr<EventListener>> inScene(Scene* scene,
                                                        EventListener::Type type) const;
    void compact();
    // Offers the event to each live, unpaused keyboard listener of scene in
    // turn until a transition blocks delivery; offer says whether the listener
    // took it. Whether any did.
    bool toKeyboardListeners(Scene* scene, const std::function<bool(KeyboardListener&)>& offer);
    bool stillClaims(const TouchListener* listener) const;
    bool blocked() const { return blocked_ && blocked_(); }

    std::vector<std::shared_ptr<EventListener>> listeners_;
    std::vector<std::weak_ptr<TouchListener>> claimed_;
    Touch touch_;
    bool touchActive_ = false;
    int heldFinger_ = 0;
    unsigned nextOrder_ = 0;
    int dispatching_ = 0;
    int nextTouchId_ = 0;
    std::function<bool()> blocked_;
};

}  // namespace engine

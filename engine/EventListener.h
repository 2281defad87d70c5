// Listeners for touches and keys. A listener is registered with a node's
// scene-graph priority (EventDispatcher::addListener): the topmost node in
// drawing order hears a touch first. A touch listener that returns true from
// onTouchBegan claims the touch and gets its moves and its end; when it
// swallows, no listener below hears the touch at all.
//
//     auto touch = TouchListener::create();
//     touch->setSwallowTouches(true);
//     touch->onTouchBegan = [this](Touch* t) { return handleDown(t->getLocation()); };
//     director.eventDispatcher().addListener(touch, this);
#pragma once

#include <functional>
#include <memory>

#include "engine/Touch.h"

namespace engine {

class Node;

class EventListener {
public:
    enum class Type { Touch, Keyboard };
    explicit EventListener(Type type) : type_(type) {}
    virtual ~EventListener() = default;

    Type type() const { return type_; }
    Node* node() const { return node_.lock().get(); }
    bool isPaused() const { return paused_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    friend class EventDispatcher;
    Type type_;
    std::weak_ptr<Node> node_;
    bool paused_ = false;
    bool removed_ = false;
    bool enabled_ = true;
    unsigned order_ = 0;  // registration order
};

class TouchListener : public EventListener {
public:
    TouchListener() : EventListener(Type::Touch) {}
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

private:
    bool swallow_ = false;
};

class KeyboardListener : public EventListener {
public:
    KeyboardListener() : EventListener(Type::Keyboard) {}
    static std::shared_ptr<KeyboardListener> create() {
        return std::make_shared<KeyboardListener>();
    }

    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;
    // The window's close request in kiosk mode (Director::requestClose).
    std::function<void()> onCloseRequested;
};

// The engine's key codes that the game uses.
namespace KeyCode {
constexpr int kBack = 6;  // the Android back key
constexpr int kEscape = kBack;
}  // namespace KeyCode

}  // namespace engine

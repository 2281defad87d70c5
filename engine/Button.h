// A widget button: a picture that reports touches on it to its handler, and
// reacts as soon as a touch begins on it (Began), not on release. It claims
// and swallows touches that begin on it while it is visible and enabled.
//
//     auto info = Button::create("mainMenu/bn_info.png", "mainMenu/bn_info.png");
//     info->addTouchEventListener([this](Button*, Button::TouchEvent e) {
//         if (e == Button::TouchEvent::Began) openLock(2);
//     });
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/EventListener.h"
#include "engine/PictureButton.h"

namespace engine {

class Button : public PictureButton {
public:
    enum class TouchEvent { Began, Moved, Ended, Canceled };
    using Handler = std::function<void(Button* sender, TouchEvent event)>;

    static Ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");

    void addTouchEventListener(Handler h) { handler_ = std::move(h); }
    bool isHighlighted() const { return isPressed(); }

private:
    void fire(TouchEvent e);

    Handler handler_;
    std::shared_ptr<TouchListener> listener_;
};

}  // namespace engine

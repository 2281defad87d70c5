// A button inside a Menu: a normal, a pressed and an optional disabled
// picture, an enabled flag and a handler that gets the item as sender. The
// menu shows the pressed picture while the finger is on the item and calls
// the handler when the finger is lifted over it. Anchored at its centre.
//
//     auto play = MenuItemImage::create("mainMenu/bn_play.png", "mainMenu/bn_play.png",
//                                       [this](Node*) { bn_play_tapped(); });
//     auto menu = Menu::create({play});
#pragma once

#include <functional>
#include <string>

#include "engine/PictureButton.h"

namespace engine {

class MenuItemImage : public PictureButton {
public:
    using Handler = std::function<void(Node* sender)>;

    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed,
                                     Handler handler);
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, Handler handler);

    bool isSelected() const { return isPressed(); }

    // Called by the menu.
    void selected() { setPressed(true); }
    void unselected() { setPressed(false); }
    void activate();

private:
    Handler handler_;
};

}  // namespace engine

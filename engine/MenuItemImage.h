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

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class MenuItemImage : public Node {
public:
    using Handler = std::function<void(Node* sender)>;

    MenuItemImage();
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed, Handler handler);
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, Handler handler);

    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setHandler(Handler h) { handler_ = std::move(h); }
    void setNormalImage(const std::string& name);

    // Called by the menu.
    void selected() { selected_ = true; }
    void unselected() { selected_ = false; }
    void activate();
    // True when the world point lies on the item's (transformed) picture and
    // inside the clip of any clipping ancestor.
    bool hitTest(Vec2 world) const;

    // The picture the item shows now.
    const TexturePtr& currentTexture() const;

protected:
    void draw(DrawContext& ctx, const Affine& world, float opacity) override;
    void describeContent(JsonObject& out) const override;

private:
    TexturePtr normal_, pressed_, disabled_;
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine

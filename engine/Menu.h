// A group of MenuItemImage buttons, anchored at its lower-left corner (place
// it at (0, 0) and the items in layer coordinates). The menu claims a touch
// only when it begins on an enabled, visible item (later items are hit
// first), and then swallows it.
//
//     auto menu = Menu::create({backButton});
//     layer->addChild(menu, 10);
#pragma once

#include <memory>
#include <vector>

#include "engine/EventListener.h"
#include "engine/MenuItemImage.h"

namespace engine {

class Menu : public Node {
public:
    Menu();
    ~Menu() override;
    static Ptr<Menu> create(std::vector<Ptr<MenuItemImage>> items = {});

    MenuItemImage* addItem(Ptr<MenuItemImage> item, int zOrder = 0);
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

protected:
    void describeContent(JsonObject& out) const override;

private:
    MenuItemImage* itemAt(Vec2 world) const;

    std::shared_ptr<TouchListener> listener_;
    std::weak_ptr<Node> selected_;
    bool enabled_ = true;
};

}  // namespace engine

/*
 * Builds the parts the grown-ups' pages have in common and runs their shared actions. The builders
 * take a layer or a menu, create the nodes, hand them over to it and return plain pointers, so a
 * page must not use them after that owner is gone. Positions come from the visible size and each
 * button's own bounding box, read after the button is created. Changes of page pass through
 * fadeToPage, which plays the button sound before it builds the next screen.
 */
#include "parents/ParentsPage.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "kit/GameApplication.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"
#include "kit/StoredKeys.h"

namespace gloomberry::ParentsPage {
namespace {

constexpr int kBackgroundZ = 1;
constexpr float kCloseFadeSeconds = 1.0f;
constexpr const char* kSettingsPicture = "0_moreSection/buttons/bn_settings.png";
constexpr float kSettingsFadeSeconds = 1.0f;
constexpr int kRateDueAt = 3;
constexpr int kAnswerRateNow = 1;
constexpr int kAnswerNever = 3;

engine::MenuItemImage* addButton(engine::Menu& menu, const char* picture, const char* name,
                                 std::function<void()> onTap) {
    // The menu item passes its sender to the callback; it is dropped here so that handlers need no
    // parameter.
    auto item = engine::MenuItemImage::create(
        picture, picture, [onTap = std::move(onTap)](engine::Node*) { onTap(); });
    item->setName(name);
    return menu.addItem(std::move(item));
}

}  // namespace

engine::Sprite* addBackground(engine::Layer& layer, const char* picture) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto bg = engine::Sprite::create(picture);
    bg->setName("background");
    bg->setPosition(visible.width / 2, visible.height / 2);
    return layer.add(std::move(bg), kBackgroundZ);
}

void keepTitleOnScreen(engine::Sprite& background, float titleTop) {
    const float H = engine::Director::getInstance()->getVisibleSize().height;
    const float h = background.getBoundingBox().size.height;
    // The title's top lies (titleTop - 0.5) * h above the picture's centre, so the second value is
    // the highest centre that keeps it on screen. With h = 768 and titleTop = 0.95 that is H -
    // 345.6: a screen 600 high gets 254.4 instead of 300, one 768 high keeps 384.
    background.setPositionY(std::min(H / 2, H - (titleTop - 0.5f) * h));
}

CornerMenu addCornerMenu(engine::Layer& layer, const char* linkPicture, const char* linkName,
                         CornerHandlers handlers) {
    const float W = engine::Director::getInstance()->getVisibleSize().width;
    auto menu = engine::Menu::create();
    menu->setName("corner_menu");
    menu->setPosition(0, 0);

    CornerMenu corner;
    corner.privacy = addButton(*menu, kPrivacyPicture, "privacy", std::move(handlers.privacy));
    const engine::Size p = corner.privacy->getBoundingBox().size;
    corner.privacy->setPosition(0.5f * p.width, 0.5f * p.height);

    corner.link = addButton(*menu, linkPicture, linkName, std::move(handlers.link));
    const engine::Size l = corner.link->getBoundingBox().size;
    corner.link->setPosition(W - 0.5f * l.width, 0.5f * l.height);

    corner.close = addCloseButton(*menu, std::move(handlers.close));
    // The move empties the local menu pointer, so all buttons must be added before it; the
    // pointers in corner stay good because the layer now holds the menu.
    corner.menu = layer.add(std::move(menu), kCornerMenuZ);
    return corner;
}

engine::MenuItemImage* addCloseButton(engine::Menu& menu, std::function<void()> onTap) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::MenuItemImage* close = addButton(menu, kClosePicture, "close", std::move(onTap));
    const engine::Size c = close->getBoundingBox().size;
    // A whole button size from the corner to the centre leaves half a button free at both edges.
    close->setPosition(visible.width - c.width, visible.height - c.height);
    return close;
}

engine::MenuItemImage* addSettingsButton(engine::Layer& layer) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto menu = engine::Menu::create();
    menu->setName("settings_menu");
    menu->setPosition(0, 0);
    engine::MenuItemImage* button = addButton(*menu, kSettingsPicture, "settings", [] {
        fadeToPage(&Screens::settings, kSettingsFadeSeconds);
    });
    const engine::Size b = button->getBoundingBox().size;
    button->setPosition(b.width, visible.height - b.height);
    layer.add(std::move(menu), kCornerMenuZ);
    return button;
}

void openPrivacyPolicy() {
    SceneKit::playEffect(SceneKit::kButtonSound);
    const std::string& address = GameApplication::getDelegate()->links().privacy();
    if (address.empty()) {
        engine::log("No privacy-policy address is configured");
        return;
    }
    GameApplication::getDelegate()->openURL(address);
}

void fadeToPage(Screens::Factory screen, float seconds) {
    SceneKit::playEffect(SceneKit::kButtonSound);
    SceneKit::fadeTo(screen(), seconds, engine::Color3B::white());
}

void closeToMainMenuHiding(std::initializer_list<engine::Node*> hide) {
    // Hidden before the fade starts, so the buttons are gone while it runs. Every node in the list
    // must be non-null.
    for (engine::Node* n : hide) n->setVisible(false);
    fadeToPage(&Screens::mainMenu, kCloseFadeSeconds);
}

bool checkRateSystem(const char* answerKey) {
    // Advanced before it is read, so the opening that moves the counter from 2 to 3 is the one
    // that can return true: with a stored answer of 2 it does, with 1 or 3 it does not. Call once
    // per opening, as each call counts.
    GameApplication::getDelegate()->incRateCounter();
    engine::Store& store = engine::Director::getInstance()->store();
    if (store.getInteger(StoredKeys::kRateCounter) != kRateDueAt) return false;
    const int answer = store.getInteger(answerKey);
    return answer != kAnswerRateNow && answer != kAnswerNever;
}

}  // namespace gloomberry::ParentsPage

// What the grown-ups' pages (the focus areas, the catalogue and the settings)
// do alike, written once: the close button at the top right and the way back
// to the main menu (all three); the corner menu that adds the privacy link at
// the bottom left and the page's own link at the bottom right, the privacy
// link itself, the settings button and the rate check that the focus areas
// and the catalogue run when they open.
//
//     corner_ = ParentsPage::addCornerMenu(*this, "0_moreSection/buttons/bn_more.png", "more",
//                                          {[this] { bn_privacy_tapped(); }, [this] {
//                                          bn_more_tapped(); },
//                                           [this] { bn_close_tapped(); }});
//     ParentsPage::closeToMainMenu(corner_);
#pragma once

#include <functional>
#include <initializer_list>

#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "kit/Screens.h"

namespace gloomberry::ParentsPage {

inline constexpr const char* kPrivacyPicture = "0_moreSection/buttons/bn_privacy.png";
inline constexpr const char* kClosePicture = "0_moreSection/buttons/bn_close.png";
inline constexpr int kCornerMenuZ = 10;

struct CornerHandlers {
    std::function<void()> privacy, link, close;
};

struct CornerMenu {
    engine::Menu* menu = nullptr;
    engine::MenuItemImage* privacy = nullptr;
    engine::MenuItemImage* link = nullptr;  // the page's own button at the bottom right
    engine::MenuItemImage* close = nullptr;
};

// The page's background: picture, named "background", at the centre of the
// visible area with z-order 1, below the menus; returns it.
engine::Sprite* addBackground(engine::Layer& layer, const char* picture);

// On a screen too short for the whole picture, moves the background down
// until the top of the title drawn in it (titleTop of the picture's height up
// from its bottom) is on screen, so that its plain bottom is cut instead; a
// screen tall enough keeps it centred.
void keepTitleOnScreen(engine::Sprite& background, float titleTop);

// A menu at (0, 0), z-order 10 ("corner_menu"), holding in this order
// "privacy" at (b.w / 2, b.h / 2), the page's own button (its picture, its
// name) at (W - b.w / 2, b.h / 2) and the close button (addCloseButton), b
// being each button's own bounding box. Each picture serves as normal and pressed.
CornerMenu addCornerMenu(engine::Layer& layer, const char* linkPicture, const char* linkName,
                         CornerHandlers handlers);

// Adds "close" to menu (a menu at (0, 0)) at (W - b.w, H - b.h) in the
// top-right corner, its picture serving as normal and pressed; a tap runs onTap.
engine::MenuItemImage* addCloseButton(engine::Menu& menu, std::function<void()> onTap);

// The grown-ups' settings button, the pages' one control beyond the
// corner menu: a menu "settings_menu" (z-order 10) holding "settings" at
// (b.w, H - b.h) in the top-left corner, mirroring the close button. A tap
// plays the button sound and fades to the settings page through white in 1 s.
engine::MenuItemImage* addSettingsButton(engine::Layer& layer);

// Plays the button sound and hands the configured privacy-policy address to
// the platform; the page stays. Without a configured address: a log line.
void openPrivacyPolicy();

// How a grown-ups' page goes to another: the button sound, then a fade to a
// new screen through white over seconds.
void fadeToPage(Screens::Factory screen, float seconds);

// Hides the given nodes (the page's buttons), plays the button sound and
// fades to a new main menu through white in 1 s. (Named apart from the corner
// menu's form, which a braced list of its four nodes would otherwise miss.)
void closeToMainMenuHiding(std::initializer_list<engine::Node*> hide);
// The same for a page with the corner menu: its three buttons are hidden.
inline void closeToMainMenu(const CornerMenu& corner) {
    closeToMainMenuHiding({corner.close, corner.privacy, corner.link});
}

// Advances the stored "rateCounter" (1, 2, 3, 1, ...), then reads it and, at
// 3, the stored answer under answerKey. True when a rate-us request would be
// due: the counter at 3 and the answer neither 1 (rate now) nor 3 (never).
bool checkRateSystem(const char* answerKey);

}  // namespace gloomberry::ParentsPage

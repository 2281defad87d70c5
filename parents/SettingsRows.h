// The row pieces of the grown-ups' settings pages, shared by the settings
// page and the pages it opens: a row's title label, a switch button (a tick
// on, a cross off), and the one way a setting changes (set, stored at once
// under its key, handed to the sound). Lengths are in the pictures' pixels
// (unit() turns them into design units); share shrinks a row on short screens.
//
//     SettingsRows::addLabel(*this, "Calm mode", "calm_label", x, y, share);
//     auto* sw = SettingsRows::addSwitch(*menu, "calm", {x, y}, share, [] { ... });
#pragma once

#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Settings.h"

namespace gloomberry::SettingsRows {

inline constexpr const char* kOnPicture = "0_moreSection/settings/bn_on.png";
inline constexpr const char* kOffPicture = "0_moreSection/settings/bn_off.png";
inline constexpr const char* kFont = "fonts/MYRIADPRO-BOLD.ttf";
inline constexpr engine::Color3B kTextColour{60, 50, 90};
inline constexpr float kTextSize = 26;
inline constexpr float kButtonScale = 0.8f;

// A switch row of a table: its setting, its title and its node name (the
// label is named NAME_label).
struct SwitchRow {
    engine::Settings::Key key;
    const char* title;
    const char* name;
};

// Pixels of the pictures in design units (at the half-size design a design
// unit is two of them).
float unit(float pixels);

// A row title in the pages' font and colour, its left edge at x.
engine::Label* addLabel(engine::Layer& layer, const char* text, const std::string& name, float x,
                        float y, float share, int z);

// A switch button named name at `at`, showing off until showSwitch.
engine::MenuItemImage* addSwitch(engine::Menu& menu, const std::string& name, engine::Vec2 at,
                                 float share, std::function<void()> onTap);
void showSwitch(engine::MenuItemImage& item, bool on);

// Sets the running session's setting, stores it and applies the sound levels.
void change(engine::Settings::Key key, int value);

}  // namespace gloomberry::SettingsRows

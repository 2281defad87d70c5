// What the grown-ups' settings pages build alike, row by row: a title at the
// left, buttons (a minus and a plus, a switch showing a tick or a cross, or a
// choice showing its value), and a row the system-wide settings fix greyed
// with "set by your school" under its title. Lengths are in the pictures'
// pixels, scaled to design units by unit() and shrunk by the page's share.
//
//     SettingsRows::addLabel(*this, "Kiosk mode", "kiosk_label", x, y, share);
//     SettingsRows::addButton(*menu_, SettingsRows::kOffPicture, "kiosk", x, y, share, onTap);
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
inline constexpr int kContentZ = 10;

// Picture pixels in design units (at the half-size design a unit is two pixels).
float unit(float pixels);

// A title with its left edge at x, centred on y.
engine::Label* addLabel(engine::Layer& layer, const std::string& text, const std::string& name,
                        float x, float y, float share);
// A value or a choice's text centred at (x, y).
engine::Label* addValue(engine::Layer& layer, const std::string& text, const std::string& name,
                        float x, float y, float share);
// A button of the row at (x, y); its picture serves as normal and pressed.
engine::MenuItemImage* addButton(engine::Menu& menu, const char* picture, const std::string& name,
                                 float x, float y, float share, std::function<void()> onTap);
// The row called name (its buttons NAME, NAME_minus, NAME_plus and its texts
// NAME_label, NAME_value) greyed and its buttons off, with "set by your
// school" (NAME_school) under its title.
// Every change alike: set in the running settings (unless fixed), stored at
// once under its key and handed to the sound.
void change(engine::Settings::Key key, int value);
void greyFixedRow(engine::Layer& layer, engine::Menu& menu, const std::string& name, float titleX,
                  float y, float share);

}  // namespace gloomberry::SettingsRows

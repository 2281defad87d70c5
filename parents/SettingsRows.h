// What the grown-ups' settings pages build alike, row by row: a row's title
// (its left edge at x), a value shown centred, a picture button (minus, plus),
// a switch (a tick on, a cross off), all in the settings pages' font and
// colour; the one way a setting changes (set, stored at once under its key,
// handed to the sound); and a row the system-wide settings fix greyed with
// "set by your school" under its title. Lengths are in the pictures' pixels
// (unit() turns them into design units).
//
//     SettingsRows::addLabel(*this, Language::tr("Language"), "language_label", x, y, share);
//     SettingsRows::addButton(*menu_, SettingsRows::kPlusPicture, "language_plus", {x, y}, s, tap);
#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Settings.h"

namespace gloomberry::SettingsRows {

inline constexpr const char* kBackground = "0_moreSection/bgs/bg_settings.png";
// The title drawn in that background, in shares of the picture's height from
// its bottom: its top stays on screen, and the rows stay below its bottom.
inline constexpr float kTitleTop = 0.92f, kTitleBottom = 0.865f;
// The rows' columns, as x offsets from the centre in picture pixels: the
// titles' left edge, the value (or a switch), the plus button after it.
inline constexpr float kTitleX = -345, kValueX = 190, kPlusX = 280;
inline constexpr const char* kMinusPicture = "0_moreSection/settings/bn_minus.png";
inline constexpr const char* kPlusPicture = "0_moreSection/settings/bn_plus.png";
inline constexpr const char* kOnPicture = "0_moreSection/settings/bn_on.png";
inline constexpr const char* kOffPicture = "0_moreSection/settings/bn_off.png";
inline constexpr float kTextSize = 26;  // pixels, before the rows' share
inline constexpr float kButtonScale = 0.8f;
inline constexpr int kContentZ = 10;

// A switch row of a page's table: its setting, its title (a catalogue key,
// marked with N_) and its node name (the label is named NAME_label).
struct SwitchRow {
    engine::Settings::Key key;
    const char* title;
    const char* name;
};

// Picture pixels in design units (at the half-size design a unit is two of them).
float unit(float pixels);

// Rows of a settings page fitted under its title: at most kRowStep design
// pixels apart, closer (and each row drawn at share of its size) when the
// visible height cannot hold them, centred as on a tall screen unless that
// would reach into the title.
inline constexpr float kRowStep = 72;
struct RowBand {
    int rows = 0;
    float centre = 0;
    float share = 1;
    // The y of row, 0 the top one.
    float y(int row) const;
};
// titleBottom: where the background's title ends, in shares of its height.
RowBand fitRows(const engine::Rect& background, float titleBottom, int rows);

// A title whose left edge is at x; share scales its text (the rows' share of
// full size). A title wider than maxWidth (design units; 0: any width) is drawn
// smaller to fit, so a long translation never runs into the row's buttons.
engine::Label* addLabel(engine::Layer& layer, const std::string& text, const std::string& name,
                        float x, float y, float share, float maxWidth = 0);
// A value centred at (x, y).
engine::Label* addValue(engine::Layer& layer, const std::string& text, const std::string& name,
                        float x, float y, float share);
// A button whose picture serves as normal and pressed, scaled by scale.
engine::MenuItemImage* addButton(engine::Menu& menu, const char* picture, const std::string& name,
                                 engine::Vec2 at, float scale, std::function<void()> onTap);
// A switch button at the rows' share of full size, showing off until showSwitch.
engine::MenuItemImage* addSwitch(engine::Menu& menu, const std::string& name, engine::Vec2 at,
                                 float share, std::function<void()> onTap);
void showSwitch(engine::MenuItemImage& item, bool on);

// A choice's value and the words a page shows for it (marked N_, translated where shown).
struct ValueText {
    int value;
    const char* text;
};
// The words of value in texts, in the game's language; the number itself when it has none.
std::string valueText(std::span<const ValueText> texts, int value);
// A choice of minutes (the idle return, the play time) as the pages show it:
// "Off" for 0, "10 min" …, in the game's language.
std::string minutesText(int minutes);
// The way back from one of the settings page's own pages, taken once: the
// close button hides (the back key after it finds it hidden and does
// nothing), the button's sound plays and the page fades to the settings page
// through white over seconds.
void backToSettings(engine::MenuItemImage& closeButton, float seconds);
// The next of choices after now (after the last, or for a value of none: the first).
int nextChoice(std::span<const int> choices, int now);

// Every change alike: set in the running settings (unless fixed), stored at
// once under its key and handed to the sound.
void change(engine::Settings::Key key, int value);
// A button greyed and off: the school's value holds.
void greyButton(engine::MenuItemImage& item);
// The row called name (its buttons NAME, NAME_minus, NAME_plus and its texts
// NAME_label, NAME_value) greyed and its buttons off, with "set by your
// school" (NAME_school) under its title.
void greyFixedRow(engine::Layer& layer, engine::Menu& menu, const std::string& name, float titleX,
                  float y, float share);

}  // namespace gloomberry::SettingsRows

// The grown-ups' settings page, reached only from the parents' pages behind
// the parent lock (their settings button, top left). On a pale panel, one row
// per setting: the music, effects and voice volumes (the voice is the spoken
// questions and praise), each with a minus and a plus button around its value
// in steps of 10 %, and four switches, each one button showing a tick (on) or
// a cross (off): mute, start in full screen, kiosk mode and quiet when the
// window is hidden; in the last row, centred, the button "language" to the
// language page (LanguageScene). Every change is stored at once under its own key and
// reaches the sound at once; full screen and kiosk mode's full screen take
// effect at the next start, kiosk mode's closing rules at once. The close
// button (top right) and the back key go back to the main menu; the button
// bottom left opens the page of the settings that let every child play, the
// gear bottom right the station's page. Where the
// host cannot go full screen (some browsers), that switch is not offered. A
// setting the school's system-wide file fixes is greyed, its buttons off, with
// "set by your school" under its title. When the store cannot be written, or
// was found damaged (the damaged file is kept aside), one line under the rows
// tells the grown-up; the settings still work for the session.
//
// The gear button at the bottom right opens the station's settings
// (KioskSettingsScene: the pointer, the idle time); the button at the top left
// the page of what was played and of the games the picker shows (ProgressScene).
//
// Node names: "background", "settings_menu" holding "close", "kiosk_settings" and, per row,
// "music_minus", "music_plus", "effects_minus", "effects_plus", "voice_minus",
// "voice_plus" and the switches "mute", "fullscreen", "kiosk", "quiet"; the
// labels "music_label" … "quiet_label" and the values "music_value",
// "effects_value", "voice_value" ("80%"); a fixed row's "NAME_school";
// "store_trouble", the store's line; "language" and "language_label";
// "play_settings" (bottom left); "progress" (top left).
//
//     SceneKit::fadeTo(Screens::settings(), 1.0f, engine::Color3B::white());
#pragma once

#include <array>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "parents/SettingsRows.h"

namespace gloomberry {

class SettingsScene : public engine::Layer {
public:
    static constexpr int kVolumeRows = 3;
    static constexpr int kSwitchRows = 4;
    static constexpr int kVolumeStep = 10;

    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    void bn_close_tapped();
    // The station's own settings page (the button at the bottom right).
    void bn_kioskSettings_tapped();
    // Row r of the volumes (0 music, 1 effects, 2 voice) one step down or up.
    void bn_volume_tapped(int row, int step);
    // Switch s (0 mute, 1 full screen, 2 kiosk, 3 quiet when hidden) flipped.
    void bn_switch_tapped(int row);
    // The bottom-left button: the page of the settings that let every child
    // play (PlaySettingsScene), whose close comes back here.
    void bn_playSettings_tapped();
    void bn_language_tapped();
    // The top-left button: the page of what was played and of the games the
    // picker shows (ProgressScene), whose close comes back here.
    void bn_progress_tapped();

private:
    void buildMenu();
    void buildVolumeRow(int row);
    // Switch row `row` of the table, shown as row `at` of the page.
    void buildSwitchRow(int row, int at);
    void greyFixedRow(const std::string& name, float y);
    void buildTroubleLine();
    void buildLanguageButton();
    void buildPlaySettingsButton();
    void buildProgressButton();
    engine::Label* addLabel(const char* text, const char* name, float x, float y);
    void change(engine::Settings::Key key, int value);
    void fn_showValues();
    // The rows' centre and their share of the full row size, from the
    // background's box (where its title is) and the visible height.
    void fitRows(const engine::Rect& background);
    float rowY(int row) const;

    engine::Menu* menu_ = nullptr;
    engine::MenuItemImage* playSettingsButton_ = nullptr;
    engine::MenuItemImage* progressButton_ = nullptr;
    engine::MenuItemImage* closeButton_ = nullptr;
    engine::MenuItemImage* kioskButton_ = nullptr;
    engine::MenuItemImage* languageButton_ = nullptr;
    std::array<engine::Label*, kVolumeRows> volumeValues_{};
    std::array<engine::MenuItemImage*, kSwitchRows> switches_{};

    int rows_ = 0;   // the rows shown
    int slots_ = 0;  // the rows and, when there is one, the store's line
    float W = 0;
    float H = 0;
    SettingsRows::RowBand band_;  // the rows' place and their share of full size
};

}  // namespace gloomberry

// The grown-ups' page of the settings that let every child play, opened by
// the settings page's bottom-left button (behind the parent lock). On the
// settings page's panel, one switch a row: calm mode (no lightning, the
// scenery at a quarter of its speed, no shake); below them one choice a row,
// whose plus button moves to the next choice: the play time a day before the
// goodnight screen (off, 10, 20, 30, 45, 60 min). Every change is stored at
// once under its own key; a setting the system-wide file fixes is greyed. The close button (top
// right) and the back key go back to the settings page.
//
// Node names: "background", "play_settings_menu" holding "close", the
// switch "calm" and the choice's plus button "playtime"; the titles
// "calm_label", "playtime_label"; the choice's text "playtime_value" ("Off",
// "10 min" …); a fixed row's "NAME_school".
//
//     SceneKit::fadeTo(Screens::playSettings(), 1.0f, engine::Color3B::white());
#pragma once

#include <array>

#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"

namespace gloomberry {

class PlaySettingsScene : public engine::Layer {
public:
    static constexpr int kSwitchRows = 1;
    static constexpr int kChoiceRows = 1;

    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    // Switch row flipped (0: calm mode).
    void bn_switch_tapped(int row);
    // Choice row to its next choice (0: the play time).
    void bn_choice_tapped(int row);
    void bn_close_tapped();

private:
    void fn_showValues();

    std::array<engine::MenuItemImage*, kSwitchRows> switches_{};
    std::array<engine::Label*, kChoiceRows> choiceValues_{};
    engine::MenuItemImage* closeButton_ = nullptr;
    bool leaving_ = false;
};

}  // namespace gloomberry

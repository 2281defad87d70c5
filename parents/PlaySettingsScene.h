// The grown-ups' page of the settings that let every child play, opened by
// the settings page's bottom-left button (behind the parent lock). On the
// settings page's panel, one switch a row: calm mode (no lightning, the
// scenery at a quarter of its speed, no shake) and switch scanning (the
// highlight ring steps by itself and any key or touch taps what it shows),
// "Show the words" (the spoken questions and praise in a caption as well),
// then the scanning pace (1, 1.5 or 2.5 s a step). Every change is stored at
// once under its own key. The close button (top right) and the back key go
// back to the settings page.
//
// Node names: "background", "play_settings_menu" holding "close" and the
// switches "calm", "scanning" and "words", the pace's button "pace"; their
// labels "calm_label", "scanning_label", "words_label", "pace_label", and
// "pace_value".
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
    static constexpr int kSwitchRows = 3;

    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    // Switch row flipped (0: calm mode, 1: switch scanning, 2: show the words).
    void bn_switch_tapped(int row);
    // The scanning pace's next choice (1, 1.5, 2.5 s, round again).
    void bn_pace_tapped();
    void bn_close_tapped();

private:
    void fn_showValues();

    std::array<engine::MenuItemImage*, kSwitchRows> switches_{};
    engine::Label* paceValue_ = nullptr;
    engine::MenuItemImage* closeButton_ = nullptr;
    bool leaving_ = false;
};

}  // namespace gloomberry

// The grown-ups' page of the settings that let every child play, opened by
// the settings page's bottom-left button (behind the parent lock). On the
// settings page's panel, one switch a row: calm mode (no lightning, the
// scenery at a quarter of its speed, no shake) and "Show the words" (the
// spoken questions and praise in a caption as well). Every change is stored at
// once under its own key. The close button (top right) and the back key go
// back to the settings page.
//
// Node names: "background", "play_settings_menu" holding "close" and the
// switches "calm" and "words"; their labels "calm_label" and "words_label".
//
//     SceneKit::fadeTo(Screens::playSettings(), 1.0f, engine::Color3B::white());
#pragma once

#include <array>

#include "engine/MenuItemImage.h"
#include "engine/Scene.h"

namespace gloomberry {

class PlaySettingsScene : public engine::Layer {
public:
    static constexpr int kSwitchRows = 2;

    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    // Switch row flipped (0: calm mode, 1: show the words).
    void bn_switch_tapped(int row);
    void bn_close_tapped();

private:
    void fn_showValues();

    std::array<engine::MenuItemImage*, kSwitchRows> switches_{};
    engine::MenuItemImage* closeButton_ = nullptr;
    bool leaving_ = false;
};

}  // namespace gloomberry

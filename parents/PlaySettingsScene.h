// The grown-ups' page of the settings that let every child play, opened by
// the settings page's bottom-left button (behind the parent lock). On the
// settings page's panel, one switch a row: calm mode (no lightning, the
// scenery at a quarter of its speed, no shake) and switch scanning (the
// highlight ring steps by itself and any key or touch taps what it shows),
// "Show the words" (the spoken questions and praise in a caption as well);
// below them one choice a row, whose plus button moves to the next choice:
// the scanning pace (1, 1.5 or 2.5 s a step) and the play time a day before
// the goodnight screen (off, 10, 20, 30, 45, 60 min). Every change is stored
// at once under its own key; a setting the system-wide file fixes is greyed.
// The close button (top right) and the back key go back to the settings page.
//
// Node names: "background", "play_settings_menu" holding "close" and the
// switches "calm", "scanning" and "words", the choices' plus buttons "pace"
// and "playtime"; the titles NAME_label; the choices' texts "pace_value"
// ("1.5 s" …) and "playtime_value" ("Off", "10 min" …); a fixed row's
// "NAME_school".
//
//     SceneKit::fadeTo(Screens::playSettings(), 1.0f, engine::Color3B::white());
#pragma once

#include <array>

#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "parents/RowTable.h"

namespace gloomberry {

class PlaySettingsScene : public engine::Layer {
public:
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    void bn_close_tapped();

private:
    RowTable table_;
    engine::MenuItemImage* closeButton_ = nullptr;
};

}  // namespace gloomberry

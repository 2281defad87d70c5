// The grown-ups' settings for a shared or kiosk station, reached from the
// settings page's button at its bottom right: "Hide the pointer" (a switch:
// the mouse pointer hidden all the time, for touch-only stations) and "Back
// to the menu when idle" (a choice cycling off, 2, 5 and 10 minutes). Each
// change is stored at once and holds at once; a setting the system-wide file
// fixes is greyed with "set by your school". The close button and the back
// key go back to the settings page.
//
// Node names: "background", "kiosk_menu" holding "close", the switch
// "hidepointer" and the choice's next button "idle"; the titles "hidepointer_label",
// "idle_label"; the choice's text "idle_value" ("Off", "2 min" …); a fixed
// row's "NAME_school".
//
//     SceneKit::fadeTo(Screens::kioskSettings(), 1.0f, engine::Color3B::white());
#pragma once

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "parents/RowTable.h"

namespace gloomberry {

class KioskSettingsScene : public engine::Layer {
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

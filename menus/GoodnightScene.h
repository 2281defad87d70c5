// The goodnight screen: the day's play time (the grown-ups' limit) is used up.
// Under a dimmed night sky a sleepy Wendle yawns now and then (her yawning
// picture while she stretches up), sleepy Zs rise beside her and soft music plays quietly; there is
// no button for the child, only the grown-ups' corner (top left), which opens the parent lock. Its
// right answer gives one more period of the limit and goes back to the main menu; a wrong one
// shakes the lock shut and the screen stays. The back key does nothing; in kiosk mode the window's
// close request opens the lock too. When a new day begins while it is shown, the screen goes back
// to the main menu by itself.
//
// Node names: "sky", "wendle", "zzz", "goodnight_text", "grownups_menu"
// holding "grownups", and the lock's (ParentLock.h).
//
//     SceneKit::fadeTo(Screens::goodnight(), 2.0f);
#pragma once

#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "menus/ParentLock.h"

namespace gloomberry {

class GoodnightScene : public engine::Layer {
public:
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    // The grown-ups' corner: the parent lock.
    void bn_grownups_tapped();
    // The lock's right answer: more time, and the main menu.
    void fn_moreTime();
    // Once in a while: a new day goes back to the main menu.
    void fn_checkDay();

private:
    void buildScenery();
    void buildWendle();
    void buildCorner();
    void fn_yawn();
    void leave();

    float W = 0;
    float H = 0;
    engine::Sprite* wendle_ = nullptr;
    engine::Label* zzz_ = nullptr;
    engine::MenuItemImage* grownups_ = nullptr;
    ParentLock lock_;
    bool leaving_ = false;
};

}  // namespace gloomberry

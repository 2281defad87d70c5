// The title screen. The child sees a night sky with two strips of hills and a
// road scrolling past, lightning flashing at random places and times, and a
// taxi with puffing exhaust in the middle; a big play button sends the taxi off
// to the right and opens the game picker. In the corners sit two controls for
// grown-ups, a showcase of another app (bottom left) and an info button (top
// left): a touch on either opens the parent lock, a panel that spells three
// different digits as words and asks for them on a keypad. The right digits
// in the right order open the catalogue (showcase) or the focus areas (info);
// a wrong answer shakes the panel and closes it; the close button or a tap
// beside the panel closes it too. The back key ends the app, lock open or not;
// in kiosk mode the back key and the window's close request open the lock
// instead, and its right answer ends the app.
//
// Node names:
//   "bg_1", "layer_a_1", "layer_a_2", "layer_b_1", "layer_b_2", "bg_4" (scenery),
//   "taxi", "smoke", "lightning_1", "lightning_2",
//   "play" (in "play_menu"), "showcase", "showcase_holder", "info",
//   the lock's names (ParentLock.h): "lock", "lock_panel", "digit_1" … and so on.
//
//     SceneKit::fadeTo(Screens::mainMenu(), 0.5f);
#pragma once

#include <array>
#include <string>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "menus/LightningCycle.h"
#include "menus/ParentLock.h"

namespace gloomberry {

class MainMenuScene : public engine::Layer {
public:
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    void bn_play_tapped();
    void fn_nextScreen();
    void fn_showl1();
    void fn_showl2();
    void fn_hidel1();
    void fn_hidel2();

    // The parent lock (its keypad's steps are ParentLock's).
    void fn_showLockScreen();
    void bn_more_tapped();
    // The right answer's step: the asking control's page, or the end in kiosk mode.
    void fn_checkInput();

private:
    void buildScenery();
    void buildPlayButton();
    void buildKeyListener();
    void buildParentsControls();
    void buildLock();
    void onBackKey();
    void quit();
    void openLock(int requester);

    // Scenery (the lightning sprites and their frames live in the two cycles).
    engine::Sprite* background_ = nullptr;
    std::array<engine::Sprite*, 2> layerA_{};
    std::array<engine::Sprite*, 2> layerB_{};
    engine::Sprite* foreground_ = nullptr;
    engine::Sprite* taxi_ = nullptr;
    engine::Sprite* smoke_ = nullptr;
    LightningCycle lightning1_;
    LightningCycle lightning2_;
    engine::MenuItemImage* play_ = nullptr;
    float W = 0;
    float H = 0;

    // The grown-ups' controls; 1: the showcase asked for the lock, 2: the info
    // button, 3: kiosk mode's quit.
    int lockRequester_ = 0;
    engine::Sprite* showcase_ = nullptr;
    engine::Button* showcaseHolder_ = nullptr;
    engine::Button* info_ = nullptr;

    ParentLock lock_;
};

}  // namespace gloomberry

// The game picker: a haunted house at night with seven game signs on it and a
// door in its doorway. Coming from the main menu the taxi drives in from the
// left and parks, its exhaust vanishing; coming back from a game, the door
// room or the theme picker it is parked already and the music simply goes on.
// A sign opens its game (sign 2 the decoration game's theme picker) and stays
// pressed while the screen fades; the door slides up behind the house and
// opens the free-play room; the back button returns to the main menu. The
// back key only logs. Picking a game prepares the visit in GameApplication
// (its counters and, for games 4 to 7, the picture sets of its three levels).
// On its first frame the picker runs its ad step. The games a grown-up hid
// (the setting "hidden") are left out, their signs and pressed signs not made,
// so the house shows its plain wall there; with every game hidden the door and
// the back button remain.
//
// Node names: "background", "foreground", "taxi", "smoke", "lightning_1",
// "lightning_2", "back_menu" with "back", "door_menu" with "door",
// "games_menu" with "game_1" … "game_7", and "pressed_1" … "pressed_7" (the
// pressed signs drawn under the buttons).
//
//     SceneKit::fadeTo(Screens::picker(), 1.0f);
#pragma once

#include <array>

#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "kit/Screens.h"
#include "menus/LightningCycle.h"

namespace gloomberry {

class SelectionScene : public engine::Layer {
public:
    // What a game button writes into GameApplication before its game opens.
    enum class VisitWrites {
        BothCounters,      // stageCounter = 0, levelCounter = 0
        Nothing,           // the theme picker: the decoration game's theme stays in stageCounter
        LevelCounterOnly,  // levelCounter = 0
        Permutation,       // stagePicks = an order of 1, 2, 3; both counters 0
        Alternation,       // stagePicks = (a, b, a) of 1 and 2; both counters 0
    };

    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    void fn_showKidozAd();

    void bn_back_tapped();
    void bn_door_tapped();
    void bn_game1_tapped();
    void bn_game2_tapped();
    void bn_game3_tapped();
    void bn_game4_tapped();
    void bn_game5_tapped();
    void bn_game6_tapped();
    void bn_game7_tapped();

    void fn_stopTaxi();
    void fn_door();

    // What game button `game` (1 … 7) writes into GameApplication before its
    // game opens: its counters and, for games 4 to 7, the picture sets of its
    // levels. A game opened from the command line is prepared the same way.
    static void prepareVisit(int game);
    // The screen game button `game` (1 … 7) opens (the decoration game's: its theme picker).
    static Screens::Factory screenOf(int game);

    void fn_showl1() { lightning1_.show(); }
    void fn_showl2() { lightning2_.show(); }
    void fn_hidel1() { lightning1_.hide(); }
    void fn_hidel2() { lightning2_.hide(); }

private:
    void playMusic();
    void buildScenery();
    void buildMenus();
    void buildTaxi();
    void arriveTaxi(bool fromMainMenu);
    // The shared steps of the seven game buttons; game is 1 … 7.
    void openGame(int game);
    engine::Sprite* background_ = nullptr;
    engine::Sprite* foreground_ = nullptr;
    engine::Sprite* taxi_ = nullptr;
    engine::Sprite* smoke_ = nullptr;
    std::array<engine::Sprite*, 7> pressedPictures_{};
    // Each cycle holds its bolt sprite and its frames.
    LightningCycle lightning1_;
    LightningCycle lightning2_;
    engine::Menu* doorMenu_ = nullptr;
    engine::MenuItemImage* doorButton_ = nullptr;
    engine::Menu* backMenu_ = nullptr;
    engine::MenuItemImage* backButton_ = nullptr;
    engine::Menu* gamesMenu_ = nullptr;
    std::array<engine::MenuItemImage*, 7> gameButtons_{};
    float W = 0;
    float H = 0;
};

}  // namespace gloomberry

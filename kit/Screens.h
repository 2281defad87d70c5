// The screen map: one named factory for every screen of the game. A scene
// that leads somewhere asks this map for the next screen, so menus, games and
// the grown-ups' pages never include one another. The factories are defined
// by the composition root above them (app/Screens.cpp, the one file that
// includes every screen), so this header sits below the screens. A game's
// next level is the game's own entry here, which its row of the frame table
// names by the game's class (GameFrame.cpp).
//
//     SceneKit::fadeTo(Screens::picker(), 1.0f);
//
// Each factory returns nullptr when the screen's set-up fails. Where the
// host's asset pack arrives in parts (the browser) and the screen's pack is
// not in yet, a factory returns a PackWaitScene, which builds the screen once
// its pack has come.
#pragma once

#include <span>
#include <string_view>

#include "engine/Scene.h"
#include "engine/TypeName.h"

namespace gloomberry::Screens {

using Factory = engine::Ptr<engine::Scene> (*)();

engine::Ptr<engine::Scene> splash();         // SplashScene
engine::Ptr<engine::Scene> mainMenu();       // MainMenuScene
engine::Ptr<engine::Scene> picker();         // SelectionScene: the seven games and the door
engine::Ptr<engine::Scene> themePicker();    // Game02SelectionScene: the decoration game's themes
engine::Ptr<engine::Scene> door();           // DoorScene
engine::Ptr<engine::Scene> game01();         // the maze
engine::Ptr<engine::Scene> game02();         // the decoration game (the theme picker's choice)
engine::Ptr<engine::Scene> game03();         // the lambs
engine::Ptr<engine::Scene> game04();         // the hats
engine::Ptr<engine::Scene> game05();         // drag and drop
engine::Ptr<engine::Scene> game06();         // Fizzo
engine::Ptr<engine::Scene> game07();         // the stickers
engine::Ptr<engine::Scene> focusAreas();     // FocusAreasScene: the grown-ups' info page
engine::Ptr<engine::Scene> catalogue();      // MoreAppsScene: the grown-ups' showcase
engine::Ptr<engine::Scene> settings();       // SettingsScene: the grown-ups' settings
engine::Ptr<engine::Scene> languages();      // LanguageScene: the grown-ups' choice of language
engine::Ptr<engine::Scene> kioskSettings();  // KioskSettingsScene: the station's settings
engine::Ptr<engine::Scene> playSettings();   // PlaySettingsScene: the settings for every child
engine::Ptr<engine::Scene> goodnight();      // GoodnightScene: the day's play time is used up

// The map's screen of class S, for tables keyed by a screen's class (a game's
// frame row names its next level so, the picker its games): the class need
// only be declared, and a name that is not a class does not compile.
//
//     Factory next = &Screens::make<Game04Scene>;
// nullptr when the map has no screen of that class (it logs so) or its set-up fails.
engine::Ptr<engine::Scene> byClass(std::string_view className);
template <class S>
engine::Ptr<engine::Scene> make() {
    return byClass(engine::typeName<S>());
}
engine::Ptr<engine::Scene> progress();  // ProgressScene: what was played, the hidden games

// The screen after the splash: the main menu, or once per run the game the
// command line names (LaunchRequest), its visit prepared as the picker does.
engine::Ptr<engine::Scene> afterSplash();

// Every screen by the class name the dump shows, for the tools that visit
// them all (the soak, the tours), with the asset pack the browser downloads
// its files in: "start" comes before the game starts, the others after it,
// in packOrder(), the order a child is likely to need them. A screen outside
// the start pack needs the shared pack too (the files of several groups).
inline constexpr const char* kStartPack = "start";
inline constexpr const char* kSharedPack = "shared";
// How a person reaches the screen and plays it, in the runner's commands
// (docs/runner.md), one a line, for the tools that visit every screen
// (app/ScreenSteps.h walks them): the screen is entered from `from` by
// `enter`, which waits until it has settled, and `back` leads to `backTo`.
// "answer-lock" stands for reading the open parent lock's question and
// tapping its digits.
struct Steps {
    const char* shot = nullptr;    // its picture, docs/images/SHOT.png, in the player's guide
    const char* from = nullptr;    // nullptr: the launch shows it
    const char* enter = nullptr;   // from `from` until it has settled
    const char* backTo = nullptr;  // nullptr: no way back
    const char* back = nullptr;
    const char* play = nullptr;  // a few seconds of play once it is on screen (the benchmarks)
};
// How a screen stands to the grown-ups' play-time limit (kit/PlayTime): the
// menus and pickers count and give way to the goodnight screen at once; a
// level in progress ends first (or gets one more minute); a grown-up's page
// and the goodnight screen itself stand outside the child's time.
enum class PlayClock { Counts, LevelFirst, Stands };
struct Screen {
    const char* className;
    Factory create;
    const char* pack = kStartPack;
    Steps steps = {};
    PlayClock clock = PlayClock::Counts;
};
std::span<const Screen> all();
// The map's screen of that class; nullptr when it has none.
const Screen* find(std::string_view className);
std::span<const char* const> packOrder();
// The screen whose factory runs now (nullptr when none): what a screen's
// set-up reads belongs to it, not to the scene that asked for it.
const char* building();

}  // namespace gloomberry::Screens

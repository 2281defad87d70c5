// The screen map: one named factory for every screen of the game. A scene
// that leads somewhere asks this map for the next screen, so menus, games and
// the grown-ups' pages never include one another. The factories are defined
// by the composition root above them (app/Screens.cpp, the one file that
// includes every screen), so this header sits below the screens. A game's next level is the game's
// own entry here, which its row of the frame table names (GameFrame.cpp).
//
//     SceneKit::fadeTo(Screens::picker(), 1.0f);
//
// Each factory returns nullptr when the screen's set-up fails. Where the
// host's asset pack arrives in parts (the browser) and the screen's pack is
// not in yet, a factory returns a PackWaitScene, which builds the screen once
// its pack has come.
#pragma once

#include <span>

#include "engine/Scene.h"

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
engine::Ptr<engine::Scene> progress();       // ProgressScene: what was played, the hidden games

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
struct Screen {
    const char* className;
    Factory create;
    const char* pack = kStartPack;
};
std::span<const Screen> all();
std::span<const char* const> packOrder();
// The screen whose factory runs now (nullptr when none): what a screen's
// set-up reads belongs to it, not to the scene that asked for it.
const char* building();

}  // namespace gloomberry::Screens

// The screen map: one named factory for every screen of the game. A scene
// that leads somewhere asks this map for the next screen, so menus, games and
// the grown-ups' pages never include one another; Screens.cpp is the one file
// that includes them all. A game's next level is the game's own entry here,
// which its row of the frame table names (GameFrame.cpp).
//
//     SceneKit::fadeTo(Screens::picker(), 1.0f);
//
// Each factory returns nullptr when the screen's set-up fails.
#pragma once

#include <span>

#include "engine/Scene.h"

namespace gloomberry::Screens {

using Factory = engine::Ptr<engine::Scene> (*)();

engine::Ptr<engine::Scene> splash();       // SplashScene
engine::Ptr<engine::Scene> mainMenu();     // MainMenuScene
engine::Ptr<engine::Scene> picker();       // SelectionScene: the seven games and the door
engine::Ptr<engine::Scene> themePicker();  // Game02SelectionScene: the decoration game's themes
engine::Ptr<engine::Scene> door();         // DoorScene
engine::Ptr<engine::Scene> game01();       // the maze
engine::Ptr<engine::Scene> game02();       // the decoration game (the theme picker's choice)
engine::Ptr<engine::Scene> game03();       // the lambs
engine::Ptr<engine::Scene> game04();       // the hats
engine::Ptr<engine::Scene> game05();       // drag and drop
engine::Ptr<engine::Scene> game06();       // Fizzo
engine::Ptr<engine::Scene> game07();       // the stickers
engine::Ptr<engine::Scene> focusAreas();   // FocusAreasScene: the grown-ups' info page
engine::Ptr<engine::Scene> catalogue();    // MoreAppsScene: the grown-ups' showcase
engine::Ptr<engine::Scene> settings();     // SettingsScene: the grown-ups' settings

// Every screen by the class name the dump shows, for the tools that visit
// them all (the soak, the tours).
struct Screen {
    const char* className;
    Factory create;
};
std::span<const Screen> all();

}  // namespace gloomberry::Screens

/*
 * Forwards a request for a screen to the static createScene of one scene class and returns its
 * result unchanged, null included. The factories keep no state, so a scene belongs to whoever
 * asked for it. The table near the end pairs these same functions with class names, and all()
 * gives a view of it, so a walk over the table runs the same code as a direct call.
 */
#include "app/Screens.h"

#include "app/SplashScene.h"
#include "games/DoorScene.h"
#include "games/Game01Scene.h"
#include "games/Game02Scene.h"
#include "games/Game03Scene.h"
#include "games/Game04Scene.h"
#include "games/Game05Scene.h"
#include "games/Game06Scene.h"
#include "games/Game07Scene.h"
#include "menus/Game02SelectionScene.h"
#include "menus/MainMenuScene.h"
#include "menus/SelectionScene.h"
#include "parents/FocusAreasScene.h"
#include "parents/MoreAppsScene.h"
#include "parents/SettingsScene.h"

namespace gloomberry::Screens {

engine::Ptr<engine::Scene> splash() {
    return SplashScene::createScene();
}
engine::Ptr<engine::Scene> mainMenu() {
    return MainMenuScene::createScene();
}
engine::Ptr<engine::Scene> picker() {
    return SelectionScene::createScene();
}
engine::Ptr<engine::Scene> themePicker() {
    return Game02SelectionScene::createScene();
}
engine::Ptr<engine::Scene> door() {
    return DoorScene::createScene();
}
engine::Ptr<engine::Scene> game01() {
    return Game01Scene::createScene();
}
engine::Ptr<engine::Scene> game02() {
    return Game02Scene::createScene();
}
engine::Ptr<engine::Scene> game03() {
    return Game03Scene::createScene();
}
engine::Ptr<engine::Scene> game04() {
    return Game04Scene::createScene();
}
engine::Ptr<engine::Scene> game05() {
    return Game05Scene::createScene();
}
engine::Ptr<engine::Scene> game06() {
    return Game06Scene::createScene();
}
engine::Ptr<engine::Scene> game07() {
    return Game07Scene::createScene();
}
engine::Ptr<engine::Scene> focusAreas() {
    return FocusAreasScene::createScene();
}
engine::Ptr<engine::Scene> catalogue() {
    return MoreAppsScene::createScene();
}
engine::Ptr<engine::Scene> settings() {
    return SettingsScene::createScene();
}

namespace {

// A new factory reaches all() only through a row added here by hand. The names are plain strings
// that nothing ties to the classes, so a renamed class needs its row edited too.
constexpr Screen kScreens[] = {
    {"SplashScene", &splash},         {"MainMenuScene", &mainMenu},
    {"SelectionScene", &picker},      {"Game02SelectionScene", &themePicker},
    {"Game01Scene", &game01},         {"Game02Scene", &game02},
    {"Game03Scene", &game03},         {"Game04Scene", &game04},
    {"Game05Scene", &game05},         {"Game06Scene", &game06},
    {"Game07Scene", &game07},         {"DoorScene", &door},
    {"FocusAreasScene", &focusAreas}, {"MoreAppsScene", &catalogue},
    {"SettingsScene", &settings},
};

}  // namespace

// The span points at a constant array with static storage, so it stays valid for the whole run.
std::span<const Screen> all() {
    return kScreens;
}

}  // namespace gloomberry::Screens

/*
 * Ties the name of each screen to the static createScene function that builds it, in one table
 * that screens() hands out by reference. An entry holds a function pointer, so filling the table
 * creates no scene; that happens when a caller invokes create. The name is a separate string
 * literal, so renaming a class means changing both halves of its entry.
 */
#include "tests/soak/Screens.h"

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

namespace soak {

const std::vector<Screen>& screens() {
    using namespace gloomberry;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<Screen> table = {
        {"SplashScene", &SplashScene::createScene},
        {"MainMenuScene", &MainMenuScene::createScene},
        {"SelectionScene", &SelectionScene::createScene},
        {"Game02SelectionScene", &Game02SelectionScene::createScene},
        {"Game01Scene", &Game01Scene::createScene},
        {"Game02Scene", &Game02Scene::createScene},
        {"Game03Scene", &Game03Scene::createScene},
        {"Game04Scene", &Game04Scene::createScene},
        {"Game05Scene", &Game05Scene::createScene},
        {"Game06Scene", &Game06Scene::createScene},
        {"Game07Scene", &Game07Scene::createScene},
        {"DoorScene", &DoorScene::createScene},
        {"FocusAreasScene", &FocusAreasScene::createScene},
        {"MoreAppsScene", &MoreAppsScene::createScene},
    };
    return table;
}

}  // namespace soak

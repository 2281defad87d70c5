#include "kit/Screens.h"

#include <string_view>

#include "app/PackWaitScene.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "games/DoorScene.h"
#include "games/Game01Scene.h"
#include "games/Game02Scene.h"
#include "games/Game03Scene.h"
#include "games/Game04Scene.h"
#include "games/Game05Scene.h"
#include "games/Game06Scene.h"
#include "games/Game07Scene.h"
#include "kit/GameApplication.h"
#include "kit/Language.h"
#include "kit/LaunchRequest.h"
#include "menus/Game02SelectionScene.h"
#include "menus/MainMenuScene.h"
#include "menus/SelectionScene.h"
#include "menus/SplashScene.h"
#include "parents/FocusAreasScene.h"
#include "parents/KioskSettingsScene.h"
#include "parents/LanguageScene.h"
#include "parents/MoreAppsScene.h"
#include "parents/PlaySettingsScene.h"
#include "parents/ProgressScene.h"
#include "parents/SettingsScene.h"

namespace gloomberry::Screens {
namespace {

engine::Ptr<engine::Scene> open(const char* className, Factory create);

}  // namespace

engine::Ptr<engine::Scene> splash() {
    return open("SplashScene", &SplashScene::createScene);
}
engine::Ptr<engine::Scene> mainMenu() {
    return open("MainMenuScene", &MainMenuScene::createScene);
}
engine::Ptr<engine::Scene> picker() {
    return open("SelectionScene", &SelectionScene::createScene);
}
engine::Ptr<engine::Scene> themePicker() {
    return open("Game02SelectionScene", &Game02SelectionScene::createScene);
}
engine::Ptr<engine::Scene> door() {
    return open("DoorScene", &DoorScene::createScene);
}
engine::Ptr<engine::Scene> game01() {
    return open("Game01Scene", &Game01Scene::createScene);
}
engine::Ptr<engine::Scene> game02() {
    return open("Game02Scene", &Game02Scene::createScene);
}
engine::Ptr<engine::Scene> game03() {
    return open("Game03Scene", &Game03Scene::createScene);
}
engine::Ptr<engine::Scene> game04() {
    return open("Game04Scene", &Game04Scene::createScene);
}
engine::Ptr<engine::Scene> game05() {
    return open("Game05Scene", &Game05Scene::createScene);
}
engine::Ptr<engine::Scene> game06() {
    return open("Game06Scene", &Game06Scene::createScene);
}
engine::Ptr<engine::Scene> game07() {
    return open("Game07Scene", &Game07Scene::createScene);
}
engine::Ptr<engine::Scene> focusAreas() {
    return open("FocusAreasScene", &FocusAreasScene::createScene);
}
engine::Ptr<engine::Scene> catalogue() {
    return open("MoreAppsScene", &MoreAppsScene::createScene);
}
engine::Ptr<engine::Scene> settings() {
    return open("SettingsScene", &SettingsScene::createScene);
}
engine::Ptr<engine::Scene> kioskSettings() {
    return open("KioskSettingsScene", &KioskSettingsScene::createScene);
}

engine::Ptr<engine::Scene> playSettings() {
    return open("PlaySettingsScene", &PlaySettingsScene::createScene);
}
engine::Ptr<engine::Scene> languages() {
    return open("LanguageScene", &LanguageScene::createScene);
}
engine::Ptr<engine::Scene> progress() {
    return open("ProgressScene", &ProgressScene::createScene);
}

engine::Ptr<engine::Scene> afterSplash() {
    engine::Director* d = engine::Director::getInstance();
    const LaunchRequest r = LaunchRequest::parse(d->launchGame(), d->launchLevel());
    d->setLaunchRequest("", "");  // a later splash (none yet) would open the main menu
    if (!r.problem.empty()) engine::log("%s", r.problem.c_str());
    if (r.game == 0) return mainMenu();
    if (r.level == 0)
        engine::log("Launch: game %d", r.game);
    else
        engine::log("Launch: game %d, %s %d", r.game,
                    r.game == LaunchRequest::kDecorationGame ? "theme" : "level", r.level);
    SelectionScene::prepareVisit(r.game);
    GameApplication* app = GameApplication::getDelegate();
    if (r.game == LaunchRequest::kDecorationGame) {
        if (r.level == 0) return themePicker();
        app->stageCounter = r.level;  // the theme, as the theme picker hands it on
        return game02();
    }
    // The game's set-up counts its level up from these.
    const int before = r.level ? r.level - 1 : 0;
    app->stageCounter = before;
    app->levelCounter = before;
    constexpr Factory kGames[] = {&game01, nullptr, &game03, &game04, &game05, &game06, &game07};
    return kGames[r.game - 1]();
}

namespace {

constexpr Screen kScreens[] = {
    {"SplashScene", &splash},
    {"MainMenuScene", &mainMenu},
    {"SelectionScene", &picker, "picker"},
    {"Game02SelectionScene", &themePicker, "game02"},
    {"Game01Scene", &game01, "game01"},
    {"Game02Scene", &game02, "game02"},
    {"Game03Scene", &game03, "game03"},
    {"Game04Scene", &game04, "game04"},
    {"Game05Scene", &game05, "game05"},
    {"Game06Scene", &game06, "game06"},
    {"Game07Scene", &game07, "game07"},
    {"DoorScene", &door, "door"},
    {"FocusAreasScene", &focusAreas, "parents"},
    {"MoreAppsScene", &catalogue, "parents"},
    {"SettingsScene", &settings, "parents"},
    {"KioskSettingsScene", &kioskSettings, "parents"},
    {"PlaySettingsScene", &playSettings, "parents"},
    {"LanguageScene", &languages, "parents"},
    {"ProgressScene", &progress, "parents"},
};

// The picker and the games first: a child reaches them before the door
// room, and the grown-ups' pages last.
constexpr const char* kPackOrder[] = {
    kStartPack, kSharedPack, "picker", "game01", "game02", "game03",
    "game04",   "game05",    "game06", "game07", "door",   "parents",
};

const char* buildingNow = nullptr;

engine::Ptr<engine::Scene> open(const char* className, Factory create) {
    engine::AssetPacks* packs = engine::Director::getInstance()->assetPacks();
    if (packs) {
        for (const Screen& s : kScreens) {
            if (std::string_view(s.className) != className ||
                s.pack == std::string_view(kStartPack))
                continue;
            for (const char* pack : {kSharedPack, s.pack})
                if (!packs->isReady(pack))
                    return PackWaitScene::createScene({kSharedPack, s.pack}, create);
        }
    }
    const char* outer = buildingNow;
    buildingNow = className;
    Language::ensureLoaded();
    auto scene = create();
    buildingNow = outer;
    return scene;
}

}  // namespace

std::span<const Screen> all() {
    return kScreens;
}

std::span<const char* const> packOrder() {
    return kPackOrder;
}

const char* building() {
    return buildingNow;
}

}  // namespace gloomberry::Screens

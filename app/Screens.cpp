#include "kit/Screens.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/PackWaitScene.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/platform/AssetPacks.h"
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
#include "menus/GoodnightScene.h"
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

// A screen's entry: its scene built under its own class name (the name the dump shows).
template <class S>
engine::Ptr<engine::Scene> opened() {
    return open(engine::typeNameText<S>(), &S::createScene);
}

// A row of the map, keyed by the screen's class.
template <class S>
constexpr Screen screen(const char* pack, Steps steps, PlayClock clock = PlayClock::Counts) {
    return {engine::typeNameText<S>(), &opened<S>, pack, steps, clock};
}

}  // namespace

engine::Ptr<engine::Scene> splash() {
    return opened<SplashScene>();
}
engine::Ptr<engine::Scene> mainMenu() {
    return opened<MainMenuScene>();
}
engine::Ptr<engine::Scene> picker() {
    return opened<SelectionScene>();
}
engine::Ptr<engine::Scene> themePicker() {
    return opened<Game02SelectionScene>();
}
engine::Ptr<engine::Scene> door() {
    return opened<DoorScene>();
}
engine::Ptr<engine::Scene> game01() {
    return opened<Game01Scene>();
}
engine::Ptr<engine::Scene> game02() {
    return opened<Game02Scene>();
}
engine::Ptr<engine::Scene> game03() {
    return opened<Game03Scene>();
}
engine::Ptr<engine::Scene> game04() {
    return opened<Game04Scene>();
}
engine::Ptr<engine::Scene> game05() {
    return opened<Game05Scene>();
}
engine::Ptr<engine::Scene> game06() {
    return opened<Game06Scene>();
}
engine::Ptr<engine::Scene> game07() {
    return opened<Game07Scene>();
}
engine::Ptr<engine::Scene> focusAreas() {
    return opened<FocusAreasScene>();
}
engine::Ptr<engine::Scene> catalogue() {
    return opened<MoreAppsScene>();
}
engine::Ptr<engine::Scene> settings() {
    return opened<SettingsScene>();
}
engine::Ptr<engine::Scene> kioskSettings() {
    return opened<KioskSettingsScene>();
}
engine::Ptr<engine::Scene> playSettings() {
    return opened<PlaySettingsScene>();
}
engine::Ptr<engine::Scene> languages() {
    return opened<LanguageScene>();
}
engine::Ptr<engine::Scene> goodnight() {
    return opened<GoodnightScene>();
}
engine::Ptr<engine::Scene> progress() {
    return opened<ProgressScene>();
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
    return SelectionScene::screenOf(r.game)();
}

namespace {

// The steps' waits are the screens' own timings: the splash fades to the menu after 1 s over
// 0.5 s; the taxi leaves for 1 s before a 0.5 s fade and the picker's taxi drives in for about
// 2 s; a game's fade and entrance take 2 s; the door slides up for 0.8 s before a 1 s fade; the
// grown-ups' pages fade for 1 s. The entering waits let the screen settle, as a screenshot
// needs it.
constexpr const char* kToPicker = "tap @back\nwait 1.5";
constexpr const char* kToMenu = "tap @close\nwait 1.5";
constexpr const char* kToSettings = "tap @close\nwait 1.5";
constexpr const char* kPicker = engine::typeNameText<SelectionScene>();
constexpr const char* kMenu = engine::typeNameText<MainMenuScene>();
constexpr const char* kSettings = engine::typeNameText<SettingsScene>();

// A new screen is a row here; the other screens reach it by Screens::make<TheScene>.
constexpr Screen kScreens[] = {
    screen<SplashScene>(kStartPack, {"splash", nullptr, "wait 0.4", nullptr, nullptr, "wait 0.9"}),
    screen<MainMenuScene>(kStartPack, {"main-menu", engine::typeNameText<SplashScene>(), "wait 2.1",
                                       nullptr, nullptr, "wait 4"}),
    screen<SelectionScene>("picker", {"game-picker", kMenu, "tap @play\nwait 4", kMenu,
                                      "tap @back\nwait 1.6", "wait 4"}),
    screen<Game02SelectionScene>(
        "game02", {"theme-picker", kPicker, "tap @game_2\nwait 2", kPicker, kToPicker, "wait 3"}),
    screen<Game01Scene>("game01",
                        {"maze-game", kPicker, "tap @game_1\nwait 2", kPicker, kToPicker, "wait 4"},
                        PlayClock::LevelFirst),
    screen<Game02Scene>(
        "game02",
        {"decoration-game", engine::typeNameText<Game02SelectionScene>(), "tap @theme_1\nwait 2",
         engine::typeNameText<Game02SelectionScene>(), kToPicker, "wait 4"},
        PlayClock::LevelFirst),
    screen<Game03Scene>("game03",
                        {"lamb-game", kPicker, "tap @game_3\nwait 2", kPicker, kToPicker, "wait 4"},
                        PlayClock::LevelFirst),
    screen<Game04Scene>("game04",
                        {"hat-game", kPicker, "tap @game_4\nwait 2", kPicker, kToPicker, "wait 4"},
                        PlayClock::LevelFirst),
    screen<Game05Scene>(
        "game05", {"shapes-game", kPicker, "tap @game_5\nwait 2", kPicker, kToPicker, "wait 4"},
        PlayClock::LevelFirst),
    screen<Game06Scene>(
        "game06", {"fizzo-game", kPicker, "tap @game_6\nwait 2", kPicker, kToPicker, "wait 4"},
        PlayClock::LevelFirst),
    screen<Game07Scene>(
        "game07", {"sticker-game", kPicker, "tap @game_7\nwait 2", kPicker, kToPicker, "wait 4"},
        PlayClock::LevelFirst),
    screen<DoorScene>("door",
                      {"door-room", kPicker, "tap @door\nwait 3", kPicker, kToPicker, "wait 3"},
                      PlayClock::LevelFirst),
    screen<FocusAreasScene>("parents",
                            {"focus-areas", kMenu, "tap @info\nwait 0.6\nanswer-lock\nwait 2",
                             kMenu, kToMenu, "wait 3"},
                            PlayClock::Stands),
    screen<MoreAppsScene>("parents",
                          {"more-apps", kMenu, "tap @showcase_holder\nwait 1\nanswer-lock\nwait 2",
                           kMenu, kToMenu, "wait 3"},
                          PlayClock::Stands),
    // Its close goes to the main menu, not back to the page that opened it.
    screen<SettingsScene>("parents",
                          {"settings", engine::typeNameText<FocusAreasScene>(),
                           "tap @settings\nwait 1.5", kMenu, kToMenu, "wait 3"},
                          PlayClock::Stands),
    screen<KioskSettingsScene>("parents",
                               {"station-settings", kSettings, "tap @kiosk_settings\nwait 1.5",
                                kSettings, kToSettings, "wait 3"},
                               PlayClock::Stands),
    screen<PlaySettingsScene>("parents",
                              {"play-settings", kSettings, "tap @play_settings\nwait 1.5",
                               kSettings, kToSettings, "wait 3"},
                              PlayClock::Stands),
    screen<LanguageScene>(
        "parents",
        {"language", kSettings, "tap @language\nwait 1.5", kSettings, kToSettings, "wait 3"},
        PlayClock::Stands),
    screen<ProgressScene>(
        "parents",
        {"progress", kSettings, "tap @progress\nwait 1.5", kSettings, kToSettings, "wait 3"},
        PlayClock::Stands),
    // Reached by a play time of ten minutes used up on the main menu; its lock's right answer
    // gives more time and goes back there. Never needed in the first minutes: its pictures and
    // music come with the grown-ups' pages.
    screen<GoodnightScene>("parents",
                           {"goodnight", engine::typeNameText<PlaySettingsScene>(),
                            "tap @playtime\n"
                            "tap @close\nwait 1.5\n"
                            "tap @close\nwait 1.5\nwait 600",
                            kMenu, "tap @grownups\nwait 0.6\nanswer-lock\nwait 2", "wait 3"},
                           PlayClock::Stands),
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
        // Every screen, the first one too, is built in its language: that language's pack first.
        std::vector<std::string> needed;
        if (std::string own = Language::assetPack(Language::wanted()); !own.empty())
            needed.push_back(std::move(own));
        if (const Screen* s = find(className); s && s->pack != std::string_view(kStartPack))
            needed.insert(needed.end(), {kSharedPack, s->pack});
        for (const std::string& pack : needed)
            if (!packs->isReady(pack)) return PackWaitScene::createScene(needed, create);
    }
    const char* outer = buildingNow;
    buildingNow = className;
    Language::ensureLoaded();
    auto scene = create();
    buildingNow = outer;
    return scene;
}

}  // namespace

const Screen* find(std::string_view className) {
    for (const Screen& s : kScreens)
        if (className == s.className) return &s;
    return nullptr;
}

engine::Ptr<engine::Scene> byClass(std::string_view className) {
    if (const Screen* s = find(className)) return s->create();
    engine::log("Screens: no screen of class %.*s in the map", static_cast<int>(className.size()),
                className.data());
    return nullptr;
}

// The span points at a constant array with static storage, so it stays valid for the whole run.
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

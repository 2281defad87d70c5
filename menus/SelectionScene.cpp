/*
 * Shows a sign for each game the settings do not hide, a sliding door, a back button and a taxi. A
 * tap on a sign goes through its handler to openGame, which takes the game's row from kGames,
 * writes the shared counters and picks that row asks for, and fades to the row's screen. The
 * application's pickerMusicOn links this screen with the main menu: at 0 the music restarts and
 * the taxi drives in, otherwise the taxi already stands in its place.
 */
#include "menus/SelectionScene.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/Action.h"
#include "engine/Animate.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "kit/AdPacing.h"
#include "kit/Analytics.h"
#include "kit/GameApplication.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"

namespace gloomberry {
namespace {

constexpr const char* kScreenName = "SELECTION";
constexpr const char* kBackground = "selection/bg_1.png";
constexpr const char* kForeground = "selection/bg_2.png";
constexpr const char* kDoorPicture = "selection/door_1.png";
constexpr const char* kMusic = "audio/bg_2.mp3";
constexpr const char* kDoorSound = "audio/door.mp3";
constexpr float kFadeSeconds = 1.0f;
constexpr double kDoorSlideSeconds =
    0.8;  // double: 0.8f is longer than 48 frames and ends a frame late
constexpr double kTaxiDriveSeconds = 2.0;
constexpr float kTaxiScale = 0.6f;
constexpr double kFrameDelay = 0.06;

// Offsets from the middle of the screen, in widths and heights of the background.
struct Offset {
    // x counts background widths and y heights, with positive y upwards. For a background of 2000
    // by 1000 on a 1920 by 1080 screen, kDoorOffset gives x = 960 - 26 = 934 and y = 540 - 226 =
    // 314.
    float x, y;
};

constexpr Offset kDoorOffset{-0.013f, -0.226f};

using VisitWrites = SelectionScene::VisitWrites;

// Row i belongs to game i + 1. The rows, kGameHandlers and gameButtons_ share that index, so a row
// moved in one table alone would make a sign open another game.
struct GameButton {
    const char* normal;
    const char* pressed;
    Offset offset;
    const char* action;
    // Tells prepareVisit which shared values to reset or draw before the game's screen is made.
    VisitWrites writes;
    // A factory, not a finished scene: the screen is made when the game is opened.
    engine::Ptr<engine::Scene> (*target)();
};

// clang-format off
constexpr GameButton kGames[] = {
    {"selection/game1_1.png", "selection/game1_2.png", {-0.179f, -0.024f}, "GAME 1 tapped",
     VisitWrites::BothCounters,     &Screens::game01},
    {"selection/game2_1.png", "selection/game2_2.png", {-0.19f, -0.123f},  "GAME 2 tapped",
     VisitWrites::Nothing,          &Screens::themePicker},
    {"selection/game3_1.png", "selection/game3_2.png", {-0.007f, 0.211f},  "GAME 3 tapped",
     VisitWrites::LevelCounterOnly, &Screens::game03},
    {"selection/game4_1.png", "selection/game4_2.png", {-0.008f, 0.107f},  "GAME 4 tapped",
     VisitWrites::Permutation,      &Screens::game04},
    {"selection/game5_1.png", "selection/game5_2.png", {-0.006f, -0.009f}, "GAME 5 tapped",
     VisitWrites::Permutation,      &Screens::game05},
    {"selection/game6_1.png", "selection/game6_2.png", {0.167f, -0.024f},  "GAME 6 tapped",
     VisitWrites::Alternation,      &Screens::game06},
    {"selection/game7_1.png", "selection/game7_2.png", {0.175f, -0.123f},  "GAME 7 tapped",
     VisitWrites::Permutation,      &Screens::game07},
};
// clang-format on

constexpr void (SelectionScene::*kGameHandlers[])() = {
    &SelectionScene::bn_game1_tapped, &SelectionScene::bn_game2_tapped,
    &SelectionScene::bn_game3_tapped, &SelectionScene::bn_game4_tapped,
    &SelectionScene::bn_game5_tapped, &SelectionScene::bn_game6_tapped,
    &SelectionScene::bn_game7_tapped,
};

// Three different picks of 1 to 3.
std::array<std::int32_t, 3> drawPermutation() {
    std::array<std::int32_t, 3> p{};
    p[0] = SceneKit::drawModulo(3);
    // Each later pick is drawn again until it is new. Draws of 2, 2, 3, 2, 1 give (2, 3, 1): the
    // second and the fourth draw are rejected because p[0] is already 2.
    do p[1] = SceneKit::drawModulo(3);
    while (p[1] == p[0]);
    // Two of the three values are taken by now, so this loop can only end on the one left over.
    do p[2] = SceneKit::drawModulo(3);
    while (p[2] == p[0] || p[2] == p[1]);
    return p;
}

// (a, b, a) of 1 and 2.
std::array<std::int32_t, 3> drawAlternation() {
    std::array<std::int32_t, 3> p{};
    p[0] = SceneKit::drawMasked(2);
    // Redrawing until the two differ leaves just two possible results, (1, 2, 1) and (2, 1, 2).
    do p[1] = SceneKit::drawMasked(2);
    while (p[1] == p[0]);
    p[2] = p[0];
    return p;
}

}  // namespace

engine::Ptr<engine::Scene> SelectionScene::createScene() {
    return engine::Scene::createFor<SelectionScene>();
}

// The order of the steps matters. The music reads pickerMusicOn before arriveTaxi changes it, the
// sheets are loaded before sprites are created by frame name, and the scenery comes before the
// menus and the taxi, which are placed by the size of background_.
bool SelectionScene::init() {
    // The ad step waits for the first tick: the scene is running by then, so
    // an interstitial covers the picker rather than the screen it replaces.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0), engine::CallFunc::create([this] { fn_showKidozAd(); })}));

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    W = visible.width;
    H = visible.height;
    Analytics::logScreen(kScreenName);

    const bool fromMainMenu = GameApplication::getDelegate()->pickerMusicOn == 0;
    playMusic();
    SceneKit::loadSheets({{"mainMenu/taxi.plist", "mainMenu/taxi.png"},
                          {"mainMenu/smoke.plist", "mainMenu/smoke.png"},
                          {"common/lightning_1.plist", "common/lightning_1.png"},
                          {"common/lightning_2.plist", "common/lightning_2.png"}});

    buildScenery();
    buildMenus();
    buildTaxi();
    fn_hidel1();
    fn_hidel2();

    arriveTaxi(fromMainMenu);
    // Unlike the main menu, the picker passes no back-key step of its own.
    SceneKit::addKeyListener(*this, nullptr);
    return true;
}

// A flag other than 0 means the picker has been entered since the last departure from the main
// menu: the music is then not restarted, only set to full volume.
void SelectionScene::playMusic() {
    if (GameApplication::getDelegate()->pickerMusicOn != 0)
        engine::Director::getInstance()->audio().setBackgroundMusicVolume(1.0f);
    else
        SceneKit::restartMusic(kMusic);
}

void SelectionScene::buildScenery() {
    // From back to front: background 1, door 2, foreground 3, pressed signs 4, games menu and taxi
    // 5, smoke 6. The door lies behind the foreground, so it slides up behind that picture.
    background_ = add(engine::Sprite::create(kBackground), 1);
    background_->setName("background");
    background_->setPosition(W / 2, H / 2);
    foreground_ = add(engine::Sprite::create(kForeground), 3);
    foreground_->setName("foreground");
    foreground_->setPosition(W / 2, H / 2);
    lightning1_.build(*this, LightningCycle::kFirst, W, H);
    lightning2_.build(*this, LightningCycle::kSecond, W, H);
}

void SelectionScene::buildMenus() {
    const engine::Size B = background_->getBoundingBox().size;
    auto at = [&](Offset o) { return engine::Vec2{W / 2 + o.x * B.width, H / 2 + o.y * B.height}; };

    backButton_ = SceneKit::addBackButton(*this, 10, [this] { bn_back_tapped(); });
    // The cast relies on addBackButton having put the button straight into a menu.
    backMenu_ = static_cast<engine::Menu*>(backButton_->getParent());

    auto door = engine::MenuItemImage::create(kDoorPicture, kDoorPicture,
                                              [this](engine::Node*) { bn_door_tapped(); });
    door->setName("door");
    door->setPosition(at(kDoorOffset));
    doorButton_ = door.get();
    doorMenu_ = add(engine::Menu::create({door}), 2);
    doorMenu_->setName("door_menu");
    doorMenu_->setPosition(0, 0);
    SceneKit::keepOnScreen({doorButton_}, {W, H});

    gamesMenu_ = add(engine::Menu::create(), 5);
    gamesMenu_->setName("games_menu");
    gamesMenu_->setPosition(0, 0);
    const engine::Settings& settings = engine::Director::getInstance()->settings();
    for (int i = 0; i < 7; ++i) {
        // Skipping leaves gameButtons_[i] unset, which openGame checks. The other games keep their
        // own index and place, so hiding one leaves a gap and does not shift the rest.
        if (settings.isGameHidden(i + 1)) continue;
        const GameButton& game = kGames[i];
        const std::string number = std::to_string(i + 1);
        // The handler is copied into the callback because i is gone by the time of a tap.
        auto button = engine::MenuItemImage::create(
            game.normal, game.pressed,
            [this, handler = kGameHandlers[i]](engine::Node*) { (this->*handler)(); });
        button->setName("game_" + number);
        button->setPosition(at(game.offset));
        gameButtons_[i] = gamesMenu_->addItem(button);

        // Sits one layer below the button at the same place, ready to show when openGame hides the
        // button.
        pressedPictures_[i] = add(engine::Sprite::create(game.pressed), 4);
        pressedPictures_[i]->setName("pressed_" + number);
        pressedPictures_[i]->setPosition(button->getPosition());
    }
}

// Added after the games menu, so the taxi draws above the signs of its own z-order.
void SelectionScene::buildTaxi() {
    const engine::Size B = background_->getBoundingBox().size;
    taxi_ = add(engine::Sprite::createWithFrameName("taxi_1.png"), 5);
    taxi_->setName("taxi");
    taxi_->setScale(kTaxiScale);
    const float taxiW = taxi_->getContentSize().width;
    // The centre starts half a width left of the screen, so nothing of the taxi shows yet: a width
    // of 400 puts it at -200.
    taxi_->setPosition(-taxiW / 2, H / 2 - 0.29f * B.height);
    smoke_ = add(engine::Sprite::createWithFrameName("smoke_1.png"), 6);
    smoke_->setName("smoke");
    smoke_->setScale(kTaxiScale);
    smoke_->setPosition(-taxiW / 2 - 0.11f * B.height, H / 2 - 0.4f * B.height);
}

// Both forms end with the taxi at x = W/2 + taxi w/2 − 0.2 · smoke w.
void SelectionScene::arriveTaxi(bool fromMainMenu) {
    const float shift = 0.2f * smoke_->getContentSize().width;
    // With W = 1920, a taxi 400 wide and smoke 200 wide, shift is 40, the taxi starts at -200 - 40
    // = -240, drives 960 + 400 = 1360 and stops at 1120, which is 960 + 200 - 40.
    const engine::Vec2 drive{W / 2 + taxi_->getContentSize().width, 0};
    if (!fromMainMenu) {
        // Start and drive are added up in one step, so the taxi stands where the drive would have
        // ended, without frames or smoke.
        taxi_->setPositionX(taxi_->getPositionX() - shift + drive.x);
        smoke_->setVisible(false);
        return;
    }
    // Later visits now find the taxi parked, until the main menu's play button sets the flag back
    // to 0.
    GameApplication::getDelegate()->pickerMusicOn = 1;
    taxi_->setPositionX(taxi_->getPositionX() - shift);
    smoke_->setPositionX(smoke_->getPositionX() - shift);
    engine::SpriteFrameCache& frames = engine::Director::getInstance()->frameCache();
    const float delay = kFrameDelay * SceneKit::calmSlowing();
    taxi_->runAction(engine::RepeatForever::create(
        engine::Animate::create({frames.sequence("taxi_%d.png", 1, 13), delay, 1})));
    smoke_->runAction(engine::RepeatForever::create(
        engine::Animate::create({frames.sequence("smoke_%d.png", 1, 10), delay, 1})));
    // The move runs beside the looping frames. Taxi and smoke get the same distance and time, so
    // they keep their spacing.
    taxi_->runAction(engine::MoveBy::create(kTaxiDriveSeconds, drive));
    smoke_->runAction(
        engine::Sequence::create({engine::MoveBy::create(kTaxiDriveSeconds, drive),
                                  engine::CallFunc::create([this] { fn_stopTaxi(); })}));
}

// Reached through the zero-delay sequence in init, not called by init itself.
void SelectionScene::fn_showKidozAd() {
    AdPacing::setUp(AdPacing::kPicker);
}

// Runs at the end of the smoke's drive. RepeatForever does not end by itself, so without this the
// frames would go on looping on a parked taxi.
void SelectionScene::fn_stopTaxi() {
    taxi_->stopAllActions();
    smoke_->stopAllActions();
    smoke_->setVisible(false);
}

// pickerMusicOn is left alone here; the next tap on the main menu's play button clears it and so
// brings back the drive-in.
void SelectionScene::bn_back_tapped() {
    SceneKit::quiet(*this);
    SceneKit::fadeTo(Screens::mainMenu(), kFadeSeconds);
    SceneKit::playEffect(SceneKit::kButtonSound);
}

void SelectionScene::bn_door_tapped() {
    Analytics::logEvent(kScreenName, "DOOR tapped", "", 0);
    SceneKit::playEffect(kDoorSound);
    // The back button stays: a child may change their mind while the door opens.
    gamesMenu_->setEnabled(false);
    // With this menu and the games menu off, neither a second tap on the door nor a sign can start
    // another change of screen during the slide.
    doorMenu_->setEnabled(false);
    // A rise of the door's own height brings its lower edge to where its upper edge was.
    const engine::Vec2 up{0, doorButton_->getContentSize().height};
    doorButton_->runAction(
        engine::Sequence::create({engine::MoveBy::create(kDoorSlideSeconds, up),
                                  engine::CallFunc::create([this] { fn_door(); })}));
}

// Follows the slide in the same sequence, so the fade begins only when the door is fully up.
void SelectionScene::fn_door() {
    SceneKit::fadeTo(Screens::door(), kFadeSeconds);
}

// These handlers take no argument, as the table kGameHandlers requires, so each one supplies its
// game number itself.
void SelectionScene::bn_game1_tapped() {
    openGame(1);
}
void SelectionScene::bn_game2_tapped() {
    openGame(2);
}
void SelectionScene::bn_game3_tapped() {
    openGame(3);
}
void SelectionScene::bn_game4_tapped() {
    openGame(4);
}
void SelectionScene::bn_game5_tapped() {
    openGame(5);
}
void SelectionScene::bn_game6_tapped() {
    openGame(6);
}
void SelectionScene::bn_game7_tapped() {
    openGame(7);
}

// game counts from 1 to 7, while the arrays count from 0, hence game - 1 throughout.
void SelectionScene::openGame(int game) {
    if (!gameButtons_[game - 1]) return;  // a hidden game has no button
    const GameButton& row = kGames[game - 1];
    Analytics::logEvent(kScreenName, row.action, "", 0);
    SceneKit::playEffect(SceneKit::kButtonSound);

    // Comes before row.target() makes the screen, so the new values are in place for its set-up.
    prepareVisit(game);
    // The pressed sign underneath shows through until the fade ends.
    gameButtons_[game - 1]->setVisible(false);
    SceneKit::fadeTo(row.target(), kFadeSeconds);
}

// Hands out the factory alone: it writes no counters, logs nothing and does not look at whether
// the game is hidden.
Screens::Factory SelectionScene::screenOf(int game) {
    return kGames[game - 1].target;
}

void SelectionScene::prepareVisit(int game) {
    GameApplication* app = GameApplication::getDelegate();
    // A case that breaks goes on to clear both counters below, and one that returns skips that. So
    // game 2 changes nothing, game 3 clears levelCounter but keeps stageCounter, and the other
    // five start with both at 0.
    switch (kGames[game - 1].writes) {
        case VisitWrites::Nothing:
            return;
        case VisitWrites::LevelCounterOnly:
            app->levelCounter = 0;
            return;
        case VisitWrites::BothCounters:
            break;
        case VisitWrites::Permutation:
            // The picks are drawn afresh for each visit; the cases that draw none leave the
            // previous picks standing.
            app->stagePicks = drawPermutation();
            break;
        case VisitWrites::Alternation:
            app->stagePicks = drawAlternation();
            break;
    }
    app->stageCounter = 0;
    app->levelCounter = 0;
}

}  // namespace gloomberry

/*
 * Builds the title screen, sends its taxi off when play is tapped and moves on to the picker once
 * that drive is over. init reads the visible size into W and H before any builder places a node
 * from them, and the scenery comes first because the play button is placed by the height of
 * background_. Touches on the two corner controls only open lock_; it calls back into quit when
 * the question asked for leaving is answered correctly. Outside kiosk mode the back key reaches
 * quit directly.
 */
#include "menus/MainMenuScene.h"

#include <array>
#include <initializer_list>

#include "engine/Action.h"
#include "engine/Animate.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "kit/AdPacing.h"
#include "kit/Analytics.h"
#include "kit/GameApplication.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"

namespace gloomberry {
namespace {

// --- the menu -------------------------------------------------------------------

constexpr const char* kScreenName = "SCREEN: MAIN MENU";
constexpr const char* kCategory = "MAIN MENU";
constexpr const char* kMusic = "audio/bg_1.mp3";

// A still picture centred on the screen.
struct Still {
    const char* picture;
    const char* name;
    // Drawing order on this layer: the scenery, taxi and smoke take 1 to 6, the play button and
    // corner controls 10 and 11, and the parent lock 12, so an open lock lies over them.
    int z;
};
constexpr Still kBackground{"mainMenu/bg_1.png", "bg_1", 1};
constexpr Still kForeground{"mainMenu/bg_4.png", "bg_4", 4};

// An endless strip of two copies of one picture, moving left by one picture
// width every stepSeconds.
struct Strip {
    const char* picture;
    const char* names[2];
    int z;
    // addStrip multiplies this by SceneKit::calmSlowing(). With 20 against 4, the rear strip takes
    // five times as long for one picture width as the front one.
    double stepSeconds;
};
constexpr Strip kStrips[] = {
    {"mainMenu/bg_2.png", {"layer_a_1", "layer_a_2"}, 2, 20},
    {"mainMenu/bg_3.png", {"layer_b_1", "layer_b_2"}, 3, 4},
};

// A sheet animation looping forever at (W/2 + dx·B, H/2 + dy·B).
struct Looping {
    const char* firstFrame;
    const char* framePattern;
    int frameCount;
    const char* name;
    int z;
    // Both are multiples of the background's height, x included. With B = 1000 the smoke stands
    // 160 left of and 370 below the centre of the screen.
    float dx, dy;
};
constexpr Looping kTaxi{"taxi_1.png", "taxi_%d.png", 13, "taxi", 5, 0, -0.2f};
constexpr Looping kSmoke{"smoke_1.png", "smoke_%d.png", 10, "smoke", 6, -0.16f, -0.37f};
// Before any slowing, the taxi's 13 frames take 0.78 s a round and the smoke's 10 take 0.6 s.
constexpr double kFrameSeconds = 0.06;

constexpr const char* kPlayPicture = "mainMenu/bn_play.png";
constexpr float kPlayDx = -0.01f, kPlayDy = -0.23f;  // times B
constexpr int kPlayMenuZ = 10;

// The controls' fade takes half of this, so they are gone before the taxi has left and
// fn_nextScreen runs.
constexpr double kDepartSeconds = 1.0;
constexpr double kControlsFadeSeconds = 0.5;
constexpr float kPickerFadeSeconds = 0.5f;

// --- the grown-ups' controls -------------------------------------------------------

constexpr const char* kShowcasePattern = "mainMenu/appShowcase/appShowcase_%d.png";
constexpr int kShowcaseCount = 10;
// One above the holder button, which sits at the same centre under the picture and takes the touch
// for it.
constexpr int kShowcaseZ = 11;
// Numbers with no showcase picture; they show the first one instead.
constexpr int kNoShowcase[] = {4, 7, 9};
constexpr const char* kHolderPicture = "mainMenu/holder.png";
constexpr const char* kInfoPicture = "mainMenu/bn_info.png";
constexpr int kControlsZ = 10;

std::array<engine::Sprite*, 2> addStrip(engine::Layer& layer, const Strip& strip, float W,
                                        float H) {
    std::array<engine::Sprite*, 2> tiles{};
    for (int i = 0; i < 2; ++i) {
        auto tile = engine::Sprite::create(strip.picture);
        tile->setName(strip.names[i]);
        tiles[i] = layer.add(tile, strip.z);
    }
    // Tile 1 crosses the screen, jumps behind tile 2 and comes back to the
    // centre; tile 2 makes one long pass. Each jump happens when the tile is
    // one width left of the centre, where the other tile covers the screen,
    // so the strip never shows a gap.
    const float w = tiles[0]->getContentSize().width;
    // T is the time for one width. With w = 2000 and the centre at 960, tile 1 goes from 960 to
    // -1040, jumps to 2960 and is back at 960 after 2T; tile 2 goes from 2960 to -1040 in 2T and
    // jumps back to 2960. Both loops last 2T and add up to no movement, so the tiles stay one
    // width apart however long the menu is open.
    const double T = strip.stepSeconds * SceneKit::calmSlowing();
    tiles[0]->setPosition(W / 2, H / 2);
    tiles[1]->setPosition(tiles[0]->getPositionX() + w, H / 2);
    tiles[0]->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(T, {-w, 0}), engine::MoveBy::create(0, {2 * w, 0}),
         engine::MoveBy::create(T, {-w, 0})})));
    tiles[1]->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(2 * T, {-2 * w, 0}), engine::MoveBy::create(0, {2 * w, 0})})));
    return tiles;
}

// The draw runs from 1 to kShowcaseCount, and a number listed in kNoShowcase becomes 1. So 7 gives
// 1 while 8 stays 8, and four of the ten numbers (1, 4, 7 and 9) lead to the first picture.
int drawShowcaseNumber() {
    const int n = SceneKit::drawModulo(kShowcaseCount);
    for (int none : kNoShowcase)
        if (n == none) return 1;
    return n;
}

}  // namespace

// --- set-up ---------------------------------------------------------------------------

engine::Ptr<engine::Scene> MainMenuScene::createScene() {
    return engine::Scene::createFor<MainMenuScene>();
}

bool MainMenuScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    W = visible.width;
    H = visible.height;
    Analytics::logScreen(kScreenName);
    AdPacing::setUp(AdPacing::kMainMenu);
    SceneKit::restartMusic(kMusic);
    // The sheets come before the scenery: the taxi and smoke are created by frame name and take
    // their sequences from the frame cache.
    SceneKit::loadSheets({{"mainMenu/taxi.plist", "mainMenu/taxi.png"},
                          {"mainMenu/smoke.plist", "mainMenu/smoke.png"},
                          {"common/lightning_1.plist", "common/lightning_1.png"},
                          {"common/lightning_2.plist", "common/lightning_2.png"}});
    buildScenery();
    buildPlayButton();
    buildKeyListener();
    buildParentsControls();
    // The callback serves Requester::Quit, the only requester used on this menu whose right answer
    // opens no page.
    lock_.build(*this, {W, H}, [this] { quit(); });
    return true;
}

void MainMenuScene::buildScenery() {
    auto still = [this](const Still& s) {
        auto sprite = engine::Sprite::create(s.picture);
        sprite->setName(s.name);
        sprite->setPosition(W / 2, H / 2);
        return add(sprite, s.z);
    };
    background_ = still(kBackground);
    // Measuring by the background instead of the screen keeps the taxi and smoke at the same spot
    // of the picture on every screen size.
    const float B = background_->getBoundingBox().size.height;

    layerA_ = addStrip(*this, kStrips[0], W, H);
    layerB_ = addStrip(*this, kStrips[1], W, H);
    foreground_ = still(kForeground);

    lightning1_.build(*this, LightningCycle::kFirst, W, H);
    lightning2_.build(*this, LightningCycle::kSecond, W, H);

    auto looping = [this, B](const Looping& l) {
        auto sprite = engine::Sprite::createWithFrameName(l.firstFrame);
        sprite->setName(l.name);
        sprite->setPosition(W / 2 + l.dx * B, H / 2 + l.dy * B);
        const engine::Animation frames{
            engine::Director::getInstance()->frameCache().sequence(l.framePattern, 1, l.frameCount),
            kFrameSeconds * SceneKit::calmSlowing(), 1};
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
        return add(sprite, l.z);
    };
    taxi_ = looping(kTaxi);
    smoke_ = looping(kSmoke);

    // Hiding follows the build calls above, so the menu opens without a flash.
    fn_hidel1();
    fn_hidel2();
}

void MainMenuScene::buildPlayButton() {
    const float B = background_->getBoundingBox().size.height;
    // One picture serves both states, so the button looks the same while it is held.
    auto play = engine::MenuItemImage::create(kPlayPicture, kPlayPicture,
                                              [this](engine::Node*) { bn_play_tapped(); });
    play->setName("play");
    play->setPosition(W / 2 + kPlayDx * B, H / 2 + kPlayDy * B);
    auto menu = engine::Menu::create();
    menu->setName("play_menu");
    // With the menu at the origin, its item can be placed in screen coordinates.
    menu->setPosition(0, 0);
    play_ = menu->addItem(play);
    add(menu, kPlayMenuZ);
    SceneKit::keepOnScreen({play_}, {W, H});
}

// The back key goes through onBackKey, which looks at the kiosk setting first; the close request
// needs no such test and opens the lock at once.
void MainMenuScene::buildKeyListener() {
    // Kiosk mode hands the window's close request to this menu, which asks the lock.
    SceneKit::addKeyListener(
        *this, [this] { onBackKey(); }, [this] { lock_.open(ParentLock::Requester::Quit); });
}

void MainMenuScene::buildParentsControls() {
    auto showcase =
        engine::Sprite::create(SceneKit::nameOf(kShowcasePattern, drawShowcaseNumber()));
    showcase->setName("showcase");
    const engine::Size box = showcase->getBoundingBox().size;
    // Half its own size from the origin puts the picture's lower left corner into the screen's.
    showcase->setPosition(box.width / 2, box.height / 2);
    showcase_ = add(showcase, kShowcaseZ);

    auto holder = engine::Button::create(kHolderPicture, kHolderPicture);
    holder->setName("showcase_holder");
    holder->setPosition(showcase_->getPosition());
    // Began means the lock opens as the finger lands, not when it lifts.
    holder->addTouchEventListener([this](engine::Button*, engine::Button::TouchEvent e) {
        if (e == engine::Button::TouchEvent::Began) lock_.open(ParentLock::Requester::Showcase);
    });
    showcaseHolder_ = add(holder, kControlsZ);

    auto info = engine::Button::create(kInfoPicture, kInfoPicture);
    info->setName("info");
    const engine::Size size = info->getContentSize();
    info->setPosition(size.width / 2, H - size.height / 2);
    info->addTouchEventListener([this](engine::Button*, engine::Button::TouchEvent e) {
        if (e == engine::Button::TouchEvent::Began) lock_.open(ParentLock::Requester::Info);
    });
    info_ = add(info, kControlsZ);
}

// --- the menu's steps ----------------------------------------------------------------

void MainMenuScene::fn_hidel1() {
    lightning1_.hide();
}
void MainMenuScene::fn_showl1() {
    lightning1_.show();
}
void MainMenuScene::fn_hidel2() {
    lightning2_.hide();
}
void MainMenuScene::fn_showl2() {
    lightning2_.show();
}

// The fade and the two drives start together. Only the smoke's sequence carries the next step, so
// the screen changes once, after kDepartSeconds.
void MainMenuScene::bn_play_tapped() {
    Analytics::logEvent(kCategory, "PLAY BUTTON tapped", "", 0);
    SceneKit::playEffect(SceneKit::kButtonSound);
    lightning1_.sprite()->setVisible(false);
    lightning2_.sprite()->setVisible(false);
    play_->setVisible(false);
    for (engine::Node* n :
         std::initializer_list<engine::Node*>{foreground_, showcase_, showcaseHolder_, info_})
        n->runAction(engine::FadeOut::create(kControlsFadeSeconds));
    // Fading away, the grown-ups' controls no longer open the lock over the departing taxi.
    showcaseHolder_->setEnabled(false);
    info_->setEnabled(false);
    // The picker restarts its music and drives its taxi in.
    GameApplication::getDelegate()->pickerMusicOn = 0;
    // The taxi stands at W/2, so this distance brings its left edge exactly to the right edge of
    // the screen. With W = 1920 and a taxi 400 wide it moves 1160, from 960 to 2120, and its left
    // edge ends at 1920.
    const engine::Vec2 drive{W / 2 + taxi_->getContentSize().width / 2, 0};
    // The move runs beside the endless frame animation from buildScenery, so the taxi stays
    // animated as it leaves.
    taxi_->runAction(engine::MoveBy::create(kDepartSeconds, drive));
    smoke_->runAction(
        engine::Sequence::create({engine::MoveBy::create(kDepartSeconds, drive),
                                  engine::CallFunc::create([this] { fn_nextScreen(); })}));
}

// pickerMusicOn is already 0 by now, as it has to be when the picker's init reads it.
void MainMenuScene::fn_nextScreen() {
    SceneKit::fadeTo(Screens::picker(), kPickerFadeSeconds);
}

void MainMenuScene::onBackKey() {
    engine::Director* director = engine::Director::getInstance();
    // In kiosk mode a child's back key does not end the app: a grown-up answers the lock.
    if (director->settings().kiosk) {
        lock_.open(ParentLock::Requester::Quit);
        return;
    }
    // Outside kiosk mode no question is asked, even if the lock is open.
    quit();
}

void MainMenuScene::quit() {
    engine::Director* director = engine::Director::getInstance();
    // Pausing this layer's listeners first keeps a second press of the back key from starting the
    // quit again.
    director->eventDispatcher().pauseListenersFor(this);
    SceneKit::playEffect(SceneKit::kButtonSound);
    director->end();
}

}  // namespace gloomberry

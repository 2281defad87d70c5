#include "menus/MainMenuScene.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <vector>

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
#include "kit/Language.h"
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
    float dx, dy;
};
constexpr Looping kTaxi{"taxi_1.png", "taxi_%d.png", 13, "taxi", 5, 0, -0.2f};
constexpr Looping kSmoke{"smoke_1.png", "smoke_%d.png", 10, "smoke", 6, -0.16f, -0.37f};
constexpr double kFrameSeconds = 0.06;

constexpr const char* kPlayPicture = "mainMenu/bn_play.png";
constexpr float kPlayDx = -0.01f, kPlayDy = -0.23f;  // times B
constexpr int kPlayMenuZ = 10;

constexpr double kDepartSeconds = 1.0;
constexpr double kControlsFadeSeconds = 0.5;
constexpr float kPickerFadeSeconds = 0.5f;

// --- the grown-ups' controls -------------------------------------------------------

constexpr const char* kShowcasePattern = "mainMenu/appShowcase/appShowcase_%d.png";
constexpr int kShowcaseCount = 10;
constexpr int kShowcaseZ = 11;
// Numbers with no showcase picture; they show the first one instead.
constexpr int kNoShowcase[] = {4, 7, 9};
constexpr const char* kHolderPicture = "mainMenu/holder.png";
constexpr const char* kInfoPicture = "mainMenu/bn_info.png";
constexpr int kControlsZ = 10;
constexpr const char* kBellPattern = "audio/sfx_bells%d.mp3";

// --- the parent lock -----------------------------------------------------------------

constexpr int kLockZ = 12;
// 3: kiosk mode's quit (the back key or the window's close request on this menu).
constexpr int kFromShowcase = 1, kFromInfo = 2, kForQuit = 3;

constexpr const char* kDimPicture = "0_childLock/base/bg_black.png";
constexpr float kDimScale = 2.0f;
constexpr const char* kPanelPicture = "0_childLock/base/base_blue.png";
constexpr const char* kCloseNormal = "0_childLock/bn_close/bn_close_0.png";
constexpr const char* kClosePressed = "0_childLock/bn_close/bn_close_1.png";
constexpr const char* kDigitNormal = "0_childLock/bn_blue/bn_blue_%d_0.png";
constexpr const char* kDigitPressed = "0_childLock/bn_blue/bn_blue_%d_1.png";
constexpr const char* kAnswerBoxPicture = "0_childLock/bn_blue/bn_blue_0.png";

// Keypad grid in digit-button sizes from the screen centre: columns at
// −1.3, 0, +1.3 widths; rows at −0.2 and −1.5 heights, the third 1.3 heights
// below the second.
constexpr float kColumns[] = {-1.3f, 0.0f, 1.3f};
constexpr float kRows[] = {-0.2f, -1.5f, -1.5f - 1.3f};
constexpr float kAnswerRow = 0.9f;

constexpr const char* kLockFont = "fonts/MYRIADPRO-BOLD.ttf";
constexpr engine::Color3B kLockTextColour{102, 102, 102};
constexpr float kQuestionSize = 55, kAnswerSize = 80;  // at a visible width of 1920
constexpr float kReferenceWidth = 1920;
constexpr float kQuestionHeight = 0.74f;  // of the panel
constexpr const char* kQuestionStart = Language::N_("ONE, TWO, THREE");
constexpr const char* kWordSeparator = ", ";

// The digits as the lock writes them, in the game's language.
constexpr const char* kDigitWords[] = {
    Language::N_("one"),   Language::N_("two"),   Language::N_("three"),
    Language::N_("four"),  Language::N_("five"),  Language::N_("six"),
    Language::N_("seven"), Language::N_("eight"), Language::N_("nine")};

constexpr double kCheckDelay = 0.2;
constexpr int kCheckTag = 1;             // the delayed check, run on the layer
constexpr float kShakeFraction = 0.05f;  // of the panel's width
constexpr double kShakeStepSeconds = 0.05;

// By the lock requester: 1 the showcase, 2 the info button, 3 kiosk mode's
// quit (no page: the app ends).
struct RightAnswer {
    const char* label;
    engine::Ptr<engine::Scene> (*open)();
};
constexpr RightAnswer kRightAnswers[] = {
    {"correct input for MORE", &Screens::catalogue},
    {"correct input for INFO", &Screens::focusAreas},
    {"correct input for QUIT", nullptr},
};
constexpr float kParentsFadeSeconds = 1.0f;
constexpr const char* kParentsMusic = "audio/bg_instru_4.mp3";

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

int drawShowcaseNumber() {
    const int n = SceneKit::drawModulo(kShowcaseCount);
    for (int none : kNoShowcase)
        if (n == none) return 1;
    return n;
}

void ringBell() {
    SceneKit::playEffect(SceneKit::nameOf(kBellPattern, SceneKit::drawMasked(2)).c_str());
}

}  // namespace

// --- set-up ---------------------------------------------------------------------------

engine::Ptr<engine::Scene> MainMenuScene::createScene() {
    auto layer = std::make_shared<MainMenuScene>();
    if (!layer->init()) return nullptr;
    return engine::Scene::createWith(layer);
}

bool MainMenuScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    W = visible.width;
    H = visible.height;
    Analytics::logScreen(kScreenName);
    AdPacing::setUp("MainMenuScene");
    SceneKit::restartMusic(kMusic);
    SceneKit::loadSheets({{"mainMenu/taxi.plist", "mainMenu/taxi.png"},
                          {"mainMenu/smoke.plist", "mainMenu/smoke.png"},
                          {"common/lightning_1.plist", "common/lightning_1.png"},
                          {"common/lightning_2.plist", "common/lightning_2.png"}});
    buildScenery();
    buildPlayButton();
    buildKeyListener();
    buildParentsControls();
    buildLock();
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

    fn_hidel1();
    fn_hidel2();
}

void MainMenuScene::buildPlayButton() {
    const float B = background_->getBoundingBox().size.height;
    auto play = engine::MenuItemImage::create(kPlayPicture, kPlayPicture,
                                              [this](engine::Node*) { bn_play_tapped(); });
    play->setName("play");
    play->setPosition(W / 2 + kPlayDx * B, H / 2 + kPlayDy * B);
    auto menu = engine::Menu::create();
    menu->setName("play_menu");
    menu->setPosition(0, 0);
    play_ = menu->addItem(play);
    add(menu, kPlayMenuZ);
    SceneKit::keepOnScreen({play_}, {W, H});
}

void MainMenuScene::buildKeyListener() {
    // Kiosk mode hands the window's close request to this menu, which asks the lock.
    SceneKit::addKeyListener(
        *this, [this] { onBackKey(); }, [this] { openLock(kForQuit); });
}

void MainMenuScene::buildParentsControls() {
    auto showcase =
        engine::Sprite::create(SceneKit::nameOf(kShowcasePattern, drawShowcaseNumber()));
    showcase->setName("showcase");
    const engine::Size box = showcase->getBoundingBox().size;
    showcase->setPosition(box.width / 2, box.height / 2);
    showcase_ = add(showcase, kShowcaseZ);

    auto holder = engine::Button::create(kHolderPicture, kHolderPicture);
    holder->setName("showcase_holder");
    holder->setPosition(showcase_->getPosition());
    holder->addTouchEventListener([this](engine::Button*, engine::Button::TouchEvent e) {
        if (e == engine::Button::TouchEvent::Began) openLock(kFromShowcase);
    });
    showcaseHolder_ = add(holder, kControlsZ);

    auto info = engine::Button::create(kInfoPicture, kInfoPicture);
    info->setName("info");
    const engine::Size size = info->getContentSize();
    info->setPosition(size.width / 2, H - size.height / 2);
    info->addTouchEventListener([this](engine::Button*, engine::Button::TouchEvent e) {
        if (e == engine::Button::TouchEvent::Began) openLock(kFromInfo);
    });
    info_ = add(info, kControlsZ);
}

// The lock's nodes in the order they join the menu: later ones are drawn
// above and hit first, so the panel shields the dim background beneath it.
void MainMenuScene::buildLock() {
    auto menu = engine::Menu::create();
    menu->setName("lock");
    menu->setPosition(0, 0);
    menu->setVisible(false);
    lockMenu_ = add(menu, kLockZ);

    auto dim = engine::MenuItemImage::create(kDimPicture, kDimPicture,
                                             [this](engine::Node*) { bn_close_tapped(); });
    dim->setName("lock_dim");
    dim->setPosition(W / 2, H / 2);
    dim->setScale(kDimScale);
    dimBackground_ = lockMenu_->addItem(dim);

    auto panel = engine::MenuItemImage::create(kPanelPicture, kPanelPicture,
                                               [this](engine::Node*) { bn_base_tapped(); });
    panel->setName("lock_panel");
    panel->setPosition(W / 2, H / 2);
    panel_ = lockMenu_->addItem(panel);
    const engine::Size p = panel_->getContentSize();

    auto close = engine::MenuItemImage::create(kCloseNormal, kClosePressed,
                                               [this](engine::Node*) { bn_close_tapped(); });
    close->setName("lock_close");
    const engine::Size c = close->getContentSize();
    close->setPosition(W / 2 + p.width / 2 - 0.12f * c.width,
                       H / 2 + p.height / 2 - c.height / 7.5f);
    closeButton_ = lockMenu_->addItem(close);

    buildKeypad();
    buildLockLabels();
    keepLockOnScreen();
}

// On a short screen the keypad (with the panel behind it) moves up or down
// until it is wholly on screen, and the close button into the screen's corner.
void MainMenuScene::keepLockOnScreen() {
    std::vector<engine::Node*> keypad(digitButtons_.begin(), digitButtons_.end());
    keypad.insert(keypad.end(), answerBoxes_.begin(), answerBoxes_.end());
    SceneKit::keepGroupOnScreen(keypad, {W, H}, {panel_, closeButton_});
    SceneKit::keepOnScreen({closeButton_}, {W, H});
}

void MainMenuScene::buildKeypad() {
    for (int digit = 1; digit <= 9; ++digit) {
        auto button = engine::MenuItemImage::create(
            SceneKit::nameOf(kDigitNormal, digit), SceneKit::nameOf(kDigitPressed, digit),
            [this](engine::Node* sender) { bn_x_tapped(sender); });
        button->setName(SceneKit::nameOf("digit_%d", digit));
        button->setTag(digit);
        digitButtons_[digit - 1] = lockMenu_->addItem(button);
    }
    const engine::Size b = digitButtons_[0]->getContentSize();
    for (int i = 0; i < 9; ++i)
        digitButtons_[i]->setPosition(W / 2 + kColumns[i % 3] * b.width,
                                      H / 2 + kRows[i / 3] * b.height);

    for (int k = 0; k < 3; ++k) {
        auto box = engine::MenuItemImage::create(kAnswerBoxPicture, kAnswerBoxPicture, nullptr);
        box->setName(SceneKit::nameOf("answer_box_%d", k + 1));
        box->setPosition(W / 2 + kColumns[k] * b.width, H / 2 + kAnswerRow * b.height);
        box->setEnabled(false);
        answerBoxes_[k] = lockMenu_->addItem(box);
    }
}

void MainMenuScene::buildLockLabels() {
    const float scale = W / kReferenceWidth;
    auto question =
        engine::Label::createWithTTF(Language::tr(kQuestionStart), kLockFont, kQuestionSize * scale,
                                     {}, engine::TextHAlign::Center);
    question->setName("lock_question");
    question->setColor(kLockTextColour);
    const engine::Size p = panel_->getContentSize();
    question->setPosition(p.width / 2, kQuestionHeight * p.height);
    questionLabel_ = panel_->add(question);

    for (int k = 0; k < 3; ++k) {
        const engine::Size box = answerBoxes_[k]->getContentSize();
        auto answer = engine::Label::createWithTTF("0", kLockFont, kAnswerSize * scale,
                                                   {box.width, 0}, engine::TextHAlign::Center);
        answer->setName(SceneKit::nameOf("answer_%d", k + 1));
        answer->setColor(kLockTextColour);
        answer->setPosition(box.width / 2, box.height / 2);
        answerLabels_[k] = answerBoxes_[k]->add(answer);
    }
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
    const engine::Vec2 drive{W / 2 + taxi_->getContentSize().width / 2, 0};
    taxi_->runAction(engine::MoveBy::create(kDepartSeconds, drive));
    smoke_->runAction(
        engine::Sequence::create({engine::MoveBy::create(kDepartSeconds, drive),
                                  engine::CallFunc::create([this] { fn_nextScreen(); })}));
}

void MainMenuScene::fn_nextScreen() {
    SceneKit::fadeTo(Screens::picker(), kPickerFadeSeconds);
}

void MainMenuScene::onBackKey() {
    engine::Director* director = engine::Director::getInstance();
    // In kiosk mode a child's back key does not end the app: a grown-up answers the lock.
    if (director->settings().kiosk) {
        openLock(kForQuit);
        return;
    }
    quit();
}

void MainMenuScene::quit() {
    engine::Director* director = engine::Director::getInstance();
    director->eventDispatcher().pauseListenersFor(this);
    SceneKit::playEffect(SceneKit::kButtonSound);
    director->end();
}

// --- the parent lock ------------------------------------------------------------------

void MainMenuScene::openLock(int requester) {
    ringBell();
    lockRequester_ = requester;
    if (requester == kFromInfo)
        bn_more_tapped();
    else
        fn_showLockScreen();
}

void MainMenuScene::bn_more_tapped() {
    ringBell();
    fn_showLockScreen();
}

void MainMenuScene::fn_showLockScreen() {
    cancelLockSteps();
    lockMenu_->setVisible(true);
    entryCount_ = 0;
    for (int i = 0; i < 3; ++i) {
        int digit = 0;
        do digit = SceneKit::drawModulo(9);
        while ((i > 0 && digit == askedDigits_[0]) || (i > 1 && digit == askedDigits_[1]));
        askedDigits_[i] = digit;
        digitWords_[i] = Language::tr(kDigitWords[digit - 1]);
    }
    for (engine::Label* answer : answerLabels_) answer->setString("");
    questionLabel_->setString(digitWords_[0] + kWordSeparator + digitWords_[1] + kWordSeparator +
                              digitWords_[2]);
}

void MainMenuScene::bn_x_tapped(engine::Node* sender) {
    ++entryCount_;
    if (entryCount_ > 3) return;
    const int digit = sender->getTag();
    enteredDigits_[entryCount_ - 1] = digit;
    answerLabels_[entryCount_ - 1]->setString(SceneKit::nameOf("%d", digit));
    if (entryCount_ == 3) {
        auto check =
            engine::Sequence::create({engine::DelayTime::create(kCheckDelay),
                                      engine::CallFunc::create([this] { fn_checkInput(); })});
        check->setTag(kCheckTag);
        runAction(std::move(check));
    }
}

void MainMenuScene::fn_checkInput() {
    if (enteredDigits_ == askedDigits_) {
        fn_hideLockScreen();
        const RightAnswer& right = kRightAnswers[lockRequester_ - 1];
        Analytics::logEvent(kCategory, "parent lock check", right.label, 0);
        if (!right.open) {
            quit();
            return;
        }
        SceneKit::fadeTo(right.open(), kParentsFadeSeconds);
        SceneKit::restartMusic(kParentsMusic);
        return;
    }
    Analytics::logEvent(kCategory, "parent lock check", "INCORRECT INPUT", 0);
    // Right, back, left, back: the menu ends where it started. Calm mode
    // keeps the pause and leaves out the moves.
    const float d = SceneKit::calm() ? 0 : kShakeFraction * panel_->getBoundingBox().size.width;
    lockMenu_->runAction(
        engine::Sequence::create({engine::MoveBy::create(kShakeStepSeconds, {d, 0}),
                                  engine::MoveBy::create(kShakeStepSeconds, {-d, 0}),
                                  engine::MoveBy::create(kShakeStepSeconds, {-d, 0}),
                                  engine::MoveBy::create(kShakeStepSeconds, {d, 0}),
                                  engine::CallFunc::create([this] { fn_hideLockScreen(); })}));
}

void MainMenuScene::fn_hideLockScreen() {
    lockMenu_->setVisible(false);
}

void MainMenuScene::bn_close_tapped() {
    Analytics::logEvent(kCategory, "PARENT LOCK CLOSE tapped", "", 0);
    cancelLockSteps();
    fn_hideLockScreen();
}

// A closed lock keeps no pending step: a check still waiting would open a page
// (or shake) after the parent closed it, and a shake would close the next question.
void MainMenuScene::cancelLockSteps() {
    stopActionByTag(kCheckTag);
    lockMenu_->stopAllActions();
    lockMenu_->setPosition(0, 0);
}

// Taps on the panel stop here so that they do not close the lock.
void MainMenuScene::bn_base_tapped() {}

}  // namespace gloomberry

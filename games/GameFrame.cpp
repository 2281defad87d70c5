#include "games/GameFrame.h"

#include <algorithm>
#include <iterator>

#include "app/AdPacing.h"
#include "app/Analytics.h"
#include "app/GameApplication.h"
#include "app/SceneKit.h"
#include "engine/Action.h"
#include "engine/Animate.h"
#include "engine/Director.h"
#include "games/DoorScene.h"
#include "games/Game01Scene.h"
#include "games/Game02Scene.h"
#include "games/Game03Scene.h"
#include "games/Game04Scene.h"
#include "games/Game05Scene.h"
#include "games/Game06Scene.h"
#include "games/Game07Scene.h"
#include "menus/Game02SelectionScene.h"
#include "menus/SelectionScene.h"

namespace gloomberry {
namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;

constexpr float kNoStage = -1;
constexpr float kFrameDelay = 0.06f;
constexpr float kQuestionDelay = 1.0f;
constexpr float kRewardFadeIn = 1.0f;
constexpr float kSceneFormFirstDelay = 1.0f;
constexpr float kSceneFormLastDelay = 3.0f;
constexpr float kLeaveFade = 1.0f;
constexpr float kGameMusicVolume = 0.5f;
constexpr int kLastLevel = 3;
constexpr const char* kSmokeScreen = "common/smokeScreen.png";
constexpr const char* kCloud = "common/cloud_0.png";
constexpr const char* kPraise = "audio/qn_7_2.mp3";
constexpr const char* kPageTurn = "audio/pageTurn.mp3";

// The scene form's usual pair and where it stands, in backdrop box widths and heights.
constexpr const char* kRufoSheet = "game_1/1_rufo.plist";
constexpr const char* kRufoPicture = "game_1/1_rufo.png";
constexpr const char* kRufoFrames = "1_rufo_%d.png";
constexpr int kRufoFrameCount = 15;
constexpr const char* kWendleSheet = "door/wendle.plist";
constexpr const char* kWendlePicture = "door/wendle.png";
constexpr const char* kWendleFrames = "wendle_%d.png";
constexpr int kWendleFrameCount = 22;
constexpr engine::Vec2 kRufoAt{0.082f, 0.004f};
constexpr engine::Vec2 kWendleAt{-0.048f, 0.01f};

using T = FrameTouch;
using E = FrameEnding;
using X = FrameExit;

// The frame values by game. The ad call at entry is the scene's row of
// AdPacing's table (the door has none there, so it makes no ad call).
constexpr FrameValues kFrameTable[] = {
    // game, class, screen name, touch, menu z, completion event,
    // question file, pause Q, fn_setStage after, reward voice, Zs, Zc,
    // ending, fn_playVO in it, character-form delays, page turn, abort count, exit, factory
    {FrameGame::Maze,
     "Game01Scene",
     "GAME 01 - Rufo's Maze Game",
     T::DownMoveUp,
     10,
     "GAME 01",
     "RUFO GAME completed",
     "audio/qn_1_1.mp3",
     2.5f,
     kNoStage,
     "audio/qn_1_2.mp3",
     10,
     11,
     E::SceneForm,
     false,
     0,
     0,
     false,
     true,
     X::NextLevel,
     &Game01Scene::createScene},
    {FrameGame::Decoration,
     "Game02Scene",
     "GAME 02 - Decoration Game",
     T::DownMoveUp,
     10,
     "GAME 02",
     "DECORATION GAME completed",
     nullptr,
     0,
     kNoStage,
     nullptr,
     11,
     12,
     E::SceneForm,
     true,
     0,
     0,
     true,
     true,
     X::ThemePicker,
     &Game02Scene::createScene},
    {FrameGame::Lamb,
     "Game03Scene",
     "GAME 03 - Wendle Game",
     T::Down,
     10,
     "GAME 03",
     "WENDLE GAME completed",
     "audio/qn_3_1.mp3",
     3.5f,
     1.0f,
     "audio/qn_3_2.mp3",
     10,
     11,
     E::CharacterForm,
     false,
     0,
     3.0f,
     false,
     true,
     X::NextLevel,
     &Game03Scene::createScene},
    {FrameGame::Hat,
     "Game04Scene",
     "GAME 04 - Hat Game",
     T::Down,
     10,
     "GAME 04",
     "HAT GAME completed",
     "audio/qn_4_1.mp3",
     2.0f,
     0.0f,
     "audio/qn_4_2.mp3",
     10,
     11,
     E::CharacterForm,
     false,
     1.0f,
     2.5f,
     false,
     true,
     X::NextLevel,
     &Game04Scene::createScene},
    {FrameGame::DragAndDrop,
     "Game05Scene",
     "GAME 05 - Drag and Drop",
     T::DownMoveUp,
     10,
     "GAME 05",
     "DRAG AND DROP completed",
     "audio/qn_7_1.mp3",
     2.5f,
     kNoStage,
     nullptr,
     10,
     11,
     E::SceneForm,
     true,
     0,
     0,
     true,
     true,
     X::NextLevel,
     &Game05Scene::createScene},
    {FrameGame::Fizzo,
     "Game06Scene",
     "GAME 06 - Fizzo Game",
     T::Down,
     12,
     "GAME 06",
     "FIZZO GAME completed",
     "audio/qn_6_1.mp3",
     2.5f,
     1.0f,
     "audio/qn_6_2.mp3",
     13,
     14,
     E::CharacterForm,
     false,
     0,
     3.0f,
     false,
     true,
     X::NextLevel,
     &Game06Scene::createScene},
    {FrameGame::Sticker,
     "Game07Scene",
     "GAME 07 - Sticker Game",
     T::DownMoveUp,
     4,
     "GAME 07",
     "STICKER GAME completed",
     "audio/qn_7_1.mp3",
     2.5f,
     kNoStage,
     nullptr,
     10,
     11,
     E::SceneForm,
     true,
     0,
     0,
     true,
     true,
     X::NextLevel,
     &Game07Scene::createScene},
    {FrameGame::Door,
     "DoorScene",
     "DOOR SCENE - Play with Characters",
     T::Down,
     10,
     nullptr,
     nullptr,
     nullptr,
     0,
     kNoStage,
     nullptr,
     0,
     0,
     E::None,
     false,
     0,
     0,
     false,
     false,
     X::Picker,
     &DoorScene::createScene},
};

engine::Director& director() {
    return *engine::Director::getInstance();
}

engine::Ptr<engine::Action> call(std::function<void()> fn) {
    return CallFunc::create(std::move(fn));
}

}  // namespace

const FrameValues& frameValues(FrameGame game) {
    const auto row = std::find_if(std::begin(kFrameTable), std::end(kFrameTable),
                                  [game](const FrameValues& v) { return v.game == game; });
    return *row;  // every FrameGame has its row
}

GameFrame::GameFrame(FrameGame game) : values_(frameValues(game)) {}

// --- set-up ---------------------------------------------------------------------------

bool GameFrame::init() {
    // The engine's layer has no set-up that can fail, so neither has the frame.
    const engine::Size visible = director().getVisibleSize();
    W = visible.width;
    H = visible.height;
    Analytics::logScreen(values_.screenName);
    director().audio().setBackgroundMusicVolume(kGameMusicVolume);
    AdPacing::setUp(values_.sceneClass);
    addTouchListener();
    buildContent();
    backButton_ = SceneKit::addBackButton(*this, values_.menuZ, [this] { bn_back_tapped(); });
    buildAfterBackButton();
    startQuestion();
    SceneKit::addKeyListener(*this, [this] { bn_back_tapped(); });
    return true;
}

void GameFrame::addTouchListener() {
    touch_ = engine::TouchListener::create();
    touch_->setSwallowTouches(true);
    touch_->onTouchBegan = [this](engine::Touch* t) { return onTouchDown(*t); };
    if (values_.touch == FrameTouch::DownMoveUp) {
        touch_->onTouchMoved = [this](engine::Touch* t) { onTouchMove(*t); };
        touch_->onTouchEnded = [this](engine::Touch* t) { onTouchUp(*t); };
    }
    director().eventDispatcher().addListener(touch_, this);
}

void GameFrame::startQuestion() {
    if (!values_.questionFile) return;
    std::vector<engine::Ptr<engine::Action>> steps = {
        DelayTime::create(kQuestionDelay), call([this] { fn_playQn(); }),
        DelayTime::create(values_.questionPause), call([this] { fn_playBG(); })};
    if (values_.stageDelay >= 0) {
        if (values_.stageDelay > 0) steps.push_back(DelayTime::create(values_.stageDelay));
        steps.push_back(call([this] { fn_setStage(); }));
    }
    runAction(Sequence::create(std::move(steps)));
}

// --- helpers ------------------------------------------------------------------------------

void GameFrame::countVisitLevel() {
    GameApplication* app = GameApplication::getDelegate();
    app->stageCounter += 1;
    app->levelCounter += 1;
    level_ = app->levelCounter;
}

int GameFrame::stagePick(int count) const {
    const GameApplication* app = GameApplication::getDelegate();
    const int stage = app->stageCounter;
    if (stage < 1 || stage > static_cast<int>(app->stagePicks.size())) return 1;
    const int pick = app->stagePicks[static_cast<size_t>(stage - 1)];
    return pick >= 1 && pick <= count ? pick : 1;
}

void GameFrame::loadRufoAndWendle() {
    SceneKit::loadSheets({{kRufoSheet, kRufoPicture}, {kWendleSheet, kWendlePicture}});
    const engine::SpriteFrameCache& frames = director().frameCache();
    frameListA = frames.sequence(kRufoFrames, 1, kRufoFrameCount);
    frameListB = frames.sequence(kWendleFrames, kWendleFrameCount, 1);
}

RewardCast GameFrame::addRufoAndWendle(int rufoZ, int wendleZ) {
    auto rufo = engine::Sprite::createWithFrameName(SceneKit::nameOf(kRufoFrames, 1));
    rufo->setName("rufo");
    auto wendle = engine::Sprite::createWithFrameName(SceneKit::nameOf(kWendleFrames, 1));
    wendle->setName("wendle");
    RewardCast cast;
    cast.main = addRewardSprite(std::move(rufo), kRufoAt.x, kRufoAt.y, rufoZ);
    cast.second = addRewardSprite(std::move(wendle), kWendleAt.x, kWendleAt.y, wendleZ);
    return cast;
}

engine::Vec2 GameFrame::rewardPoint(float a, float b) const {
    const engine::Size box = backdrop_ ? backdrop_->getBoundingBox().size : engine::Size{W, H};
    return {W / 2 + a * box.width, H / 2 + b * box.height};
}

engine::Sprite* GameFrame::addRewardSprite(engine::Ptr<engine::Sprite> sprite, float a, float b,
                                           int z) {
    sprite->setPosition(rewardPoint(a, b));
    sprite->setOpacity(0);
    return add(std::move(sprite), z);
}

void GameFrame::removeTouchListener() {
    if (!touch_) return;
    director().eventDispatcher().removeListener(touch_.get());
    touch_.reset();
}

void GameFrame::fadeOutBackButton(float seconds) {
    if (!backButton_) return;
    backButton_->setEnabled(false);
    backButton_->runAction(engine::FadeOut::create(seconds));
}

// --- the frame's operations -----------------------------------------------------------------

void GameFrame::bn_back_tapped() {
    SceneKit::quiet(*this);
    if (values_.countsAbort) AdPacing::backOut(values_.sceneClass);
    SceneKit::fadeTo(backScene(), kLeaveFade);
    SceneKit::playEffect(SceneKit::kButtonSound);
}

void GameFrame::fn_playQn() {
    if (values_.questionFile) SceneKit::playVoice(values_.questionFile);
}

void GameFrame::fn_playBG() {}

void GameFrame::fn_playVO() {
    SceneKit::playVoice(kPraise);
}

void GameFrame::fn_stars() {
    if (values_.ending == FrameEnding::None) return;
    if (values_.rewardVoice) SceneKit::playVoice(values_.rewardVoice);
    rewardPrelude();

    auto smoke = engine::Sprite::create(kSmokeScreen);
    smoke->setName("smoke_screen");
    smokeScreen = addRewardSprite(std::move(smoke), 0, 0, values_.smokeZ);
    auto cloudSprite = engine::Sprite::create(kCloud);
    cloudSprite->setName("cloud");
    cloud = addRewardSprite(std::move(cloudSprite), 0, 0, values_.cloudZ);
    rewardCast = buildRewardCast();

    std::vector<engine::Node*> fading = {smokeScreen, cloud, rewardCast.main, rewardCast.second};
    fading.insert(fading.end(), rewardCast.extras.begin(), rewardCast.extras.end());
    for (engine::Node* n : fading)
        if (n) n->runAction(engine::FadeIn::create(kRewardFadeIn));
    runEnding();
}

void GameFrame::runEnding() {
    if (values_.ending == FrameEnding::SceneForm) {
        std::vector<engine::Ptr<engine::Action>> steps = {DelayTime::create(kSceneFormFirstDelay)};
        if (values_.praiseInEnding) steps.push_back(call([this] { fn_playVO(); }));
        steps.push_back(call([this] { fn_animate(); }));
        steps.push_back(DelayTime::create(kSceneFormLastDelay));
        steps.push_back(call([this] { fn_nextGame(); }));
        runAction(Sequence::create(std::move(steps)));
        return;
    }
    // Character form: the sequence runs on the character, so the back button's
    // quieting of the layer does not stop it (the fade freezes the scene anyway).
    if (!rewardCast.main) return;
    std::vector<engine::Ptr<engine::Action>> steps;
    if (values_.characterFirstDelay > 0)
        steps.push_back(DelayTime::create(values_.characterFirstDelay));
    steps.push_back(engine::Animate::create({rewardCast.mainFrames, kFrameDelay, 1}));
    steps.push_back(call([this] { rewardGameStep(); }));
    steps.push_back(DelayTime::create(values_.characterLastDelay));
    steps.push_back(call([this] { fn_nextGame(); }));
    rewardCast.main->runAction(Sequence::create(std::move(steps)));
}

void GameFrame::fn_animate() {
    if (rewardCast.main)
        rewardCast.main->runAction(
            engine::RepeatForever::create(engine::Animate::create({frameListA, kFrameDelay, 1})));
    if (rewardCast.second)
        rewardCast.second->runAction(engine::Animate::create({frameListB, kFrameDelay, 1}));
}

void GameFrame::fn_nextGame() {
    if (values_.eventCategory)
        Analytics::logEvent(values_.eventCategory, values_.eventAction, "", 0);
    if (values_.pageTurnAtEnd) SceneKit::playEffect(kPageTurn);
    unscheduleAllCallbacks();
    GameApplication::getDelegate()->incKidozCounterComplete();
    SceneKit::fadeTo(nextScene(), kLeaveFade);
}

// --- leaving ---------------------------------------------------------------------------------

engine::Ptr<engine::Scene> GameFrame::nextScene() const {
    switch (values_.exit) {
        case FrameExit::NextLevel:
            // At or past the last level (a visit not started by the picker) the child goes back.
            return level_ >= kLastLevel ? SelectionScene::createScene() : values_.createScene();
        case FrameExit::ThemePicker:
            return Game02SelectionScene::createScene();
        case FrameExit::Picker:
            break;
    }
    return SelectionScene::createScene();
}

engine::Ptr<engine::Scene> GameFrame::backScene() const {
    return values_.exit == FrameExit::ThemePicker ? Game02SelectionScene::createScene()
                                                  : SelectionScene::createScene();
}

}  // namespace gloomberry

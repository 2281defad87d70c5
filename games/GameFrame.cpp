/*
 * Carries a game screen from set-up to departure, while the subclass supplies the board, the touch
 * handling and the reward figures. One row of the frame table, found by class name, decides the
 * timings, sounds, touch wiring, ending and exit. The set-up builds the content and queues the
 * spoken question; when the subclass finds its level won it calls fn_stars, which shows the reward
 * and queues fn_nextGame. The back button and the back key leave early through bn_back_tapped.
 * Counters kept on the application outlive each scene and tell the next one which level and
 * picture it is.
 */
#include "games/GameFrame.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/Action.h"
#include "engine/Animate.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TypeName.h"
#include "kit/AdPacing.h"
#include "kit/Analytics.h"
#include "kit/GameApplication.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"
#include "kit/VoiceCaption.h"

namespace gloomberry {

// The games, by class: each one's row is keyed by its class.
class Game01Scene;
class Game02Scene;
class Game03Scene;
class Game04Scene;
class Game05Scene;
class Game06Scene;
class Game07Scene;
class DoorScene;

namespace {

using engine::DelayTime;
using engine::Sequence;

// Seconds per animation picture: rufo's 15 frames last 0.9 s and wendle's 22 last 1.32 s, both
// well inside the 3 s that the scene form waits before leaving.
constexpr float kFrameDelay = 0.06f;
constexpr float kQuestionDelay = 1.0f;
constexpr float kRewardFadeIn = 1.0f;
constexpr float kSceneFormFirstDelay = 1.0f;
constexpr float kSceneFormLastDelay = 3.0f;
constexpr float kLeaveFade = 1.0f;
constexpr float kGameMusicVolume = 0.5f;
// Compared with the level number that countVisitLevel stores; from this level on, a game with the
// NextLevel exit returns to the picker.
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

// What a child touches or reads in each game, by node name (the counter badge,
// "count_base", says how many are still to find): the words' caption keeps clear of them.
constexpr const char* kMazeTargets[] = {"rufo_head", "wolf_head_"};
constexpr const char* kPieceTargets[] = {"piece_", "silhouette_"};
constexpr const char* kHitTargets[] = {"hit_area_", "count_base"};
constexpr const char* kHatTargets[] = {"hat_", "count_base"};
// The trailing underscore marks the shared beginning of numbered node names, here sticker_1 to
// sticker_7. Renaming those nodes in a game means changing its entry here too.
constexpr const char* kStickerTargets[] = {"sticker_"};

// The frame values by game, keyed by the game's class; each row names what
// differs from FrameValues' defaults (the door makes no ad call).
constexpr FrameValues kFrameTable[] = {
    {.sceneClass = engine::typeNameText<Game01Scene>(),
     .screenName = "GAME 01 - Rufo's Maze Game",
     .number = 1,
     .touch = T::DownMoveUp,
     .eventCategory = "GAME 01",
     .eventAction = "RUFO GAME completed",
     .questionFile = "audio/qn_1_1.mp3",
     .hearCorner = HearAgain::Corner::TopRight,
     .rewardVoice = "audio/qn_1_2.mp3",
     .playTargets = kMazeTargets,
     .nextLevel = &Screens::game01,
     .ads = {AdPacing::Feed::Show, AdPacing::Interstitial::WhenCompletedIsThree, false}},
    {.sceneClass = engine::typeNameText<Game02Scene>(),
     .screenName = "GAME 02 - Decoration Game",
     .number = 2,
     .touch = T::DownMoveUp,
     .carryByTaps = true,
     .eventCategory = "GAME 02",
     .eventAction = "DECORATION GAME completed",
     .repeatedQuestion = "audio/qn_7_1.mp3",
     .smokeZ = 11,
     .cloudZ = 12,
     .praiseInEnding = true,
     .pageTurnAtEnd = true,
     .exit = FrameExit::ThemePicker,
     .playTargets = kPieceTargets,
     .nextLevel = &Screens::game02},
    {.sceneClass = engine::typeNameText<Game03Scene>(),
     .screenName = "GAME 03 - Wendle Game",
     .number = 3,
     .eventCategory = "GAME 03",
     .eventAction = "WENDLE GAME completed",
     .questionFile = "audio/qn_3_1.mp3",
     .questionPause = 3.5f,
     .stageDelay = 1.0f,
     .rewardVoice = "audio/qn_3_2.mp3",
     .ending = E::CharacterForm,
     .playTargets = kHitTargets,
     .nextLevel = &Screens::game03},
    {.sceneClass = engine::typeNameText<Game04Scene>(),
     .screenName = "GAME 04 - Hat Game",
     .number = 4,
     .eventCategory = "GAME 04",
     .eventAction = "HAT GAME completed",
     .questionFile = "audio/qn_4_1.mp3",
     .questionPause = 2.0f,
     .stageDelay = 0.0f,
     .rewardVoice = "audio/qn_4_2.mp3",
     .ending = E::CharacterForm,
     .characterFirstDelay = 1.0f,
     .characterLastDelay = 2.5f,
     .playTargets = kHatTargets,
     .nextLevel = &Screens::game04},
    {.sceneClass = engine::typeNameText<Game05Scene>(),
     .screenName = "GAME 05 - Drag and Drop",
     .number = 5,
     .touch = T::DownMoveUp,
     .carryByTaps = true,
     .eventCategory = "GAME 05",
     .eventAction = "DRAG AND DROP completed",
     .questionFile = "audio/qn_7_1.mp3",
     .praiseInEnding = true,
     .pageTurnAtEnd = true,
     .playTargets = kPieceTargets,
     .nextLevel = &Screens::game05},
    {.sceneClass = engine::typeNameText<Game06Scene>(),
     .screenName = "GAME 06 - Fizzo Game",
     .number = 6,
     .menuZ = 12,
     .eventCategory = "GAME 06",
     .eventAction = "FIZZO GAME completed",
     .questionFile = "audio/qn_6_1.mp3",
     .hearCorner = HearAgain::Corner::BottomLeft,
     .stageDelay = 1.0f,
     .rewardVoice = "audio/qn_6_2.mp3",
     .smokeZ = 13,
     .cloudZ = 14,
     .ending = E::CharacterForm,
     .playTargets = kHitTargets,
     .nextLevel = &Screens::game06},
    {.sceneClass = engine::typeNameText<Game07Scene>(),
     .screenName = "GAME 07 - Sticker Game",
     .number = 7,
     .touch = T::DownMoveUp,
     .carryByTaps = true,
     .menuZ = 4,
     .eventCategory = "GAME 07",
     .eventAction = "STICKER GAME completed",
     .questionFile = "audio/qn_7_1.mp3",
     .praiseInEnding = true,
     .pageTurnAtEnd = true,
     .playTargets = kStickerTargets,
     .nextLevel = &Screens::game07,
     .ads = {AdPacing::Feed::Show, AdPacing::Interstitial::WhenCompletedIsThree, true}},
    {.sceneClass = engine::typeNameText<DoorScene>(),
     .screenName = "DOOR SCENE - Play with Characters",
     .ending = E::None,
     .countsAbort = false,
     .exit = FrameExit::Picker,
     .ads = AdPacing::kNone},
};

engine::Director& director() {
    return *engine::Director::getInstance();
}

}  // namespace

// A linear search, run when a game is constructed. The returned reference points into a constant
// table and stays valid for the whole run.
const FrameValues& frameValues(std::string_view sceneClass) {
    const auto row =
        std::find_if(std::begin(kFrameTable), std::end(kFrameTable),
                     [sceneClass](const FrameValues& v) { return v.sceneClass == sceneClass; });
    if (row == std::end(kFrameTable)) {
        // A string_view need not end in a zero byte, so the length is passed along with the
        // pointer.
        engine::log("GameFrame: %.*s has no row in the frame table",
                    static_cast<int>(sceneClass.size()), sceneClass.data());
        // There is no fallback row: without one the frame would have no timings, exit or screen
        // name to work with, so a new game class needs its row before it can be constructed.
        std::abort();
    }
    return *row;
}

// No building happens here, because a virtual call made while the base is being constructed would
// not reach the subclass's buildContent. That work waits for init.
GameFrame::GameFrame(const FrameValues& values) : values_(values) {}

// --- set-up ---------------------------------------------------------------------------

bool GameFrame::init() {
    // The engine's layer has no set-up that can fail, so neither has the frame.
    const engine::Size visible = director().getVisibleSize();
    // Set before buildContent, since the games place their nodes by W and H.
    W = visible.width;
    H = visible.height;
    Analytics::logScreen(values_.screenName);
    director().audio().setBackgroundMusicVolume(kGameMusicVolume);
    AdPacing::setUp(values_.ads);
    countPlayTime();
    addTouchListener();
    // The subclass makes its board here and may set the level, the backdrop and the frame lists.
    // The back button does not exist yet, so nothing in this hook may rely on it.
    buildContent();
    backButton_ = SceneKit::addBackButton(*this, values_.menuZ, [this] { bn_back_tapped(); });
    buildAfterBackButton();
    // This merely queues timed steps; the first of them comes a second later, when the rest of the
    // set-up is done.
    startQuestion();
    // A game that asks nothing at the start can still offer a sentence to hear again through
    // repeatedQuestion, as Game02Scene does. With neither file set no button is made, which is why
    // fn_stars tests for one. The back button must already exist, as it is passed by reference.
    if (const char* q = values_.questionFile ? values_.questionFile : values_.repeatedQuestion)
        hear_ = HearAgain::add(*this, q, values_.menuZ, values_.hearCorner, *backButton_,
                               values_.playTargets);
    SceneKit::addKeyListener(*this, [this] { onBackKey(); });
    return true;
}

// The seven games count for the progress page (the door room is free play, not a game).
void GameFrame::countPlayTime() {
    // Screens with number 0 are not entered in the progress record. The way out has no such test:
    // bn_back_tapped calls leaveGame and fn_nextGame calls levelFinished whatever the number.
    if (values_.number == 0) return;
    GameApplication::getDelegate()->progress().enterGame(values_.number);
}

// Chooses one of three wirings. With carryByTaps all three touch phases pass through carry_, which
// calls the game's handlers in turn; otherwise the handlers are connected directly, with move and
// up added for DownMoveUp alone. carryByTaps is tested first, so it wins over the touch value.
void GameFrame::addTouchListener() {
    touch_ = engine::TouchListener::create();
    touch_->setSwallowTouches(true);
    if (values_.carryByTaps) {
        // The lambdas call the virtual handlers, so the subclass's versions run. heldPiece lets
        // the carrier ask which piece the game is holding at the moment, so a game with
        // carryByTaps must keep that answer up to date.
        carry_ = TapCarry({[this](const engine::Touch& t) { return onTouchDown(t); },
                           [this](const engine::Touch& t) { onTouchMove(t); },
                           [this](const engine::Touch& t) { onTouchUp(t); },
                           [this] { return heldPiece(); }});
        touch_->onTouchBegan = [this](engine::Touch* t) { return carry_.began(*t); };
        touch_->onTouchMoved = [this](engine::Touch* t) { carry_.moved(*t); };
        touch_->onTouchEnded = [this](engine::Touch* t) { carry_.ended(*t); };
        director().eventDispatcher().addListener(touch_, this);
        return;
    }
    touch_->onTouchBegan = [this](engine::Touch* t) { return onTouchDown(*t); };
    // Without DownMoveUp the move and up handlers stay unconnected, and a game must do all its
    // work in onTouchDown.
    if (values_.touch == FrameTouch::DownMoveUp) {
        touch_->onTouchMoved = [this](engine::Touch* t) { onTouchMove(*t); };
        touch_->onTouchEnded = [this](engine::Touch* t) { onTouchUp(*t); };
    }
    director().eventDispatcher().addListener(touch_, this);
}

// Queues question, pause, background step and stage step as one sequence. Game03Scene, for
// example, speaks at 1 s, reaches fn_playBG at 1 + 3.5 = 4.5 s and fn_setStage at 5.5 s. Without a
// questionFile the whole sequence is dropped, fn_setStage included, so such a game must set its
// stage by other means.
void GameFrame::startQuestion() {
    if (!values_.questionFile) return;
    std::vector<engine::Ptr<engine::Action>> steps = {
        DelayTime::create(kQuestionDelay), SceneKit::call([this] { fn_playQn(); }),
        DelayTime::create(values_.questionPause), SceneKit::call([this] { fn_playBG(); })};
    // A negative stageDelay leaves fn_setStage out altogether. Zero still calls it, straight after
    // the background step: in Game04Scene both come at 1 + 2 = 3 s.
    if (values_.stageDelay >= 0) {
        if (values_.stageDelay > 0) steps.push_back(DelayTime::create(values_.stageDelay));
        steps.push_back(SceneKit::call([this] { fn_setStage(); }));
    }
    runAction(Sequence::create(std::move(steps)));
}

// --- helpers ------------------------------------------------------------------------------

void GameFrame::countVisitLevel() {
    // Call this once per scene and before stagePick: the counters live on the application, so a
    // second call would skip a pick and bring the last level one visit nearer.
    GameApplication* app = GameApplication::getDelegate();
    app->stageCounter += 1;
    app->levelCounter += 1;
    level_ = app->levelCounter;
}

// Turns the entry into a usable picture number from 1 to count. A missing entry (0) or one too
// large falls back to 1: with a count of 2, an entry of 3 gives picture 1.
int GameFrame::stagePick(int count) const {
    const int pick = stagePickEntry();
    return pick >= 1 && pick <= count ? pick : 1;
}

// Gives the raw entry for the current visit, or 0 when there is none, so callers can tell a
// missing pick from a real one.
int GameFrame::stagePickEntry() const {
    const GameApplication* app = GameApplication::getDelegate();
    const int stage = app->stageCounter;
    // The counter starts at 1 while the list starts at 0: visit 1 reads element 0. The range test
    // must come before the conversion to size_t, where a counter of 0 would become a huge index.
    if (stage < 1 || stage > static_cast<int>(app->stagePicks.size())) return 0;
    return app->stagePicks[static_cast<size_t>(stage - 1)];
}

// The sheets are loaded first, because the frame lists are looked up by name in the frame cache. A
// game whose reward uses addRufoAndWendle must call this beforehand, as those sprites are created
// from the same cached frames.
void GameFrame::loadRufoAndWendle() {
    SceneKit::loadSheets({{kRufoSheet, kRufoPicture}, {kWendleSheet, kWendlePicture}});
    const engine::SpriteFrameCache& frames = director().frameCache();
    frameListA = frames.sequence(kRufoFrames, 1, kRufoFrameCount);
    // Counts down from 22 to 1, so the single play in fn_animate finishes on frame 1, the picture
    // wendle is created with.
    frameListB = frames.sequence(kWendleFrames, kWendleFrameCount, 1);
}

// Leaves mainFrames unfilled, which suits the scene form: that one animates from frameListA and
// frameListB. A character-form game has to supply mainFrames itself.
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

// The offsets start at the screen's centre, but are scaled by the backdrop's box as displayed, so
// figures keep their place relative to a centred picture of any size. With a box of 1000 by 800,
// (0.082, 0.004) lies 82 right of and 3.2 above the centre. Without a backdrop the screen size
// serves.
engine::Vec2 GameFrame::rewardPoint(float a, float b) const {
    const engine::Size box = backdrop_ ? backdrop_->getBoundingBox().size : engine::Size{W, H};
    return {W / 2 + a * box.width, H / 2 + b * box.height};
}

engine::Sprite* GameFrame::addRewardSprite(engine::Ptr<engine::Sprite> sprite, float a, float b,
                                           int z) {
    sprite->setPosition(rewardPoint(a, b));
    // Starts invisible for the common fade-in of fn_stars. A reward sprite that is not named in
    // the returned cast gets no fade and stays unseen.
    sprite->setOpacity(0);
    return add(std::move(sprite), z);
}

void GameFrame::removeTouchListener() {
    // Makes a repeated call harmless. The listener is taken off the dispatcher before the pointer
    // is dropped, since the pointer is needed to name it.
    if (!touch_) return;
    director().eventDispatcher().removeListener(touch_.get());
    touch_.reset();
}

void GameFrame::fadeOutBackButton(float seconds) {
    if (!backButton_) return;
    // Disabled at once rather than after the fade: a fading button would otherwise still take
    // taps, and onBackKey would still act on it.
    backButton_->setEnabled(false);
    backButton_->runAction(engine::FadeOut::create(seconds));
}

// --- the frame's operations -----------------------------------------------------------------

// The back key does what the back button does, and nothing while the button
// is hidden or disabled (the reward takes no input).
void GameFrame::onBackKey() {
    if (backButton_ && backButton_->isEnabled() && backButton_->isVisibleInTree()) bn_back_tapped();
}

void GameFrame::bn_back_tapped() {
    // Comes first, so that steps still queued on the layer, such as a scene-form fn_nextGame,
    // cannot start a second departure during the fade.
    SceneKit::quiet(*this);
    GameApplication::getDelegate()->progress().leaveGame();
    // Leaving the door room does not count as breaking off a game, so its row switches this off.
    if (values_.countsAbort) AdPacing::backOut(values_.ads);
    SceneKit::fadeTo(backScene(), kLeaveFade);
    SceneKit::playEffect(SceneKit::kButtonSound);
}

void GameFrame::fn_playQn() {
    if (values_.questionFile) VoiceCaption::speak(*this, values_.questionFile, values_.playTargets);
}

void GameFrame::fn_playBG() {}

// The praise is one recording shared by the games; the scene form speaks it when the row sets
// praiseInEnding.
void GameFrame::fn_playVO() {
    VoiceCaption::speak(*this, kPraise, values_.playTargets);
}

// The way into the ending, called by the game when its level is won. It stops a repeated question,
// speaks the reward line, adds the smoke, the cloud and the cast invisibly, fades them in together
// and hands over to runEnding. A second call would add a second set of nodes and queue another
// departure.
void GameFrame::fn_stars() {
    // With this ending the screen has neither reward nor automatic exit, as fn_nextGame is queued
    // from runEnding.
    if (values_.ending == FrameEnding::None) return;
    if (hear_.button()) hear_.stop();
    if (values_.rewardVoice) VoiceCaption::speak(*this, values_.rewardVoice, values_.playTargets);
    // The game's chance to tidy its board: at this point none of the reward nodes exist yet.
    rewardPrelude();

    auto smoke = engine::Sprite::create(kSmokeScreen);
    smoke->setName("smoke_screen");
    smokeScreen = addRewardSprite(std::move(smoke), 0, 0, values_.smokeZ);
    auto cloudSprite = engine::Sprite::create(kCloud);
    cloudSprite->setName("cloud");
    cloud = addRewardSprite(std::move(cloudSprite), 0, 0, values_.cloudZ);
    // Built after the smoke and the cloud and before the fade and the ending, both of which read
    // the stored cast.
    rewardCast = buildRewardCast();

    // The cast may lack a main or second figure, so the list can hold null pointers and the loop
    // skips them.
    std::vector<engine::Node*> fading = {smokeScreen, cloud, rewardCast.main, rewardCast.second};
    fading.insert(fading.end(), rewardCast.extras.begin(), rewardCast.extras.end());
    for (engine::Node* n : fading)
        if (n) n->runAction(engine::FadeIn::create(kRewardFadeIn));
    runEnding();
}

// Both forms end in fn_nextGame but are timed differently. The scene form runs on the layer: at 1
// s, when the fade-in is complete, come the praise and the animation, and at 1 + 3 = 4 s the
// departure. The character form runs on rewardCast.main and lasts as long as its frames require;
// without a main figure it queues nothing, the departure included.
void GameFrame::runEnding() {
    if (values_.ending == FrameEnding::SceneForm) {
        std::vector<engine::Ptr<engine::Action>> steps = {DelayTime::create(kSceneFormFirstDelay)};
        if (values_.praiseInEnding) steps.push_back(SceneKit::call([this] { fn_playVO(); }));
        steps.push_back(SceneKit::call([this] { fn_animate(); }));
        steps.push_back(DelayTime::create(kSceneFormLastDelay));
        steps.push_back(SceneKit::call([this] { fn_nextGame(); }));
        runAction(Sequence::create(std::move(steps)));
        return;
    }
    // Character form: the sequence runs on the character, so the back button's
    // quieting of the layer does not stop it (the fade freezes the scene anyway).
    if (!rewardCast.main) return;
    std::vector<engine::Ptr<engine::Action>> steps;
    if (values_.characterFirstDelay > 0)
        steps.push_back(DelayTime::create(values_.characterFirstDelay));
    // Plays the cast's frames once, and the steps after it wait for the last frame. In Game04Scene
    // a list of 20 frames would give 1.0 + 20 × 0.06 + 2.5 = 4.7 s until the departure.
    steps.push_back(engine::Animate::create({rewardCast.mainFrames, kFrameDelay, 1}));
    // Lets the game add something of its own once the figure has finished moving.
    // characterLastDelay runs from here, so whatever the step starts has that long to be seen.
    steps.push_back(SceneKit::call([this] { rewardGameStep(); }));
    steps.push_back(DelayTime::create(values_.characterLastDelay));
    steps.push_back(SceneKit::call([this] { fn_nextGame(); }));
    rewardCast.main->runAction(Sequence::create(std::move(steps)));
}

// Rufo repeats until the scene goes away, while wendle plays through once and then rests. Either
// figure may be missing. The lists must have been loaded during set-up, as loadRufoAndWendle does.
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
    // Stops the scene's scheduled callbacks, so that no game timer fires while the screen fades
    // out.
    unscheduleAllCallbacks();
    // The level is closed before nextScene is called, because that call may build the next level
    // on the spot, and its set-up enters a game in the same progress record.
    GameApplication::getDelegate()->progress().levelFinished();
    GameApplication::getDelegate()->incKidozCounterComplete();
    SceneKit::fadeTo(nextScene(), kLeaveFade);
}

// --- leaving ---------------------------------------------------------------------------------

engine::Ptr<engine::Scene> GameFrame::nextScene() const {
    // The day's play time ran out during the level: it ends with good night.
    if (GameApplication::getDelegate()->playTime().isUp()) return Screens::goodnight();
    // For NextLevel, levels 1 and 2 lead to nextLevel() and level 3 or higher to the picker. A
    // game using this exit must have called countVisitLevel, or level_ does not tell which level
    // was played.
    switch (values_.exit) {
        case FrameExit::NextLevel:
            // At or past the last level (a visit not started by the picker) the child goes back.
            return level_ >= kLastLevel ? Screens::picker() : values_.nextLevel();
        // Goes back to the theme choice after each level, whatever level_ says, so nextLevel is
        // not used for such a game.
        case FrameExit::ThemePicker:
            return Screens::themePicker();
        case FrameExit::Picker:
            break;
    }
    return Screens::picker();
}

// Going back ignores the level and the play time: even in level 1 it leads out to a picker, never
// on to the next level. NextLevel and Picker exits share the same destination here.
engine::Ptr<engine::Scene> GameFrame::backScene() const {
    return values_.exit == FrameExit::ThemePicker ? Screens::themePicker() : Screens::picker();
}

}  // namespace gloomberry

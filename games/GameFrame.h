// The frame every mini-game (and, reduced, the door scene) is built on: the
// entry steps at set-up, the back button and the back key, the spoken
// question, the reward sequence and the step to the next level or back to the
// picker. A game derives from GameFrame, which finds the game's row of the
// frame table by the game's class, and keeps only its own rules.
//
// What the child meets in every game: the screen opens, one second later the
// question is spoken; the back button (top left) and the back key lead back to
// the picker at any time; when the level is won a smoke screen and a cloud
// fade in with the reward characters, and about four seconds later the next
// level (a fresh scene) or, after level 3, the picker fades in.
//
// Node names the frame gives: "back" (the back button), "back_menu" (its menu),
// "hear", "hear_menu" and "hear_watch" (HearAgain's),
// "smoke_screen" and "cloud" (the reward backdrop, made by fn_stars).
//
// Writing a game on the frame (docs/games.md has the long form):
//
//     class Game04Scene : public GameFrame {
//     public:
//         Game04Scene() : GameFrame(frameValues<Game04Scene>()) {}
//         static engine::Ptr<engine::Scene> createScene() {
//             return engine::Scene::createFor<Game04Scene>();
//         }
//     protected:
//         void buildContent() override;           // sheets, countVisitLevel(), the play nodes
//         void buildAfterBackButton() override;   // what is placed from the back button (badge)
//         bool onTouchDown(const engine::Touch& t) override;
//         RewardCast buildRewardCast() override;  // the reward characters, at opacity 0
//         void rewardGameStep() override;         // the character form's game step
//         void fn_setStage() override;            // where the question sequence ends with it
//     };
//
// Set-up, in order (init()): visible size W, H; screen view; music volume 0.5;
// the ad calls of AdPacing's table (feed, interstitial when completed = 3);
// the game's entry in the progress record (Progress; not the door room);
// the touch listener with the row's handlers; buildContent() (the game loads
// its sheets here, calls countVisitLevel() and builds its nodes);
// the back button in its menu; buildAfterBackButton(); the question sequence;
// the hear-it-again control (HearAgain, on every screen with a question);
// the keyboard listener.
//
// The reward: the game removes or pauses its own input, then calls fn_stars()
// (directly or from a sequence). fn_stars plays the row's voice, calls
// rewardPrelude(), adds the smoke screen and the cloud, asks buildRewardCast()
// for the characters, fades all of them in over 1 s and runs the row's ending:
//   scene form (on the layer): delay 1 s, [fn_playVO], fn_animate, delay 3 s, fn_nextGame;
//   character form (on cast.main): [delay], cast.mainFrames once at 0.06 s per
//   frame, rewardGameStep(), delay, fn_nextGame.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EventListener.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "games/HearAgain.h"
#include "games/TapCarry.h"
#include "kit/AdPacing.h"
#include "kit/Screens.h"

namespace gloomberry {

// Which touch handlers a game's listener gets.
enum class FrameTouch { Down, DownMoveUp };

// How the reward ends (FrameValues::ending).
enum class FrameEnding {
    None,           // the door scene: no reward
    SceneForm,      // on the layer: delay 1 s, [fn_playVO], fn_animate, delay 3 s, fn_nextGame
    CharacterForm,  // on the main character: [delay], its frames once, the game step, delay,
                    // fn_nextGame
};

// Where fn_nextGame leads.
enum class FrameExit {
    NextLevel,    // a new instance of the game, or the picker after level 3
    ThemePicker,  // always a new Game02SelectionScene
    Picker,       // always a new SelectionScene (the door: it has no levels)
};

// One row of the frame table: every value the frame leaves to a game. The
// defaults are what most games use, so a row names only what is its own.
struct FrameValues {
    // The game's class (engine::typeNameText<Game04Scene>()): the row's key.
    const char* sceneClass;
    const char* screenName;
    // The game's number on the picker (1 to 7), as the progress page counts
    // it; 0: the door room, free play that is not counted.
    int number = 0;
    FrameTouch touch = FrameTouch::Down;
    // Pieces may also be carried by taps (TapCarry): a tap picks one up, the next drops it.
    bool carryByTaps = false;
    int menuZ = 10;
    // The completion event of fn_nextGame; nullptr: none.
    const char* eventCategory = nullptr;
    const char* eventAction = nullptr;
    // The question sequence: delay 1 s, fn_playQn, delay questionPause,
    // fn_playBG, then (stageDelay >= 0) delay stageDelay and fn_setStage.
    // questionFile nullptr: no question sequence at all.
    const char* questionFile = nullptr;
    float questionPause = 2.5f;
    // What the hear-it-again control replays where there is no question
    // sequence (the decoration game's question is spoken by its theme picker).
    const char* repeatedQuestion = nullptr;
    // Where the hear-it-again button stands (the corner the play leaves free).
    HearAgain::Corner hearCorner = HearAgain::Corner::BesideBack;
    float stageDelay = -1;
    // Praise at the start of fn_stars; nullptr: the praise comes later by fn_playVO.
    const char* rewardVoice = nullptr;
    int smokeZ = 10;
    int cloudZ = 11;
    FrameEnding ending = FrameEnding::SceneForm;
    // Scene form: fn_playVO before fn_animate.
    bool praiseInEnding = false;
    // Character form: the delays before the animation and before fn_nextGame.
    float characterFirstDelay = 0;
    float characterLastDelay = 3.0f;
    // fn_nextGame plays "audio/pageTurn.mp3".
    bool pageTurnAtEnd = false;
    // bn_back_tapped advances the aborted counter (and runs AdPacing's back check).
    bool countsAbort = true;
    FrameExit exit = FrameExit::NextLevel;
    // Name prefixes of the nodes a child touches or reads in the play (the
    // counter badge); the caption of the spoken words keeps clear of them
    // (buttons it finds by itself).
    std::span<const char* const> playTargets = {};
    // A new scene of this game, for FrameExit::NextLevel: its entry in the screen map.
    Screens::Factory nextLevel = nullptr;
    // The ad calls at set-up and after the back button: a game's usual row (AdPacing.h).
    AdPacing::Row ads = AdPacing::kGame;
};

// The row of a game's class; a class without a row ends the program with a log line (every
// screen of the screen map is built by the tests).
const FrameValues& frameValues(std::string_view sceneClass);
template <class Game>
const FrameValues& frameValues() {
    return frameValues(engine::typeName<Game>());
}

// The nodes of a reward that the game makes (buildRewardCast): all at opacity 0
// and already added to the layer with their z-orders. The frame fades each in.
struct RewardCast {
    // Character A of the scene form; the character that runs the character form.
    engine::Sprite* main = nullptr;
    // Character B of the scene form.
    engine::Sprite* second = nullptr;
    // Pictures that fade in with the characters.
    std::vector<engine::Node*> extras;
    // Character form: the frames main plays once.
    std::vector<engine::SpriteFramePtr> mainFrames;
};

class GameFrame : public engine::Layer {
public:
    // The whole set-up in the frame's order (see the top of this file).
    bool init();

    // --- the frame's operations ------------------------------------------------
    // Leaves: listeners paused, effects stopped, the layer's actions and
    // call-backs stopped, the time played recorded, the aborted counter
    // advanced (not the door), a 1 s fade to the picker (the decoration game:
    // the theme picker), the button sound.
    void bn_back_tapped();
    // The back key: bn_back_tapped while the back button takes taps.
    void onBackKey();
    // The row's question at the voice volume, with its words when they are
    // shown (VoiceCaption::speak; nothing without one).
    void fn_playQn();
    // Ends the pause after the question; does nothing.
    void fn_playBG();
    // The praise "audio/qn_7_2.mp3" at the voice volume (VoiceCaption::speak).
    void fn_playVO();
    // Starts the reward sequence.
    void fn_stars();
    // Scene form: character A repeats frame list A for ever, character B plays
    // frame list B once, both at 0.06 s per frame.
    void fn_animate();
    // Ends the level: the completion event, [page turn], call-backs
    // unscheduled, the level and its time recorded (Progress), the completed
    // counter advanced, a 1 s fade to the next scene.
    void fn_nextGame();
    // The game's first play step; the question sequence ends with it where
    // the row says so. Does nothing unless the game overrides it.
    virtual void fn_setStage() {}

    const FrameValues& values() const { return values_; }
    // The level this instance plays (1 to 3; 0 before countVisitLevel()).
    int level() const { return level_; }

protected:
    explicit GameFrame(const FrameValues& values);

    // --- hooks ------------------------------------------------------------------------
    // The game's content that comes before the back button: clear
    // the frame cache and load the sheets (SceneKit::loadSheets), collect the
    // frame lists, countVisitLevel(), build the play nodes, setBackdrop().
    virtual void buildContent() = 0;
    // Set-up steps that follow the back button (nodes placed from it, such as
    // the counter badge; a direct fn_setStage).
    virtual void buildAfterBackButton() {}
    // Touch handlers (only those of the row's FrameTouch are set). The
    // listener swallows; onTouchDown's result claims the touch.
    virtual bool onTouchDown(const engine::Touch& touch) { return true; }
    virtual void onTouchMove(const engine::Touch& touch) {}
    virtual void onTouchUp(const engine::Touch& touch) {}
    // The piece the game's last touch-down took, for carrying by taps (rows
    // with carryByTaps); nullptr when none.
    virtual engine::Node* heldPiece() const { return nullptr; }
    // Runs right after the reward voice, before the smoke: fade out play nodes here.
    virtual void rewardPrelude() {}
    // The reward characters and pictures, added at opacity 0 (addRewardSprite helps).
    virtual RewardCast buildRewardCast() { return {}; }
    // The character form's game step, between the animation and the last delay.
    virtual void rewardGameStep() {}

    // --- helpers ---------------------------------------------------------------------
    // The visit bookkeeping: stageCounter and levelCounter of the application
    // object go up by 1; the new levelCounter is this instance's level.
    void countVisitLevel();
    // The entry of stagePicks for the current stageCounter (1 to 3); a pick
    // outside 1..count (the picker did not draw) reads as 1.
    int stagePick(int count = 3) const;
    // The scene form's usual pair (decoration, drag-and-drop and sticker
    // games): rufo is character A ("1_rufo_%d.png", 1 to 15), wendle
    // character B ("wendle_%d.png", 22 down to 1). loadRufoAndWendle clears
    // the frame cache, loads both sheets and fills frameListA and frameListB;
    // addRufoAndWendle adds both, named "rufo" and "wendle", at (0.082, 0.004)
    // and (-0.048, 0.01) of the backdrop, at opacity 0.
    void loadRufoAndWendle();
    RewardCast addRufoAndWendle(int rufoZ, int wendleZ);
    // The entry of stagePicks for the current stageCounter as the picker
    // left it; 0 when stageCounter is outside 1..3.
    int stagePickEntry() const;
    // The node whose bounding box sizes the reward layout (the background).
    void setBackdrop(engine::Node* backdrop) { backdrop_ = backdrop; }
    // (W/2 + a × Bw, H/2 + b × Bh), Bw and Bh the backdrop's bounding box.
    engine::Vec2 rewardPoint(float a, float b) const;
    // Adds sprite at rewardPoint(a, b) with opacity 0 and z-order z; returns it.
    engine::Sprite* addRewardSprite(engine::Ptr<engine::Sprite> sprite, float a, float b, int z);
    engine::MenuItemImage* backButton() const { return backButton_; }
    // The hear-it-again button; nullptr on a screen without a question.
    engine::MenuItemImage* hearButton() const { return hear_.button(); }
    engine::TouchListener* touchListener() const { return touch_.get(); }
    // No more touches for this scene (the listener goes; the back button stays).
    void removeTouchListener();
    // The back button fades out over seconds and is disabled at once.
    void fadeOutBackButton(float seconds);

    // The visible size, read at set-up.
    float W = 0;
    float H = 0;
    // The scene form's character animations (collected in buildContent).
    std::vector<engine::SpriteFramePtr> frameListA;
    std::vector<engine::SpriteFramePtr> frameListB;
    // The reward nodes, made by fn_stars.
    engine::Sprite* smokeScreen = nullptr;
    engine::Sprite* cloud = nullptr;
    RewardCast rewardCast;

private:
    void countPlayTime();
    void addTouchListener();
    void startQuestion();
    void runEnding();
    engine::Ptr<engine::Scene> nextScene() const;
    engine::Ptr<engine::Scene> backScene() const;

    const FrameValues& values_;
    int level_ = 0;
    engine::Node* backdrop_ = nullptr;
    engine::MenuItemImage* backButton_ = nullptr;
    std::shared_ptr<engine::TouchListener> touch_;
    HearAgain hear_;
    TapCarry carry_;
};

}  // namespace gloomberry

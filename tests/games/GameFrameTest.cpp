// The frame shared by the games, on a probe game that uses any row of the
// frame table: the entry steps, the question, both reward endings, the next
// level and the ways back. The hat game's tests cover the frame inside a real game.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Store.h"
#include "engine/TypeName.h"
#include "games/DoorScene.h"
#include "games/Game01Scene.h"
#include "games/Game02Scene.h"
#include "games/Game03Scene.h"
#include "games/Game04Scene.h"
#include "games/Game05Scene.h"
#include "games/Game06Scene.h"
#include "games/Game07Scene.h"
#include "games/GameFrame.h"
#include "kit/SceneKit.h"
#include "kit/StoredKeys.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {
namespace {

// The rows of the frame table, by their games' classes.
namespace Row {
// These strings are what FrameProbe passes to frameValues() and what values().sceneClass is
// compared with. Taking them from the types means that a renamed class cannot leave a stale name
// here.
constexpr std::string_view Maze = engine::typeName<Game01Scene>();
constexpr std::string_view Decoration = engine::typeName<Game02Scene>();
constexpr std::string_view Lamb = engine::typeName<Game03Scene>();
constexpr std::string_view Hat = engine::typeName<Game04Scene>();
constexpr std::string_view DragAndDrop = engine::typeName<Game05Scene>();
constexpr std::string_view Fizzo = engine::typeName<Game06Scene>();
constexpr std::string_view Sticker = engine::typeName<Game07Scene>();
constexpr std::string_view Door = engine::typeName<DoorScene>();
}  // namespace Row

// A game with no rules of its own: a background, two reward characters, and
// counters of the hooks the frame calls.
class FrameProbe : public GameFrame {
public:
    explicit FrameProbe(std::string_view game) : GameFrame(frameValues(game)) {}
    static engine::Ptr<engine::Scene> createScene(std::string_view game) {
        // init() is called on the finished object, because virtual calls made during base
        // construction would not reach the probe's overrides. A failed init yields a null scene.
        auto layer = std::make_shared<FrameProbe>(game);
        if (!layer->init()) return nullptr;
        return engine::Scene::createWith(layer);
    }

    void fn_setStage() override { setStages += 1; }

    int setStages = 0;
    int downs = 0;
    int moves = 0;
    int ups = 0;
    int gameSteps = 0;
    // Both are null until buildRewardCast() runs, so tests read them after fn_stars(). They do not
    // own the sprites and must not be followed once the sprites are gone.
    engine::Sprite* a = nullptr;
    engine::Sprite* b = nullptr;

protected:
    void buildContent() override {
        // The sheet is loaded first because both lists below look up their frames by names that
        // come from it.
        SceneKit::loadSheets({{"door/zelka1.plist", "door/zelka1.png"}});
        frameListA = engine::Director::getInstance()->frameCache().sequence("zelka_%d.png", 1, 12);
        // This list runs backwards, opposite to frameListA, so the last frame tells which list a
        // sprite has played: A ends on zelka_12, B on zelka_1.
        frameListB = engine::Director::getInstance()->frameCache().sequence("zelka_%d.png", 12, 1);
        // For the other rows this moves the visit's level count on by one, so a probe opened with
        // levelsDone 1 reports level 2. Decoration and the door leave the counter as it is.
        if (values().sceneClass != Row::Decoration && values().sceneClass != Row::Door)
            countVisitLevel();
        auto bg = engine::Sprite::create("game_4/bg.png");
        bg->setPosition(W / 2, H / 2);
        setBackdrop(add(std::move(bg), 1));
    }
    bool onTouchDown(const engine::Touch&) override {
        downs += 1;
        return true;
    }
    void onTouchMove(const engine::Touch&) override { moves += 1; }
    void onTouchUp(const engine::Touch&) override { ups += 1; }
    RewardCast buildRewardCast() override {
        // Each sprite starts on the first frame of its own list, so a changed frame name proves
        // that it has animated. Only A's list goes into the cast; B's stays in the member
        // frameListB.
        a = addRewardSprite(engine::Sprite::createWithFrameName("zelka_1.png"), 0.1f, 0, 11);
        b = addRewardSprite(engine::Sprite::createWithFrameName("zelka_12.png"), -0.1f, 0, 11);
        RewardCast cast;
        cast.main = a;
        cast.second = b;
        cast.mainFrames = frameListA;
        return cast;
    }
    void rewardGameStep() override { gameSteps += 1; }
};

class Frame : public GameSceneFixture {
protected:
    // The counters are set before the scene is made, because buildContent() counts on from them.
    // The trace is cleared before show(), so the entry steps stay in it. One frame has already run
    // when this returns.
    void open(std::string_view game, int levelsDone = 0) {
        launch();
        app().stageCounter = app().levelCounter = levelsDone;
        clearTrace();
        show(FrameProbe::createScene(game));
        frame();
    }
    FrameProbe* probe() { return layerOf<FrameProbe>(); }
    double now() { return director().totalTime(); }
};

// --- set-up -------------------------------------------------------------------------------------

struct EntryCase {
    std::string_view game;
    const char* screen;
    const char* feed;  // "" for none
    int menuZ;
};

TEST_F(Frame, EntryStepsFollowTheRowOfEachGame) {
    const EntryCase cases[] = {
        {Row::Maze, "GAME 01 - Rufo's Maze Game", "showKidozFeed", 10},
        {Row::Decoration, "GAME 02 - Decoration Game", "bottomKidozFeed", 10},
        {Row::Lamb, "GAME 03 - Wendle Game", "bottomKidozFeed", 10},
        {Row::Hat, "GAME 04 - Hat Game", "bottomKidozFeed", 10},
        {Row::DragAndDrop, "GAME 05 - Drag and Drop", "bottomKidozFeed", 10},
        {Row::Fizzo, "GAME 06 - Fizzo Game", "bottomKidozFeed", 12},
        {Row::Sticker, "GAME 07 - Sticker Game", "showKidozFeed", 4},
        {Row::Door, "DOOR SCENE - Play with Characters", "", 10},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.screen);
        launch();
        // With the completed count at 3 an interstitial is due on entry, so its place after the
        // feed can be checked, and the door's lack of any ad call means something.
        store().setInteger(StoredKeys::kKidozCounterCompleted, 3);
        clearTrace();
        show(FrameProbe::createScene(c.game));
        const int screen = indexOf(Fields{{"kind", "screen"}, {"name", c.screen}});
        const int volume = indexOf(Fields{{"kind", "music"}, {"op", "volume"}, {"value", 0.5}});
        // A missing entry gives a negative index. Once the screen entry is known to be there, each
        // later "greater than" check also proves that its own entry exists.
        ASSERT_GE(screen, 0);
        EXPECT_GT(volume, screen);
        EXPECT_EQ(count(Fields{{"kind", "music"}, {"op", "play"}}), 0) << "no music started";
        if (*c.feed) {
            const int feed = indexOf(Fields{{"call", c.feed}});
            EXPECT_GT(feed, volume);
            EXPECT_GT(indexOf("showKidozInterstitial"), feed) << "completed stands at 3";
        } else {
            EXPECT_EQ(count(Fields{{"kind", "ad"}}), 0) << "the door makes no ad call";
        }
        EXPECT_EQ(anyNode("back_menu")->getLocalZOrder(), c.menuZ);
    }
}

TEST_F(Frame, TouchHandlersAreThoseOfTheRow) {
    for (std::string_view game : {Row::Hat, Row::Sticker}) {
        open(game);
        drag({300, 300}, {400, 300}, 0.2);
        frame();
        EXPECT_EQ(probe()->downs, 1);
        const bool dragGame = game == Row::Sticker;
        // The number of moves depends on how drag() splits its path, so only their presence is
        // checked. The hat row gets the touch down and nothing after it.
        EXPECT_EQ(probe()->moves > 0, dragGame);
        EXPECT_EQ(probe()->ups, dragGame ? 1 : 0);
    }
}

struct QuestionCase {
    std::string_view game;
    const char* file;   // nullptr: no question
    double setStageAt;  // < 0: never
};

TEST_F(Frame, TheQuestionIsSpokenAfterOneSecondAndSomeGamesThenSetTheStage) {
    const QuestionCase cases[] = {
        {Row::Maze, "audio/qn_1_1.mp3", -1},        {Row::Decoration, nullptr, -1},
        {Row::Lamb, "audio/qn_3_1.mp3", 5.5},       {Row::Hat, "audio/qn_4_1.mp3", 3.0},
        {Row::DragAndDrop, "audio/qn_7_1.mp3", -1}, {Row::Fizzo, "audio/qn_6_1.mp3", 4.5},
        {Row::Sticker, "audio/qn_7_1.mp3", -1},     {Row::Door, nullptr, -1},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(std::string(c.game));
        open(c.game);
        // open() has already run one frame, so the scene began 1/60 s before now.
        const double start = now() - 1.0 / 60;
        std::optional<double> stagedAt;
        runUntil(
            [&] {
                // Only the first call's time is kept. Returning false lets the run last the full 7
                // s, beyond the latest expected time of 5.5 s, so that "never" and "exactly once"
                // are tested too.
                if (!stagedAt && probe()->setStages > 0) stagedAt = now() - start;
                return false;
            },
            7);
        if (c.file) {
            const Fields play = {{"op", "play"}, {"file", c.file}};
            ASSERT_EQ(count(play), 1);
            // The tolerance is 1.5 / 60 = 0.025 s, a frame and a half, since a timed step can only
            // happen on a frame.
            EXPECT_NEAR(timeOf(play) - start, 1.0, 1.5 / 60);
            EXPECT_EQ(count(Fields{{"op", "play"}, {"file", c.file}, {"voice", true}}), 1)
                << "the question is the voice";
        } else {
            EXPECT_EQ(count(Fields{{"kind", "effect"}, {"op", "play"}}), 0);
        }
        if (c.setStageAt < 0) {
            EXPECT_FALSE(stagedAt.has_value());
        } else {
            ASSERT_TRUE(stagedAt.has_value());
            EXPECT_NEAR(*stagedAt, c.setStageAt, 1.5 / 60);
            EXPECT_EQ(probe()->setStages, 1);
        }
    }
}

// --- the reward
// ------------------------------------------------------------------------------------

TEST_F(Frame, SceneFormPraisesAnimatesAndEndsFourSecondsLater) {
    open(Row::Sticker);
    // The question is spoken after 1 s. Waiting past it and then clearing the trace makes the
    // check for no sound at all refer to the reward alone.
    runFor(4);
    clearTrace();
    const double start = now();
    probe()->fn_stars();
    EXPECT_EQ(count(Fields{{"op", "play"}}), 0) << "the praise comes with the ending";
    ASSERT_NE(anyNode("smoke_screen"), nullptr);
    EXPECT_EQ(anyNode("smoke_screen")->getLocalZOrder(), 10);
    EXPECT_EQ(anyNode("cloud")->getLocalZOrder(), 11);
    EXPECT_EQ(probe()->a->getOpacity(), 0);
    // The extra frame makes sure that the step due at 1 s has run. The moments looked at are then
    // about 1.02, 2.02 and 3.52 s, all before the ending at 4 s.
    runFor(1.0 + 1.0 / 60);
    EXPECT_EQ(probe()->a->getOpacity(), 255);
    EXPECT_NEAR(timeOf(Fields{{"file", "audio/qn_7_2.mp3"}}) - start, 1.0, 1.5 / 60);
    runFor(1.0);
    EXPECT_NE(probe()->a->frameName(), "zelka_1.png") << "A animates";
    runFor(1.5);
    EXPECT_EQ(probe()->b->frameName(), "zelka_1.png") << "B played its list once, 12 down to 1";
    ASSERT_TRUE(runUntil([this] { return count("STICKER GAME completed") > 0; }, 1));
    EXPECT_NEAR(timeOf("STICKER GAME completed") - start, 4.0, 1.5 / 60);
    const int event = indexOf(Fields{{"category", "GAME 07"},
                                     {"action", "STICKER GAME completed"},
                                     {"label", ""},
                                     {"value", 0}});
    const int page = indexOf(Fields{{"file", "audio/pageTurn.mp3"}});
    const int counter = indexOf(Fields{{"key", "kidozCounter-Completed"}, {"value", 1}});
    const int fade = indexOf(Fields{
        {"class", "Game07Scene"}, {"transition.type", "fade"}, {"transition.duration", 1.0}});
    // The chain fixes the order event, page turn, completed counter, fade. Requiring event to be
    // at least 0 is enough to show that all four were found.
    EXPECT_TRUE(event >= 0 && page > event && counter > page && fade > counter)
        << event << " " << page << " " << counter << " " << fade;
    runFor(1.1);
    EXPECT_EQ(screen(), "Game07Scene") << "level 1 leads to the next level";
}

TEST_F(Frame, SceneFormOfTheMazePraisesAtOnceWithoutAPageTurn) {
    open(Row::Maze, 2);  // level 3
    clearTrace();
    probe()->fn_stars();
    // Counted before another frame has run, so the praise must come from within fn_stars() itself.
    EXPECT_EQ(count(Fields{{"op", "play"}, {"file", "audio/qn_1_2.mp3"}}), 1);
    runFor(4.1);
    EXPECT_EQ(count("RUFO GAME completed"), 1);
    EXPECT_EQ(count("qn_7_2"), 0);
    EXPECT_EQ(count("pageTurn"), 0);
    runFor(1.1);
    EXPECT_EQ(screen(), "SelectionScene") << "level 3 leads back to the picker";
}

TEST_F(Frame, CharacterFormPlaysTheFramesThenTheGameStepThenEnds) {
    open(Row::Lamb);
    clearTrace();
    FrameProbe* lamb = probe();
    // The ending replaces the scene and may destroy the layer that lamb points to. Holding the
    // layer's own pointer keeps lamb readable for the last check of gameSteps.
    const engine::Ptr<engine::Node> keep = lamb->self();  // read after the scene has gone
    const double start = now();
    lamb->fn_stars();
    EXPECT_EQ(count(Fields{{"op", "play"}, {"file", "audio/qn_3_2.mp3"}}), 1);
    EXPECT_EQ(anyNode("smoke_screen")->getLocalZOrder(), 10);
    ASSERT_TRUE(runUntil([&] { return lamb->gameSteps > 0; }, 2));
    EXPECT_NEAR(now() - start, 12 * 0.06, 1.5 / 60) << "12 frames at 0.06 s, no first delay";
    EXPECT_EQ(lamb->a->frameName(), "zelka_12.png");
    ASSERT_TRUE(runUntil([this] { return count("WENDLE GAME completed") > 0; }, 4));
    // 12 frames * 0.06 s = 0.72 s, and the ending comes 3 s after the game step, at 3.72 s.
    EXPECT_NEAR(now() - start, 0.72 + 3.0, 1.5 / 60);
    EXPECT_EQ(lamb->gameSteps, 1);
    EXPECT_EQ(count("pageTurn"), 0);
}

// --- leaving
// ----------------------------------------------------------------------------------------

TEST_F(Frame, OnlyTheStickerGamesBackButtonAsksForAnInterstitial) {
    for (std::string_view game : {Row::Sticker, Row::Hat}) {
        launch();
        // One tap takes the count from 2 to 3, where the sticker row asks for its interstitial.
        // The hat row reaches the same count and must stay silent.
        store().setInteger(StoredKeys::kKidozCounterAborted, 2);
        clearTrace();
        show(FrameProbe::createScene(game));
        tapNode("back");
        EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterAborted), 3);
        EXPECT_EQ(count("showKidozInterstitial"), game == Row::Sticker ? 1 : 0);
        runFor(1.1);
        EXPECT_EQ(screen(), "SelectionScene");
    }
}

TEST_F(Frame, TheDecorationGameAlwaysReturnsToTheThemePicker) {
    open(Row::Decoration);
    tapNode("back");
    runFor(1.1);
    EXPECT_EQ(screen(), "Game02SelectionScene");

    open(Row::Decoration);
    // The ending must leave this as it was, because the decoration game goes back to its theme
    // picker and not on to a next level.
    const int levelBefore = app().levelCounter;
    probe()->fn_stars();
    runFor(4.1);
    EXPECT_EQ(count("DECORATION GAME completed"), 1);
    EXPECT_EQ(count("pageTurn"), 1);
    runFor(1.1);
    EXPECT_EQ(screen(), "Game02SelectionScene");
    EXPECT_EQ(app().levelCounter, levelBefore);
}

TEST_F(Frame, TheDoorLeavesWithoutCountingAnAbort) {
    open(Row::Door);
    probe()->fn_stars();
    EXPECT_EQ(anyNode("smoke_screen"), nullptr) << "the door has no reward";
    key(6);
    // This matches a write to the counter whatever its value, so a reset would be caught as well.
    EXPECT_EQ(count(Fields{{"key", "kidozCounter-Aborted"}}), 0);
    EXPECT_GE(indexOf(Fields{{"file", "audio/button.mp3"}}), 0);
    runFor(1.1);
    EXPECT_EQ(screen(), "SelectionScene");
}

TEST_F(Frame, BackDuringLevelTwoLeavesTheLevelCounterForThePickerToZero) {
    open(Row::Hat, 1);
    // open() sets the counter to 1 and countVisitLevel(), called while the probe builds its
    // content, makes it 2.
    EXPECT_EQ(probe()->level(), 2);
    tapNode("back");
    runFor(1.1);
    EXPECT_EQ(screen(), "SelectionScene");
    // Leaving neither takes the level back nor clears the counter; the 2 is still there with the
    // picker on show.
    EXPECT_EQ(app().levelCounter, 2);
    EXPECT_EQ(count("HAT GAME completed"), 0);
}

}  // namespace
}  // namespace gloomberry::testing

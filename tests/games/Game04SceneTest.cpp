// The hat game played as a child plays it: taps on the hats through the real
// touch path, the clock advanced frame by frame, results read from the scene
// graph and the trace.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "games/Game04Scene.h"
#include "kit/StoredKeys.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {
namespace {

// Plays the hat game by taps on hats and by advancing the clock, and checks what the scene graph,
// the stored counters and the trace then show. The helpers read the treat's place from the running
// scene, so a test can tap the right hat or a wrong one under any seed. A tap counts only in the
// phase where tapsAllowed() holds, so a test that wants a tap to register waits for that phase
// first. The timed tests share one schedule: closing begins 3 s into the level or 3.9 s after a
// find, and the reward 2.9 s after the last find.
class HatGame : public GameSceneFixture {
protected:
    // A level as the picker starts a visit (counters zeroed, picks drawn),
    // after levelsDone levels of the visit.
    void startLevel(int levelsDone = 0, std::array<int, 3> picks = {1, 2, 3},
                    std::uint32_t seed = 1) {
        // The argument is levels already done, not the level number: 0 opens level 1 and 2 opens
        // level 3.
        startGameLevel(&Game04Scene::createScene, levelsDone, picks, seed);
    }

    // Looked up afresh on each call, because each level is a new scene. A pointer kept from an
    // earlier call belongs to the earlier level.
    Game04Scene* game() { return layerOf<Game04Scene>(); }
    engine::Node* hat(int n) { return anyNode("hat_" + std::to_string(n)); }
    engine::Vec2 hatCentre(int n) { return hat(n)->getWorldBoundingBox().center(); }
    std::string label() { return static_cast<engine::Label*>(anyNode("count_label"))->getString(); }

    // Until the swaps of the current find are over and a tap counts.
    void waitForTaps() {
        // The null test comes first because the condition may run while no hat game layer is on
        // show. ASSERT_TRUE also requires this helper to return void.
        ASSERT_TRUE(runUntil([this] { return game() && game()->tapsAllowed(); }, 30))
            << "no tap phase";
    }
    // The centre is read at the moment of the tap, so a lifted or moved hat is tapped where it now
    // stands.
    void tapHat(int n) { tap(hatCentre(n)); }
    // Gives the next hat round the circle: 1 gives 2, 2 gives 3 and 3 gives 1, so the result never
    // equals itemHat().
    int wrongHat() { return game()->itemHat() % 3 + 1; }
    // Returns straight after the tap, before the find has played out. Calls can follow one another
    // because each waits for the next tap phase.
    void findOnce() {
        waitForTaps();
        tapHat(game()->itemHat());
    }
    // Every y of the hats, to tell whether one moved.
    std::array<float, 3> hatYs() {
        return {hat(1)->getPositionY(), hat(2)->getPositionY(), hat(3)->getPositionY()};
    }
};

// --- the level table --------------------------------------------------------------------------

struct LevelCase {
    // Counts from 1, so the tests pass level - 1 to startLevel.
    int level;
    int finds;
    int swaps;
};

// GoogleTest finds this overload by argument type and uses it to show the parameter in its output.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class HatLevels : public HatGame, public ::testing::WithParamInterface<LevelCase> {};

// The badge shows the finds still to go: level 1 starts at 3 and reads 2, 1 and 0 after its finds.
TEST_P(HatLevels, EndsAfterExactlyItsFindsAndCountsDownOnTheBadge) {
    const LevelCase c = GetParam();
    startLevel(c.level - 1);
    EXPECT_EQ(game()->findsNeeded(), c.finds);
    EXPECT_EQ(game()->swapsPerFind(), c.swaps);
    EXPECT_EQ(label(), std::to_string(c.finds));
    for (int found = 1; found <= c.finds; ++found) {
        // Checked before the tap, so at the third find exactly two right-sounds have been played.
        EXPECT_EQ(count(Fields{{"file", "audio/right.mp3"}}), found - 1);
        EXPECT_EQ(anyNode("smoke_screen"), nullptr) << "no reward before the last find";
        findOnce();
        // Long enough for the badge to change, yet well short of the reward, so the next pass can
        // still expect no smoke screen.
        runFor(0.5);
        EXPECT_EQ(label(), std::to_string(c.finds - found));
    }
    EXPECT_EQ(game()->foundCount(), c.finds);
    // With the 0.5 s from the loop this makes 3.0 s after the last tap, just past the 2.9 s at
    // which the reward starts.
    runFor(2.5);  // the again-sound, 1 s, then the reward instead of a new find
    ASSERT_NE(anyNode("smoke_screen"), nullptr);
    EXPECT_FALSE(game()->tapsAllowed());
    EXPECT_EQ(count(Fields{{"op", "play"}, {"file", "audio/qn_4_2.mp3"}}), 1);
    // Reaches 8.0 s after the last tap. The completion event is due at about 2.9 + 4.94 = 7.84 s.
    runFor(5);
    EXPECT_EQ(count(Fields{{"action", "HAT GAME completed"}}), 1);
}

INSTANTIATE_TEST_SUITE_P(ThreeLevels, HatLevels,
                         ::testing::Values(LevelCase{1, 3, 2}, LevelCase{2, 4, 3},
                                           LevelCase{3, 5, 4}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return "Level" + std::to_string(info.param.level);
                         });

// --- taps ---------------------------------------------------------------------------------------

TEST_F(HatGame, AWrongTapLiftsThatHatForAMomentAndCountsNothing) {
    startLevel();
    waitForTaps();
    const int wrong = wrongHat();
    const float closedY = hat(wrong)->getPositionY();
    // Hat 1's height is used for whichever hat is wrong, so the check needs hats of equal height.
    const float h = hat(1)->getContentSize().height;
    tapHat(wrong);
    runFor(0.4);
    EXPECT_NEAR(hat(wrong)->getPositionY(), closedY + h, 0.5f) << "lifted by its height";
    EXPECT_EQ(count("drop_wrong.mp3"), 1);
    EXPECT_FALSE(anyNode("item")->isVisible()) << "the treat stays hidden";

    // While it is up, no hat counts, not even the right one.
    tapHat(game()->itemHat());
    tapHat(wrong);
    EXPECT_EQ(game()->foundCount(), 0);
    EXPECT_EQ(count("drop_wrong.mp3"), 1);

    // By now 1.4 s have passed since the wrong tap, enough for the hat to go up and come down.
    runFor(1.0);
    EXPECT_NEAR(hat(wrong)->getPositionY(), closedY, 0.5f) << "and comes down again";
    EXPECT_EQ(game()->foundCount(), 0);
    EXPECT_EQ(label(), "3");

    // No new swaps: the treat is where it was, and the right hat now counts.
    EXPECT_TRUE(game()->tapsAllowed());
    tapHat(game()->itemHat());
    runFor(0.5);
    EXPECT_EQ(game()->foundCount(), 1);
    EXPECT_EQ(label(), "2");
}

TEST_F(HatGame, TapsDuringTheIntroTheClosingAndTheSwapsDoNothing) {
    startLevel();
    auto tapAll = [this] {
        for (int n = 1; n <= 3; ++n) tapHat(n);
    };
    const auto raised = hatYs();
    tapAll();  // intro: the hats are open, the treat in sight
    runFor(2.5);
    tapAll();
    // Exact equality is intended: at 2.5 s the closing has not begun, so nothing may have moved a
    // hat.
    EXPECT_EQ(hatYs(), raised) << "no hat lifted or dropped by a tap";
    runFor(0.6);  // fn_setStage at 3 s: closing
    tapAll();
    // This brings the clock to about 4.3 s, some 1.3 s after the closing began.
    runFor(1.2);  // swapping
    tapAll();
    // About 4.7 s. Level 1 makes two swaps of at least 0.7 s each, and they start no sooner than
    // half a second after the closing begins, so they cannot be over before 4.9 s.
    runFor(0.4);
    tapAll();
    EXPECT_EQ(game()->foundCount(), 0);
    EXPECT_EQ(count("drop_wrong.mp3"), 0);
    EXPECT_EQ(count("audio/right.mp3"), 0);
    EXPECT_EQ(label(), "3");
}

TEST_F(HatGame, TapsWhileTheHatsStandOpenAfterAFindDoNothing) {
    startLevel();
    findOnce();
    // Through the find's pause, the again-sound and up to the next closing.
    for (int i = 0; i < 8; ++i) {
        // Eight steps add up to 3.6 s, short of the next closing at 3.9 s after the find.
        runFor(0.45);
        for (int n = 1; n <= 3; ++n) tapHat(n);
    }
    EXPECT_EQ(game()->foundCount(), 1);
    EXPECT_EQ(count("audio/right.mp3"), 1);
    EXPECT_EQ(count("drop_wrong.mp3"), 0);
    EXPECT_EQ(label(), "2");
}

TEST_F(HatGame, TheTreatStaysWhereItWasFoundAndTheNextFindClosesOverIt) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        startLevel(0, {1, 2, 3}, seed);
        waitForTaps();
        // Read before the tap, so the later check can tell whether the find or the closing changed
        // the treat's hat.
        const int found = game()->itemHat();
        tapHat(found);
        engine::Node* item = anyNode("item");
        EXPECT_TRUE(item->isVisible());
        runFor(3.6);  // up to the next closing (3.9 s after the tap): in sight below its hat
        // Only x is compared here, since the raised hat no longer covers the treat's height.
        const engine::Rect open = hat(found)->getBoundingBox();
        EXPECT_TRUE(item->isVisible());
        EXPECT_TRUE(item->getPositionX() > open.minX() && item->getPositionX() < open.maxX())
            << "seed " << seed;
        // 3.6 + 0.8 = 4.4 s after the tap, half a second into the closing.
        runFor(0.8);  // closed over it, before the first swap
        EXPECT_EQ(game()->itemHat(), found) << "seed " << seed;
        // Both values are in parent coordinates, so this comparison needs the hat and the treat to
        // share a parent.
        EXPECT_TRUE(hat(found)->getBoundingBox().containsPoint(item->getPosition()))
            << "seed " << seed;
    }
}

TEST_F(HatGame, TheLeftHatWinsWhereBoxesOverlap) {
    startLevel();
    waitForTaps();
    // Slide hat 2 half over hat 1 and tap where both boxes are: hat 1 is tested first.
    const int item = game()->itemHat();
    const float closedY = hat(1)->getPositionY();
    const float h = hat(1)->getContentSize().height;
    // With equal widths w, hat 2 now reaches from w/4 left of hat 1's centre to 3w/4 right of it.
    // A point 5 units inside hat 1's right edge therefore lies in both boxes.
    hat(2)->setPositionX(hat(1)->getPositionX() + hat(1)->getContentSize().width * 0.25f);
    const engine::Rect left = hat(1)->getBoundingBox();
    ASSERT_TRUE(hat(2)->getBoundingBox().containsPoint({left.maxX() - 5, left.midY()}));
    tap({left.maxX() - 5, left.midY()});
    runFor(0.5);
    // The seed decides where the treat is, so either outcome is accepted as long as hat 1 took the
    // tap: a find if the treat is there, otherwise a wrong lift of hat 1 with hat 2 still down.
    if (item == 1) {
        EXPECT_EQ(game()->foundCount(), 1);
    } else {
        EXPECT_EQ(game()->foundCount(), 0);
        EXPECT_NEAR(hat(1)->getPositionY(), closedY + h, 0.5f) << "hat 1 is the one lifted";
        EXPECT_EQ(hat(2)->getPositionY(), closedY);
    }
}

// --- swaps ---------------------------------------------------------------------------------------

TEST_F(HatGame, AnOuterSwapTakesTwiceAsLongAndGoesTwiceAsFarWhileTheMiddleHatStays) {
    // Watch the first swap of several levels until both kinds have been seen.
    bool seenOuter = false, seenNeighbour = false;
    // At most 19 seeds are tried, and the loop stops as soon as both kinds of swap have been seen.
    for (std::uint32_t seed = 1; seed < 20 && !(seenOuter && seenNeighbour); ++seed) {
        startLevel(2, {1, 2, 3}, seed);
        std::array<float, 3> home{};
        for (int n = 1; n <= 3; ++n) home[static_cast<size_t>(n - 1)] = hat(n)->getPositionX();
        const float spacing = home[1] - home[0];
        // Sideways distance of a hat from its starting place. It is exactly 0 at rest, which the
        // waits below depend on.
        auto off = [&](int n) {
            return std::abs(hat(n)->getPositionX() - home[static_cast<size_t>(n - 1)]);
        };
        ASSERT_TRUE(runUntil([&] { return off(1) + off(2) + off(3) > 0; }, 10));
        // A neighbour swap moves hat 2 with one other hat, so hats 1 and 3 moving together can
        // only be an outer swap.
        const bool outer = off(1) > 0 && off(3) > 0;
        // Movement is first seen one frame after it began, so that frame is taken off the start
        // time.
        const double start = director().totalTime() - 1.0 / 60;
        float farthest = 0;
        bool middleMoved = false;
        ASSERT_TRUE(runUntil(
            [&] {
                farthest = std::max({farthest, off(1), off(2), off(3)});
                middleMoved = middleMoved || off(2) > 0;
                // The swap is over when every numbered hat is back at its own starting x. After a
                // swap the number therefore belongs to the place, not to the hat that was seen
                // travelling.
                return off(1) + off(2) + off(3) == 0;
            },
            3));
        const double seconds = director().totalTime() - start;
        if (outer) {
            seenOuter = true;
            EXPECT_NEAR(seconds, 1.4, 1.5 / 60);
            // Positions are sampled once a frame, so the peak may be missed slightly. One average
            // step is 2 * spacing / 84 frames, about 2.4% of the spacing and inside the 5%
            // allowed.
            EXPECT_NEAR(farthest, 2 * spacing, spacing * 0.05f);
            EXPECT_FALSE(middleMoved);
        } else {
            seenNeighbour = true;
            EXPECT_NEAR(seconds, 0.7, 1.5 / 60);
            EXPECT_NEAR(farthest, spacing, spacing * 0.05f);
        }
    }
    // Without this, a run that met only one kind of swap would pass with the other branch never
    // checked.
    EXPECT_TRUE(seenOuter && seenNeighbour);
}

// --- the visit
// -------------------------------------------------------------------------------------

TEST_F(HatGame, AVisitShowsThreePicturePairsAndEndsInThePicker) {
    // The picks differ from the level numbers, so a scene that used its level as the picture
    // number would fail.
    startLevel(0, {3, 1, 2});
    std::set<std::string> hats, items;
    for (int level = 1; level <= 3; ++level) {
        ASSERT_EQ(screen(), "Game04Scene");
        ASSERT_EQ(game()->level(), level);
        const int expected = std::array<int, 3>{3, 1, 2}[static_cast<size_t>(level - 1)];
        EXPECT_EQ(game()->pictureNumber(), expected);
        const auto* hatSprite = static_cast<engine::Sprite*>(hat(1));
        const auto* item = static_cast<engine::Sprite*>(anyNode("item"));
        const auto* icon = static_cast<engine::Sprite*>(anyNode("count_icon"));
        EXPECT_EQ(hatSprite->textureName(), "game_4/hat_" + std::to_string(expected) + ".png");
        EXPECT_EQ(item->textureName(), "game_4/item_" + std::to_string(expected) + ".png");
        EXPECT_EQ(icon->textureName(), "common/count_" + std::to_string(expected) + ".png");
        // The set holds its own copies of the names, so they outlast the level's sprites.
        hats.insert(hatSprite->textureName());
        items.insert(item->textureName());

        Game04Scene* playing = game();
        for (int f = 0; f < playing->findsNeeded(); ++f) findOnce();
        // The old pointer is only compared here, not followed, because the level it points to may
        // be gone.
        ASSERT_TRUE(runUntil([&] { return game() != playing; }, 12))
            << "level " << level << " never ended";
        runFor(1.0);
    }
    EXPECT_EQ(hats.size(), 3u);
    EXPECT_EQ(items.size(), 3u);
    EXPECT_EQ(screen(), "SelectionScene");

    // The trace of the visit: per level its screen view and feed call at set-up
    // and its completion event; the next level is built (its own set-up) before
    // the 1 s fade to it starts; after the third the fade goes to the picker.
    const Fields screenView = {{"name", "GAME 04 - Hat Game"}};
    const Fields feed = {{"call", "bottomKidozFeed"}};
    const Fields done = {
        {"category", "GAME 04"}, {"action", "HAT GAME completed"}, {"label", ""}, {"value", 0}};
    const Fields fadeToNext = {
        {"class", "Game04Scene"}, {"transition.type", "fade"}, {"transition.duration", 1.0}};
    const Fields fadeToPicker = {{"transition.type", "fade"}, {"transition.duration", 1.0}};
    // Only the order counts here, and other records may lie between the steps. The last step names
    // no class, so it would match a fade to a level too; its place after the third completion sets
    // it apart.
    const std::vector<Fields> steps = {screenView, feed,       done, screenView,
                                       feed,       fadeToNext, done, screenView,
                                       feed,       fadeToNext, done, fadeToPicker};
    int at = 0;
    for (const auto& step : steps) {
        at = indexOf(step, at);
        ASSERT_GE(at, 0) << "missing or out of order: " << step;
        // Moves past the record just matched, so one record cannot serve two steps: a match at 7
        // makes the next search start at 8.
        ++at;
    }
    // The ordered search would overlook extra records, so the totals are checked separately.
    EXPECT_EQ(count(screenView), 3) << "one screen view per level";
    EXPECT_EQ(count(Fields{{"category", "GAME 04"}}), 3);
    EXPECT_EQ(count("showKidozInterstitial"), 0)
        << "completed stood at 0, 1, 2 at the three set-ups";
    EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterCompleted), 3);
    EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterAborted), 0);
    EXPECT_EQ(count(Fields{{"key", "kidozCounter-Aborted"}, {"value", 1}}), 0)
        << "a won level is no abort";

    // The next game set-up after three completed levels asks for an interstitial.
    app().stageCounter = app().levelCounter = 0;
    show(Game04Scene::createScene());
    EXPECT_EQ(count("showKidozInterstitial"), 1);
    // Searching from at skips the visit's own records, so the feed found belongs to the set-up
    // just made.
    const int nextFeed = indexOf(feed, indexOf(screenView, at));
    EXPECT_GE(nextFeed, 0);
    EXPECT_LT(nextFeed, indexOf("showKidozInterstitial"))
        << "the feed first, then the interstitial";
}

TEST_F(HatGame, TheRewardEndsInTheNextLevelAsTheFrameTimesIt) {
    startLevel();
    for (int f = 0; f < 3; ++f) findOnce();
    // findOnce returns right after its tap without advancing the clock further, so this is the
    // time of the third and last find of level 1.
    const double lastTap = director().totalTime();
    ASSERT_TRUE(runUntil([this] { return anyNode("smoke_screen") != nullptr; }, 5));
    EXPECT_NEAR(director().totalTime() - lastTap, 2.9, 2.0 / 60)
        << "0.4 + 1.5 + 1 s after the last tap";
    const double rewardAt = director().totalTime();
    EXPECT_EQ(anyNode("smoke_screen")->getLocalZOrder(), 10);
    EXPECT_EQ(anyNode("cloud")->getLocalZOrder(), 11);
    EXPECT_EQ(anyNode("zelka")->getLocalZOrder(), 11);
    EXPECT_EQ(anyNode("reward_item")->getLocalZOrder(), 11);
    // A counted reference, because the sprite's frame is read after the reward has ended, when the
    // level may be on its way out.
    const engine::Ptr<engine::Node> zelka = anyNode("zelka")->self();
    runFor(1.0);
    EXPECT_EQ(zelka->getOpacity(), 255);
    EXPECT_EQ(anyNode("smoke_screen")->getOpacity(), 255);
    ASSERT_TRUE(runUntil([this] { return count("HAT GAME completed") > 0; }, 6));
    EXPECT_NEAR(director().totalTime() - rewardAt, 4.94, 2.0 / 60);
    EXPECT_EQ(static_cast<engine::Sprite*>(zelka.get())->frameName(), "zelka_24.png");
}

// --- leaving
// -----------------------------------------------------------------------------------------

TEST_F(HatGame, BackDuringTheQuestionSilencesItAndNothingPendingRuns) {
    startLevel();
    runFor(1.2);  // the question is being spoken
    ASSERT_EQ(count(Fields{{"op", "play"}, {"file", "audio/qn_4_1.mp3"}}), 1);
    Game04Scene* level = game();
    const engine::Ptr<engine::Node> keep = level->self();  // to look at it after it has gone
    const auto raised = hatYs();
    tapNode("back");
    const int stop = indexOf(Fields{{"op", "stopAll"}});
    ASSERT_GE(stop, 0) << "the voice stops at once";
    const int fade = indexOf(Fields{{"kind", "scene"}}, stop);
    const int sound = indexOf(Fields{{"file", "audio/button.mp3"}}, stop);
    EXPECT_GT(fade, stop);
    EXPECT_GT(sound, fade) << "the button sound comes with the fade";
    EXPECT_TRUE(matches(traceOf("scene").back(), Fields{{"duration", 1.0}}));
    EXPECT_EQ(keep->getNumberOfRunningActions(), 0);
    // Carries the clock to about 4.2 s, past the 3 s at which the hats would have started to
    // close.
    runFor(3);
    EXPECT_EQ(screen(), "SelectionScene");
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(keep->findByName("hat_" + std::to_string(n))->getPositionY(),
                  raised[static_cast<size_t>(n - 1)])
            << "fn_setStage never ran: the hats never closed";
    EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterAborted), 1);
    EXPECT_EQ(count("showKidozInterstitial"), 0) << "only the sticker game's back asks for one";
}

TEST_F(HatGame, EveryKeyIsLoggedAndOnlyTheBackKeyLeaves) {
    startLevel();
    key(4);
    runFor(0.1);
    EXPECT_EQ(count("Key with keycode 4 pressed"), 1);
    EXPECT_EQ(screen(), "Game04Scene");
    key(6);
    EXPECT_EQ(count("Key with keycode 6 pressed"), 1);
    runFor(1.1);
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterAborted), 1);
}

TEST_F(HatGame, BackDuringTheRewardStillLeavesForThePickerAsAnAbort) {
    startLevel();
    for (int f = 0; f < 3; ++f) findOnce();
    ASSERT_TRUE(runUntil([this] { return anyNode("smoke_screen") != nullptr; }, 5));
    // Two seconds into a reward of 4.94 s, so completion is still pending when back is tapped. The
    // 6 s that follow would be ample for it to fire.
    runFor(2);
    tapNode("back");
    runFor(6);
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_EQ(count("HAT GAME completed"), 0) << "the level was left, not completed";
    EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterAborted), 1);
    EXPECT_EQ(count(Fields{{"kind", "scene"}}), 3) << "splash, the game, the picker: one fade only";
}

// Pictures to look at (set GLOOMBERRY_SHOTS to a folder to keep them): the
// open hats of the intro, the closing, a swap, a wrong lift, a find and the
// reward, on an exact-fit frame and on a no-border one.
TEST_F(HatGame, Screenshots) {
    const char* keep = std::getenv("GLOOMBERRY_SHOTS");
    const std::string folder = keep ? keep : dir_;
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        const std::string size = std::to_string(static_cast<int>(frameSize.width)) + "x" +
                                 std::to_string(static_cast<int>(frameSize.height));
        launch(frameSize, 3);
        // This test does not go through startLevel, so it sets the picks itself, after the launch
        // and before the scene is built.
        app().stagePicks = {2, 1, 3};
        show(Game04Scene::createScene());
        runFor(0.5);
        EXPECT_TRUE(shot(folder + "/hat_intro_" + size + ".png"));
        // 0.5 + 2.7 = 3.2 s, just after the closing starts at 3 s. The next step, to 4.4 s, falls
        // among the swaps.
        runFor(2.7);
        EXPECT_TRUE(shot(folder + "/hat_closing_" + size + ".png"));
        runFor(1.2);
        EXPECT_TRUE(shot(folder + "/hat_swap_" + size + ".png"));
        waitForTaps();
        tapHat(wrongHat());
        runFor(0.5);
        EXPECT_TRUE(shot(folder + "/hat_wrong_" + size + ".png"));
        // Lets the wrongly lifted hat come down again; until then the tap on the right hat would
        // not count.
        runFor(1.0);
        tapHat(game()->itemHat());
        runFor(0.7);
        EXPECT_TRUE(shot(folder + "/hat_found_" + size + ".png"));
        // With the find tapped above, these two make the three that level 1 needs before the
        // reward.
        findOnce();
        findOnce();
        ASSERT_TRUE(runUntil([this] { return anyNode("smoke_screen") != nullptr; }, 5));
        runFor(1.5);
        EXPECT_TRUE(shot(folder + "/hat_reward_" + size + ".png"));
    }
}

}  // namespace
}  // namespace gloomberry::testing

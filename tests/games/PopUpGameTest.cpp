// The lamb and the fizzo games played as a child plays them: taps on the
// creatures through the real touch path, the clock advanced frame by frame,
// results read from the scene graph and the trace. Each behaviour runs for
// both games, which share their rules.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "kit/StoredKeys.h"
#include "tests/games/PopUpGameTestSupport.h"

namespace gloomberry::testing {
namespace {

class PopUp : public PopUpFixture, public ::testing::WithParamInterface<PopUpCase> {};

INSTANTIATE_TEST_SUITE_P(BothGames, PopUp, ::testing::Values(kLamb, kFizzo),
                         [](const auto& info) { return std::string(info.param.name); });

// --- drawing the places ---------------------------------------------------------------------

TEST_P(PopUp, NeverTheSamePlaceTwiceInARowWhetherTheOneBeforeDuckedOrWasFound) {
    const PopUpCase c = GetParam();
    std::set<int> seen;
    int draws = 0, foundBefore = 0;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        startLevel(c, 2, {1, 2, 1}, seed);  // level 3: seven finds, so room for both kinds
        int last = 0;
        for (int n = 0; n < 14; ++n) {
            const int place = waitForPopUp();
            ASSERT_GE(place, 1);
            ASSERT_LE(place, c.places);
            EXPECT_NE(place, last) << "seed " << seed << ", draw " << n;
            seen.insert(place);
            last = place;
            draws += 1;
            // Every third creature is found, the others duck.
            if (n % 3 == 2 && game()->foundCount() < game()->findsNeeded() - 1) {
                tap(hitCentre(place));
                foundBefore += 1;
                ASSERT_EQ(game()->previousPlace(), place);
            }
        }
    }
    EXPECT_EQ(draws, 84);
    EXPECT_GE(foundBefore, 18);
    EXPECT_EQ(static_cast<int>(seen.size()), c.places) << "every place comes up";
}

// --- taps
// -----------------------------------------------------------------------------------------

TEST_P(PopUp, ATapDuringThePopUpCountsAndTheCreatureFadesAway) {
    const PopUpCase c = GetParam();
    startLevel(c);
    const int place = waitForPopUp();
    runFor(0.3);  // still rising: the pop-up lasts about a second
    ASSERT_NE(creature(place)->frameName(), c.fizzo ? "6_fizzo_18.png" : "3_sh_19.png");
    tap(hitCentre(place));
    EXPECT_EQ(game()->foundCount(), 1);
    EXPECT_FALSE(game()->isUp(place));
    EXPECT_EQ(label(), "2");
    EXPECT_EQ(findSounds(), 1);
    runFor(0.45);
    EXPECT_LT(creature(place)->getOpacity(), 30);
    EXPECT_EQ(ducks(), 0) << "a found creature does not duck";
    tap(hitCentre(place));  // a second tap on the fading one
    EXPECT_EQ(game()->foundCount(), 1);
}

TEST_P(PopUp, TapsDuringTheQuestionOnEmptyPlacesAndOnADuckingCreatureDoNothing) {
    const PopUpCase c = GetParam();
    startLevel(c);
    auto tapAll = [&](int except) {
        for (int p = 1; p <= c.places; ++p)
            if (p != except) tap(hitCentre(p));
    };
    for (double t : {0.5, 1.5, 2.0}) {  // the question (4.5 s at the least)
        runFor(t);
        tapAll(0);
    }
    EXPECT_EQ(popUps(), 0);
    const int place = waitForPopUp();
    runFor(0.5);
    tapAll(place);  // empty places while one is up
    runFor(1.0);
    tapAll(place);
    EXPECT_EQ(game()->foundCount(), 0);
    ASSERT_TRUE(runUntil([&] { return ducks() == 1; }, 3));
    EXPECT_FALSE(game()->isUp(place));
    for (int i = 0; i < 3; ++i) {  // the ducking creature itself
        tap(hitCentre(place));
        runFor(0.08);
    }
    EXPECT_EQ(game()->foundCount(), 0);
    EXPECT_EQ(findSounds(), 0);
    EXPECT_EQ(label(), "3");
}

TEST_P(PopUp, ACreatureNotFoundIsUpForItsTimeThenDucksAndTheNextPopsUp) {
    const PopUpCase c = GetParam();
    startLevel(c);
    const double start = now();
    const int place = waitForPopUp();
    EXPECT_NEAR(now() - start, c.firstPopUp, 1.5 / 60);
    const double upAt = now();
    ASSERT_TRUE(runUntil([&] { return ducks() == 1; }, 5));
    EXPECT_NEAR(now() - upAt, c.upSeconds, 1.5 / 60);
    EXPECT_TRUE(creature(place)->isVisible()) << "it ducks in sight";
    const double duckAt = now();
    const int next = waitForPopUp();
    EXPECT_NEAR(now() - duckAt, c.duckSeconds, 1.5 / 60);
    EXPECT_NE(next, place);
    EXPECT_FALSE(creature(place)->isVisible());
    EXPECT_EQ(creature(place)->frameName(), c.fizzo ? "6_fizzo_1.png" : "3_sh_1.png");
}

// The hit areas are tested in place order; where two overlap, the first
// whose creature is up counts, and a tap outside every hit area misses even
// on the creature's own picture.
TEST_P(PopUp, OnlyTheHitAreaCountsNotTheCreaturesPicture) {
    const PopUpCase c = GetParam();
    startLevel(c);
    const int place = waitForPopUp();
    runFor(1.2);  // fully up
    const engine::Rect body = creature(place)->getWorldBoundingBox();
    const engine::Rect hit = hitArea(place)->getWorldBoundingBox();
    ASSERT_LT(body.minY(), hit.minY());
    tap({hit.midX(), (body.minY() + hit.minY()) / 2});  // the lower body, below the hit area
    EXPECT_EQ(game()->foundCount(), 0);
    tap({hit.minX() + 2, hit.maxY() - 2});  // the hit area's corner
    EXPECT_EQ(game()->foundCount(), 1);
}

// The hiding places are not to be seen: taking every hit area away changes no
// pixel, with a creature up in one of them.
TEST_P(PopUp, HitAreasAreInvisible) {
    const PopUpCase c = GetParam();
    startLevel(c);
    waitForPopUp();
    runFor(1.2);
    director().drawFrame();
    const engine::Image with = renderer_->readPixels();
    for (int p = 1; p <= c.places; ++p) hitArea(p)->removeFromParent();
    director().setNeedsRedraw();
    director().drawFrame();
    const engine::Image without = renderer_->readPixels();
    ASSERT_EQ(with.rgba.size(), without.rgba.size());
    EXPECT_TRUE(with.rgba == without.rgba);
}

// --- the level --------------------------------------------------------------------------------

struct LevelCase {
    PopUpCase game;
    int level;
    int finds;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.game.name << " level " << c.level;
}

class PopUpLevels : public PopUpFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PopUpLevels, TheBadgeCountsDownAndTheRewardFollowsTheLastFindInTime) {
    const LevelCase c = GetParam();
    startLevel(c.game, c.level - 1);
    EXPECT_EQ(game()->level(), c.level);
    EXPECT_EQ(game()->findsNeeded(), c.finds);
    EXPECT_EQ(label(), std::to_string(c.finds));
    for (int found = 1; found <= c.finds; ++found) {
        findNext();
        EXPECT_EQ(label(), std::to_string(c.finds - found));
        EXPECT_EQ(anyNode("smoke_screen"), nullptr);
    }
    const double lastFind = now();
    const int popUpsBefore = popUps();
    ASSERT_TRUE(runUntil([&] { return anyNode("smoke_screen") != nullptr; }, 3));
    EXPECT_NEAR(now() - lastFind, c.game.toReward, 1.5 / 60);
    const double rewardAt = now();
    PopUpGame* playing = game();
    EXPECT_FALSE(static_cast<engine::MenuItemImage*>(anyNode("back"))->isEnabled());
    key(engine::KeyCode::kBack);  // follows the disabled back button: ignored
    EXPECT_EQ(count(c.game.fizzo ? "audio/qn_6_2.mp3" : "audio/qn_3_2.mp3"), 1);
    // The badge and the back button fade over 0.5 s from 0.5 s after the last find.
    runFor(1.0 - (now() - lastFind));
    for (const char* n : {"count_label", "count_base", "count_icon", "back"})
        EXPECT_EQ(anyNode(n)->getOpacity(), 0) << n;

    ASSERT_TRUE(runUntil([&] { return count(c.game.event) > 0; }, 6));
    EXPECT_NEAR(now() - rewardAt, c.game.rewardLength, 1.5 / 60);
    EXPECT_EQ(popUps(), popUpsBefore) << "no creature pops up after the last find";
    for (int p = 1; p <= c.game.places; ++p) EXPECT_FALSE(playing->isUp(p));
    runFor(1.1);
    EXPECT_EQ(screen(),
              c.level == 3 ? "SelectionScene" : (c.game.fizzo ? "Game06Scene" : "Game03Scene"));
}

INSTANTIATE_TEST_SUITE_P(ThreeLevels, PopUpLevels,
                         ::testing::Values(LevelCase{kLamb, 1, 3}, LevelCase{kLamb, 2, 5},
                                           LevelCase{kLamb, 3, 7}, LevelCase{kFizzo, 1, 3},
                                           LevelCase{kFizzo, 2, 5}, LevelCase{kFizzo, 3, 7}),
                         [](const auto& info) {
                             return std::string(info.param.game.name) + "Level" +
                                    std::to_string(info.param.level);
                         });

TEST_P(PopUp, TheRewardCreaturePopsUpAndBobsOverTheSmoke) {
    const PopUpCase c = GetParam();
    startLevel(c);
    for (int f = 0; f < 3; ++f) findNext();
    ASSERT_TRUE(runUntil([&] { return anyNode("smoke_screen") != nullptr; }, 3));
    const int z = c.fizzo ? 14 : 11;
    engine::Sprite* star =
        static_cast<engine::Sprite*>(anyNode(std::string("reward_") + c.creature));
    ASSERT_NE(star, nullptr);
    engine::Node* picture = anyNode("reward_picture");
    EXPECT_EQ(anyNode("smoke_screen")->getLocalZOrder(), c.fizzo ? 13 : 10);
    EXPECT_EQ(anyNode("cloud")->getLocalZOrder(), c.fizzo ? 14 : 11);
    EXPECT_EQ(star->getLocalZOrder(), z);
    EXPECT_EQ(picture->getLocalZOrder(), z);
    EXPECT_FLOAT_EQ(star->getScaleX(), c.fizzo ? 0.8f : 0.7f);
    const float startY = star->getPositionY();
    const float pictureY = picture->getPositionY();
    runFor(1.0);
    EXPECT_EQ(star->getOpacity(), 255);
    EXPECT_EQ(picture->getOpacity(), 255);
    runFor(0.35);  // the pop-up is over (about 1.1 s); the bob has begun
    EXPECT_EQ(star->frameName(), c.fizzo ? "6_fizzo_18.png" : "3_sh_19.png");
    EXPECT_GT(star->getPositionY(), startY);
    runFor(0.25);
    if (c.fizzo) {
        // The lantern jumps in place, twice a second.
        EXPECT_GT(picture->getPositionY(), pictureY);
    } else {
        EXPECT_EQ(picture->getPositionY(), pictureY) << "the lamb game's pumpkin stands still";
    }
}

// --- where a creature stands --------------------------------------------------------------------

TEST_P(PopUp, ADuckedCreatureKeepsItsBobOffsetAndAFoundOneIsPutBackExactly) {
    const PopUpCase c = GetParam();
    startLevel(c);
    const int ducked = waitForPopUp();
    const engine::Vec2 home = game()->placePoint(ducked);
    ASSERT_TRUE(runUntil([&] { return ducks() == 1; }, 5));
    // Two seconds of a 0.6 s bob end 0.2 s into a rise of 1 % of its height.
    const float d = 0.01f * creature(1)->getBoundingBox().size.height;
    EXPECT_NEAR(creature(ducked)->getPositionY() - home.y, d * 2 / 3, d * 0.1f);
    EXPECT_EQ(creature(ducked)->getPositionX(), home.x);

    const int found = waitForPopUp();
    const engine::Vec2 hitBefore = hitArea(found)->getPosition();
    runFor(1.4);  // bobbing
    ASSERT_NE(creature(found)->getPositionY(), game()->placePoint(found).y);
    tap(hitCentre(found));
    runFor(0.5);
    const engine::Vec2 back = game()->afterFindPoint(found);
    EXPECT_EQ(creature(found)->getPosition().x, back.x);
    EXPECT_EQ(creature(found)->getPosition().y, back.y);
    EXPECT_EQ(creature(found)->getOpacity(), 255);
    EXPECT_FALSE(creature(found)->isVisible()) << "hidden with the others by the next pop-up";
    EXPECT_EQ(hitArea(found)->getPosition().x, hitBefore.x) << "the hit area stays";
    EXPECT_EQ(hitArea(found)->getPosition().y, hitBefore.y);
    if (!c.fizzo) {
        EXPECT_EQ(back.x, game()->placePoint(found).x) << "a lamb goes back to its own place";
        EXPECT_EQ(back.y, game()->placePoint(found).y);
    }
    runFor(0.4);
    EXPECT_EQ(creature(found)->getOpacity(), 255) << "the fade does not come back";
}

}  // namespace
}  // namespace gloomberry::testing

namespace gloomberry::testing {
namespace {

// Pictures to look at (set GLOOMBERRY_SHOTS to a folder to keep them): the
// lamb field during the question, a lamb up behind the bushes, a found lamb
// fading, and the reward, on an exact-fit frame and on a no-border one. The
// fizzo game's pictures are in Game06SceneTest.cpp.
TEST_F(PopUpFixture, LambScreenshots) {
    const char* keep = std::getenv("GLOOMBERRY_SHOTS");
    const std::string folder = keep ? keep : dir_;
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        const std::string size = std::to_string(static_cast<int>(frameSize.width)) + "x" +
                                 std::to_string(static_cast<int>(frameSize.height));
        startLevel(kLamb, 0, {1, 2, 1}, 3, frameSize);
        runFor(2);
        EXPECT_TRUE(shot(folder + "/lamb_question_" + size + ".png"));
        const int place = waitForPopUp();
        runFor(1.5);
        EXPECT_TRUE(shot(folder + "/lamb_up_" + size + ".png"));
        tap(hitCentre(place));
        runFor(0.25);
        EXPECT_TRUE(shot(folder + "/lamb_found_" + size + ".png"));
        findNext();
        findNext();
        ASSERT_TRUE(runUntil([this] { return anyNode("smoke_screen") != nullptr; }, 3));
        runFor(1.5);
        EXPECT_TRUE(shot(folder + "/lamb_reward_" + size + ".png"));
    }
}

}  // namespace
}  // namespace gloomberry::testing

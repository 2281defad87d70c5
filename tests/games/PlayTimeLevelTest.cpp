// The play-time limit inside a game: a level in progress when the day's time
// is used up ends with the goodnight screen instead of the next level, and a
// level left unfinished gets one more minute at most.
#include "engine/Settings.h"
#include "kit/PlayTime.h"
#include "kit/StoredKeys.h"
#include "tests/games/PopUpGameTestSupport.h"

namespace gloomberry::testing {
namespace {

constexpr int kToday = 20270101;

class PlayTimeInALevel : public PopUpFixture {
protected:
    // The lamb game's first level, with seconds left of a ten-minute limit.
    void startWithSecondsLeft(double seconds) {
        startLevel(kLamb);
        director().settings().playTimeMinutes = 10;
        store().setInteger(StoredKeys::kPlayTimeDay, kToday);
        store().setInteger(StoredKeys::kPlayTimeSeconds, 10 * 60 - static_cast<int>(seconds));
        app().playTime().start([] { return kToday; });
        clearTrace();
    }
};

TEST_F(PlayTimeInALevel, TheLevelEndsFirstAndThenItIsGoodnight) {
    startWithSecondsLeft(1);
    runFor(1.1);
    ASSERT_TRUE(app().playTime().isUp());
    for (int f = 0; f < game()->findsNeeded(); ++f) findNext();
    ASSERT_TRUE(runUntil([&] { return anyNode("smoke_screen") != nullptr; }, 3));
    EXPECT_EQ(screen(), "Game03Scene") << "the reward plays";
    ASSERT_TRUE(runUntil([&] { return count(kLamb.event) > 0; }, 10));
    EXPECT_EQ(screen(), "GoodnightScene") << "at its end, instead of the second level";
    EXPECT_EQ(count(Fields{{"kind", "scene"}, {"class", "Game03Scene"}}), 0);
}

TEST_F(PlayTimeInALevel, ALevelLeftUnfinishedGetsOneMoreMinuteAtMost) {
    startWithSecondsLeft(1);
    runFor(1 + PlayTime::kGraceSeconds - 0.1);
    EXPECT_EQ(screen(), "Game03Scene");
    runFor(0.2);
    EXPECT_EQ(screen(), "GoodnightScene");
}

TEST_F(PlayTimeInALevel, WithTimeLeftTheNextLevelFollows) {
    startWithSecondsLeft(120);
    for (int f = 0; f < game()->findsNeeded(); ++f) findNext();
    ASSERT_TRUE(runUntil([&] { return count(kLamb.event) > 0; }, 10));
    runFor(1.1);
    EXPECT_EQ(screen(), "Game03Scene");
}

}  // namespace
}  // namespace gloomberry::testing

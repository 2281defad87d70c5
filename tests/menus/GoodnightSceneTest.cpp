// The play-time limit and the goodnight screen, frame by frame through the
// fixed clock: each limit of the table ends the day's play on the menus, a
// limit off never does, no time counts in the background or on the
// grown-ups' pages, a restart the same day goes on counting and a new day
// starts afresh; on the goodnight screen only the lock's right answer gives
// more time (one more period) and goes back to the main menu.
#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "kit/PlayTime.h"
#include "kit/Screens.h"
#include "kit/StoredKeys.h"
#include "tests/support/LockAnswer.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

// The day that day_ reports until a test moves it on. The store is seeded with the same value, so
// PlayTime takes the stored seconds as today's; kToday + 1 serves as the next day.
constexpr int kToday = 20270101;
constexpr double kFade = 2.0;  // into the goodnight screen

class Goodnight : public SceneFixture {
protected:
    // A launch with the limit set and secondsPlayed already counted today.
    void start(int limitMinutes, int secondsPlayed) {
        // The order matters. launch() comes first, as the app, the settings and the store below
        // are reached through it, and both keys are in the store before PlayTime starts and picks
        // them up. The lambda reads day_ at each call, so a test can change the day while the
        // clock runs. Clearing the trace last leaves only what the test itself causes.
        launch();
        director().settings().playTimeMinutes = limitMinutes;
        store().setInteger(StoredKeys::kPlayTimeDay, kToday);
        store().setInteger(StoredKeys::kPlayTimeSeconds, secondsPlayed);
        app().playTime().start([this] { return day_; });
        show(Screens::picker());
        clearTrace();
    }
    PlayTime& clock() { return app().playTime(); }
    std::string text(const std::string& name) {
        // The cast gives null both for a missing node and for one that is no label; either way the
        // result is an empty text.
        auto* label = dynamic_cast<engine::Label*>(anyNode(name));
        return label ? label->getString() : "";
    }
    bool lockShown() { return anyNode("lock") && anyNode("lock")->isVisible(); }
    // The right digits, or each of them one higher (a wrong answer).
    void answerLock(bool right) {
        // A failed ASSERT leaves only this helper, not the test that called it. For the wrong
        // answer, d % 9 + 1 stays on the keys 1 to 9: 3 becomes 4 and 9 wraps round to 1.
        tapNode("grownups");
        ASSERT_TRUE(lockShown());
        for (int d : testsupport::lockDigits(text("lock_question")))
            tapNode("digit_" + std::to_string(right ? d : d % 9 + 1));
        runFor(0.5);  // the check and the shake
    }

    int day_ = kToday;
};

TEST_F(Goodnight, EachLimitEndsThePlayOnTheMenusWhenItsTimeIsUp) {
    for (int limit : {10, 20, 30, 45, 60}) {
        SCOPED_TRACE(limit);
        // For a limit of 10 the count starts at 595 s: 4.9 s later it stands at 599.9 and the
        // picker still runs, and 0.2 s more take it past 600.
        start(limit, limit * 60 - 5);
        runFor(4.9);
        EXPECT_EQ(runningClass(), "SelectionScene");
        runFor(0.2);
        EXPECT_EQ(runningClass(), "GoodnightScene");
        EXPECT_EQ(count("Play time: the " + std::to_string(limit) +
                        " minutes of today are used up; good night"),
                  1);
        runFor(kFade + 10);
        EXPECT_EQ(runningClass(), "GoodnightScene") << "it stays";
        EXPECT_NEAR(clock().playedSeconds(), limit * 60, 0.1) << "its time does not count";
    }
}

TEST_F(Goodnight, AWholeLimitFromNothingCountsEveryFrameAndIsKeptEachMinute) {
    start(10, 0);
    runFor(10 * 60 - 0.1);
    EXPECT_EQ(runningClass(), "SelectionScene");
    // The stored value lags behind the running count: at 599.9 s the last write was the one at
    // 540.
    EXPECT_EQ(store().getInteger(StoredKeys::kPlayTimeSeconds), 9 * 60) << "the last whole minute";
    EXPECT_EQ(store().getInteger(StoredKeys::kPlayTimeDay), kToday);
    runFor(0.2);
    EXPECT_EQ(runningClass(), "GoodnightScene");
}

TEST_F(Goodnight, WithoutALimitNothingCountsAndNothingIsStored) {
    // More is already counted than the longest limit tried above allows, and the 90 s run is
    // longer than the minute between writes, so a count or a write would show.
    start(0, 5 * 3600);
    runFor(90);
    EXPECT_EQ(runningClass(), "SelectionScene");
    EXPECT_EQ(count("\"kind\":\"store\""), 0);
    EXPECT_EQ(clock().dueIn("SelectionScene"), std::numeric_limits<double>::infinity());
}

TEST_F(Goodnight, NoTimeCountsInTheBackgroundOrOnTheGrownUpsPages) {
    start(10, 10 * 60 - 30);
    app().applicationDidEnterBackground();
    EXPECT_EQ(store().getInteger(StoredKeys::kPlayTimeSeconds), 10 * 60 - 30) << "kept on the way";
    // 7200 frames are two minutes, four times the 30 s that are left.
    for (int f = 0; f < 120 * 60; ++f) frame();  // the host's frames go on; the clock stands
    app().applicationWillEnterForeground();
    EXPECT_NEAR(clock().playedSeconds(), 10 * 60 - 30, 1e-6);
    EXPECT_EQ(runningClass(), "SelectionScene");

    // Each page stays for 60 s, twice what is left, so a single page that counted would fail the
    // check at once.
    for (Screens::Factory page :
         {&Screens::settings, &Screens::playSettings, &Screens::focusAreas, &Screens::catalogue,
          &Screens::languages, &Screens::kioskSettings, &Screens::progress}) {
        show(page());
        runFor(60);
        EXPECT_NEAR(clock().playedSeconds(), 10 * 60 - 30, 1e-6) << runningClass();
    }
    show(Screens::mainMenu());
    runFor(29.9);
    EXPECT_EQ(runningClass(), "MainMenuScene");
    runFor(0.2);
    EXPECT_EQ(runningClass(), "GoodnightScene");
}

TEST_F(Goodnight, ARestartTheSameDayGoesOnAndANewDayStartsAfresh) {
    start(20, 0);
    runFor(7 * 60);
    app().applicationDidEnterBackground();
    // A second launch() stands for the restart. start() is not used here because it would
    // overwrite the stored day and seconds that this test is about.
    launch();
    director().settings().playTimeMinutes = 20;
    app().playTime().start([this] { return day_; });
    EXPECT_NEAR(clock().playedSeconds(), 7 * 60, 1) << "the same day";

    day_ = kToday + 1;
    launch();
    director().settings().playTimeMinutes = 20;
    app().playTime().start([this] { return day_; });
    EXPECT_EQ(clock().playedSeconds(), 0) << "another day";
}

TEST_F(Goodnight, OnlyTheLocksRightAnswerGivesOneMorePeriod) {
    start(10, 10 * 60 - 1);
    runFor(1.1 + kFade);
    ASSERT_EQ(runningClass(), "GoodnightScene");

    key(engine::KeyCode::kBack);
    runFor(2);
    EXPECT_EQ(runningClass(), "GoodnightScene") << "the back key has nowhere to go";
    director().settings().idleReturnMinutes = 2;
    // 150 s are more than the idle return's two minutes, so it has had its chance to act.
    runFor(150);
    EXPECT_EQ(runningClass(), "GoodnightScene") << "a station's idle return does not leave it";
    director().settings().idleReturnMinutes = 0;

    answerLock(false);
    EXPECT_FALSE(lockShown()) << "a wrong answer shakes it shut";
    runFor(2);
    EXPECT_EQ(runningClass(), "GoodnightScene");
    EXPECT_TRUE(clock().isUp());

    tapNode("grownups");
    tapNode("lock_close");
    EXPECT_FALSE(lockShown());
    EXPECT_EQ(runningClass(), "GoodnightScene");

    answerLock(true);
    EXPECT_FALSE(clock().isUp());
    // Ten minutes more from now on.
    const double left = clock().allowedSeconds() - clock().playedSeconds();
    // About 1200 s are now allowed and about 600 played. The extra period is counted from the
    // moment of the answer, and the wait inside answerLock has already used a little of it.
    EXPECT_GE(left, 10 * 60 - 1) << "less the second played since";
    EXPECT_LE(left, 10 * 60 + 1);
    EXPECT_NEAR(store().getInteger(StoredKeys::kPlayTimeExtraSeconds), 10 * 60, 1);
    runFor(1.1);
    EXPECT_EQ(runningClass(), "MainMenuScene");

    show(Screens::picker());
    // With the fade and the wait after the answer, at most 0.5 + 1.1 + 597 = 598.6 s of the new
    // 600 are gone. The 3.1 s below pass the limit even without those, as 597 + 3.1 = 600.1.
    runFor(10 * 60 - 3);  // the main menu's second counted too
    EXPECT_EQ(runningClass(), "SelectionScene");
    runFor(3.1);
    EXPECT_EQ(runningClass(), "GoodnightScene") << "the new period is used up too";
}

TEST_F(Goodnight, ANewDayWhileItIsShownGoesBackToTheMainMenu) {
    start(10, 10 * 60);
    runFor(kFade + 1);
    ASSERT_EQ(runningClass(), "GoodnightScene");
    day_ = kToday + 1;
    // The changed day is noticed while the screen is up, within five seconds; the other 1.1 s are
    // the time the right answer above is also given to reach the main menu.
    runFor(5 + 1.1);
    EXPECT_EQ(runningClass(), "MainMenuScene");
    EXPECT_EQ(count("Play time: a new day"), 1);
}

TEST_F(Goodnight, WendleYawnsNowAndThenWithHerMouthOpenWhileSheStretches) {
    start(10, 10 * 60);
    runFor(kFade + 0.1);
    ASSERT_EQ(runningClass(), "GoodnightScene");
    auto* wendle = dynamic_cast<engine::Sprite*>(anyNode("wendle"));
    ASSERT_TRUE(wendle);
    int yawns = 0;
    bool yawning = false;
    // The start values lie beyond any real scale, so the first frame seen replaces them.
    float lowest = 1e9f, highestYawning = 0;  // her height's scale, resting and stretching
    for (int f = 0; f < 30 * 60; ++f) {
        frame();
        const bool now = wendle->textureName() == "mainMenu/wendle_yawn.png";
        // Only the change from resting to yawning counts, so a yawn that lasts many frames is one
        // yawn.
        if (now && !yawning) ++yawns;
        lowest = std::min(lowest, wendle->getScaleY());
        if (now) highestYawning = std::max(highestYawning, wendle->getScaleY());
        yawning = now;
    }
    EXPECT_GT(highestYawning, lowest * 1.1f) << "she stretches up as she yawns";
    EXPECT_GE(yawns, 3);
    EXPECT_LE(yawns, 5) << "now and then, not all the time";
}

TEST_F(Goodnight, TheHostWakesForTheGoodnightWithNothingElsePending) {
    start(10, 10 * 60 - 42);
    // An upper bound only, since something else on the screen may ask for an earlier frame.
    EXPECT_LE(director().nextWakeIn(), 42 + 1e-6);
    EXPECT_NEAR(clock().dueIn("SelectionScene"), 42, 1e-6);
    // A game gets the grace period on top of the 42 s, while a grown-ups' page, where no time
    // counts, is never due.
    EXPECT_NEAR(clock().dueIn("Game04Scene"), 42 + PlayTime::kGraceSeconds, 1e-6);
    EXPECT_EQ(clock().dueIn("SettingsScene"), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace gloomberry::testing

// The progress kept on the device: the fourteen days of play rolling on with
// the calendar and holding when the clock is set back, the levels and last
// day per game, time written in whole seconds with the rest carried (on the
// director's clock, which the frames advance), the idle return left out, the
// reset, and the store's keys staying bounded however long it is used.
#include <array>
#include <string>

#include "kit/Progress.h"
#include "tests/kit/AppFixture.h"

namespace gloomberry::testing {
namespace {

int gDay = 0;
int testDay() {
    return gDay;
}

class ProgressRecord : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        launch();
        progress().setDayClock(&testDay);
    }
    Progress& progress() { return app().progress(); }
    void play(int game, int day, double seconds) {
        gDay = day;
        progress().enterGame(game);
        runFor(seconds);
        progress().leaveGame();
    }
    // The seconds of the newest `n` days, oldest first.
    template <size_t n>
    std::array<int, n> newest() {
        const auto days = progress().days();
        std::array<int, n> out{};
        for (size_t i = 0; i < n; ++i) out[i] = days[Progress::kDays - n + i];
        return out;
    }
};

TEST_F(ProgressRecord, TheFourteenDaysRollOnWithTheCalendarAndHoldWhenTheClockGoesBack) {
    struct Step {
        int day;  // the wall clock's day when played (0: only looked at)
        int game;
        double seconds;
        int lookDay;                // the day the page is looked at
        std::array<int, 3> newest;  // the three newest days then, oldest first
        int oldest;                 // the first of the fourteen
        int lastDay;                // the game's last day played after the step
    };
    const Step steps[] = {
        {20000, 3, 90.0, 20000, {0, 0, 90}, 0, 20000},
        {20001, 3, 30.0, 20001, {0, 90, 30}, 0, 20001},
        {20001, 3, 15.0, 20001, {0, 90, 45}, 0, 20001},
        // Thirteen days on: the first day is the oldest of the fourteen.
        {0, 3, 0, 20013, {0, 0, 0}, 90, 20001},
        // One more, played: the first day drops out, its next day is the oldest.
        {20014, 3, 20.0, 20014, {0, 0, 20}, 45, 20014},
        // The clock set back by nine days: the time goes to the newest day kept.
        {20005, 3, 10.0, 20005, {0, 0, 30}, 45, 20014},
        // Far on: nothing older than fourteen days stays.
        {20100, 3, 5.0, 20100, {0, 0, 5}, 0, 20100},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.day ? s.day : s.lookDay);
        if (s.day) play(s.game, s.day, s.seconds);
        gDay = s.lookDay;
        EXPECT_EQ(newest<3>(), s.newest);
        EXPECT_EQ(progress().days()[0], s.oldest);
        EXPECT_EQ(progress().game(s.game).lastDay, s.lastDay);
    }
}

TEST_F(ProgressRecord, LevelsCountPerGameAndTimeIsWrittenInWholeSecondsWithTheRestCarried) {
    gDay = 20000;
    progress().enterGame(4);
    for (int i = 0; i < 3; ++i) runFor(0.7);  // 2.1 s
    progress().levelFinished();
    EXPECT_EQ(progress().game(4).levels, 1);
    EXPECT_EQ(newest<1>()[0], 2);
    runFor(0.9);  // 0.1 carried + 0.9
    progress().levelFinished();
    EXPECT_EQ(progress().game(4).levels, 2);
    EXPECT_EQ(newest<1>()[0], 3);
    EXPECT_EQ(progress().game(5).levels, 0) << "another game's record is its own";
    EXPECT_EQ(progress().game(5).lastDay, 0);

    // Nothing counts outside a game, and a game that is left counts no more.
    progress().leaveGame();
    runFor(100);
    progress().levelFinished();
    progress().record();
    EXPECT_EQ(progress().game(4).levels, 2);
    EXPECT_EQ(newest<1>()[0], 3);

    // A next game writes what the last one counted before it starts.
    progress().enterGame(1);
    runFor(4);
    progress().enterGame(2);
    EXPECT_EQ(newest<1>()[0], 7);
    EXPECT_EQ(progress().game(1).lastDay, 20000);

    // The idle return leaves out the minutes that nobody played.
    progress().enterGame(1);
    runFor(10);
    progress().leaveGame(4);
    EXPECT_EQ(newest<1>()[0], 13);

    // Kept across a restart: it is in the store file.
    launch();
    progress().setDayClock(&testDay);
    EXPECT_EQ(progress().game(4).levels, 2);
    EXPECT_EQ(newest<1>()[0], 13);
}

TEST_F(ProgressRecord, ResetClearsEveryRecordAndTheStoreStaysBounded) {
    for (int day = 0; day < 40; ++day)
        for (int game = 1; game <= Progress::kGames; ++game) {
            gDay = 20000 + day;
            progress().enterGame(game);
            runFor(1);
            progress().levelFinished();
        }
    int keys = 0;
    for (const auto& [key, value] : store().values()) keys += key.rfind("progress-", 0) == 0;
    EXPECT_EQ(keys, 2 * Progress::kGames + Progress::kDays + 1);
    EXPECT_EQ(progress().game(7).levels, 40);
    EXPECT_EQ(newest<1>()[0], 7);

    progress().reset();
    for (int game = 1; game <= Progress::kGames; ++game) {
        EXPECT_EQ(progress().game(game).levels, 0);
        EXPECT_EQ(progress().game(game).lastDay, 0);
    }
    EXPECT_EQ(progress().days(), (std::array<int, Progress::kDays>{}));
    for (const auto& [key, value] : store().values())
        if (key.rfind("progress-", 0) == 0) {
            EXPECT_EQ(value, 0) << key;
        }
    launch();
    EXPECT_EQ(Progress().game(7).levels, 0) << "the reset reached the file";
}

TEST(ProgressCalendar, DayNumbersReadAsTheirDates) {
    EXPECT_EQ(Progress::dateText(0), "1970-01-01");
    EXPECT_EQ(Progress::dateText(59), "1970-03-01");
    EXPECT_EQ(Progress::dateText(11016), "2000-02-29");
    EXPECT_EQ(Progress::dateText(20819), "2027-01-01");
    EXPECT_GT(Progress::localDay(), 20000) << "the device's clock is after 2024";
}

}  // namespace
}  // namespace gloomberry::testing

// What a child has played, kept on the device for the grown-ups' progress
// page: for each of the seven games the levels finished and the day it was
// last played, and the seconds played on each of the last kDays days. It is
// kept in the persistent store under "progress-..." keys (at most
// 2 × kGames + kDays + 1 of them: no names, no identifiers, and nothing of it
// leaves the device).
//
// Time counts from a game's set-up until it is left, on the director's clock,
// which stands still in the background (and so while the window is
// minimised); the menus and the grown-ups' pages do not count. It is written
// at the moments a child leaves it: a level finished, the back button, the
// idle return to the main menu, the app going to the background or ending,
// the next game opening; and once a minute of a game's frames. (Nothing
// ticks for it: a still game screen still sleeps.) The wall clock only names
// the day the time belongs to: a clock set back never moves the record into
// the past (the time goes to the latest day kept), one set forward starts new
// days.
//
//     Progress& progress = GameApplication::getDelegate()->progress();
//     progress.enterGame(4);  // at the game's set-up; levelFinished() at the reward's end
#pragma once

#include <array>
#include <string>

#include "engine/Settings.h"

namespace engine {
class Store;
}

namespace gloomberry {

class Progress {
public:
    static constexpr int kGames = engine::Settings::kGames;
    static constexpr int kDays = 14;

    // Days since 1970-01-01 on the device's local calendar.
    using DayClock = int (*)();
    static int localDay();
    // A day number as the calendar writes it, "2027-01-01".
    static std::string dateText(int day);

    struct GameRecord {
        int levels = 0;
        int lastDay = 0;  // 0: never played
    };

    explicit Progress(DayClock today = &localDay) : today_(today) {}
    // Tests set the day the wall clock would give.
    void setDayClock(DayClock today) { today_ = today; }

    // A game (1 to kGames) starts; what an earlier one counted is written first.
    void enterGame(int game);
    // The running game's level is won: one more level, and record().
    void levelFinished();
    // record(), and nothing counts until the next enterGame. The last
    // idleSeconds were no play (the idle return): they are left out.
    void leaveGame(double idleSeconds = 0);
    // Writes the time counted since the last write (whole seconds; the rest
    // waits for the next) and the running game's day, then flushes.
    void record();
    // On a frame: record() when a game has run a minute since the last write,
    // so a process that is killed loses at most that minute. (It asks for no
    // frames: a still game screen that sleeps is written when it is left.)
    void onFrame();
    static constexpr double kWriteEvery = 60;

    GameRecord game(int game) const;
    // Seconds played on each of the last kDays days, the oldest first, today last.
    std::array<int, kDays> days() const;
    // Every record cleared (written and flushed); the running game counts on from nothing.
    void reset();

    // The store keys, for tests and the docs.
    static const char* const kDayKey;
    static std::string levelsKey(int game);
    static std::string lastDayKey(int game);
    static std::string secondsKey(int daysBefore);

private:
    // record() of the time up to the director's clock at `until`.
    void recordUntil(double until);
    // The day the record's newest slot stands for: today, or the newest day
    // kept when the clock has gone back.
    int recordDay(const engine::Store& store) const;
    // The stored seconds, today's first, moved on to day (the days between kept as nothing).
    std::array<int, kDays> slotsOn(const engine::Store& store, int day) const;

    DayClock today_;
    int game_ = 0;        // the game counting, 0: none
    double counted_ = 0;  // the director's clock up to which the time is written
};

}  // namespace gloomberry

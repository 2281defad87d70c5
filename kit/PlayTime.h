// The grown-ups' play-time limit a day (engine::Settings::playTimeMinutes):
// the seconds a child has played today, counted frame by frame while a limit
// is set and the game is shown. The engine's clock stops in the background (a
// minimised or hidden window, a hidden browser tab, an app sent away), so no
// time counts there; none counts on the grown-ups' pages or on the goodnight
// screen either. The count is kept in the store once a minute and when the
// game goes away, so a restart the same day goes on from it; a new day (the
// device's local date) starts from nothing. When the time is used up, the
// goodnight screen is due at once on the menus and the pickers, and in a game
// at the end of the level (GameFrame asks isUp) or after one more minute at
// most. The grown-up's right answer there gives one more period of the limit.
//
//     PlayTime& clock = GameApplication::getDelegate()->playTime();
//     if (clock.advance(dt, "Game04Scene")) SceneKit::fadeTo(Screens::goodnight(), 1.0f);
#pragma once

#include <functional>
#include <string_view>

namespace gloomberry {

class PlayTime {
public:
    // The longest a level in progress goes on after the time is used up.
    static constexpr double kGraceSeconds = 60;

    // The device's local date as YYYYMMDD (20270101).
    static int localDate();

    // Today's count from the store (nothing from another day). The calendar
    // gives today's date; localDate unless told.
    void start(std::function<int()> calendar = &localDate);

    // One frame of dt seconds with the screen of this class name running:
    // counts it, and says whether the goodnight screen is due now.
    bool advance(double dt, std::string_view screen);
    // Seconds from now until advance would first say so on this screen
    // (infinity: no limit set, or a screen where the clock stands).
    double dueIn(std::string_view screen);
    // A limit is set and today's time (with what the grown-ups gave) is used up.
    bool isUp();
    // The lock's right answer on the goodnight screen: the limit's minutes
    // again, from now on.
    void giveMoreTime();
    // Writes today's count to the store (the game going away).
    void save();

    // A limit is set, so frames count (without one the clock does nothing).
    static bool isSet();
    double playedSeconds() const { return played_; }
    // Today's seconds in all: the limit and what the grown-ups gave (0: no limit).
    double allowedSeconds() const;

private:
    void followDay();

    std::function<int()> calendar_ = &localDate;
    int day_ = 0;
    double played_ = 0;
    int extraSeconds_ = 0;  // given beyond the limit today
    double grace_ = 0;
    int savedMinute_ = 0;  // the whole minutes of played_ the store holds
};

}  // namespace gloomberry

/*
 * Adds up frame times for the current date and compares the sum with the limit plus the extra
 * seconds. start comes first: without it the count would begin at 0 and a later save would replace
 * the stored one. After that advance does the counting, and followDay clears the state when the
 * date changes. The limit is read from the settings at each call, so a new one applies at once.
 */
#include "kit/PlayTime.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "engine/Director.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "engine/TimeTolerance.h"
#include "kit/Screens.h"
#include "kit/StoredKeys.h"

namespace gloomberry {
namespace {

// How the screen of that class stands to the clock: its row in the screen map.
Screens::PlayClock clockOf(std::string_view screen) {
    // A screen the map does not list counts like a menu.
    const Screens::Screen* s = Screens::find(screen);
    return s ? s->clock : Screens::PlayClock::Counts;
}

constexpr double kSecondsPerMinute = 60;
constexpr double kNever = std::numeric_limits<double>::infinity();

int limitMinutes() {
    return engine::Director::getInstance()->settings().playTimeMinutes;
}

engine::Store& store() {
    return engine::Director::getInstance()->store();
}

}  // namespace

int PlayTime::localDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

void PlayTime::start(std::function<int()> calendar) {
    calendar_ = std::move(calendar);
    day_ = calendar_();
    played_ = 0;
    extraSeconds_ = 0;
    grace_ = 0;
    const engine::Store& s = store();
    if (s.getInteger(StoredKeys::kPlayTimeDay) == day_) {
        played_ = std::max(0, s.getInteger(StoredKeys::kPlayTimeSeconds));
        extraSeconds_ = std::max(0, s.getInteger(StoredKeys::kPlayTimeExtraSeconds));
    }
    savedMinute_ = static_cast<int>(played_ / kSecondsPerMinute);
}

// Nothing is written here: until the next save the store keeps the old date, which start would not
// accept for today.
void PlayTime::followDay() {
    const int today = calendar_();
    if (today == day_) return;
    day_ = today;
    played_ = 0;
    extraSeconds_ = 0;
    grace_ = 0;
    savedMinute_ = 0;
}

bool PlayTime::isSet() {
    return limitMinutes() > 0;
}

double PlayTime::allowedSeconds() const {
    const int limit = limitMinutes();
    return limit > 0 ? limit * kSecondsPerMinute + extraSeconds_ : 0;
}

bool PlayTime::isUp() {
    if (limitMinutes() <= 0) return false;
    followDay();
    return played_ + engine::kTimeTolerance >= allowedSeconds();
}

bool PlayTime::advance(double dt, std::string_view screen) {
    if (limitMinutes() <= 0) {
        grace_ = 0;
        return false;
    }
    followDay();
    const Screens::PlayClock kind = clockOf(screen);
    if (kind == Screens::PlayClock::Stands) return false;
    played_ += dt;
    // Saves when the whole minute changes: from 59.9 to 60.1 seconds it goes from 0 to 1.
    if (static_cast<int>(played_ / kSecondsPerMinute) != savedMinute_) save();
    if (!isUp()) {
        grace_ = 0;
        return false;
    }
    if (kind == Screens::PlayClock::Counts) return true;
    grace_ += dt;
    return grace_ + engine::kTimeTolerance >= kGraceSeconds;
}

double PlayTime::dueIn(std::string_view screen) {
    if (limitMinutes() <= 0) return kNever;
    const Screens::PlayClock kind = clockOf(screen);
    if (kind == Screens::PlayClock::Stands) return kNever;
    // With 600 seconds allowed, 590 played and no grace used, this gives 10, or 70 where the level
    // may finish first.
    const double left = std::max(0.0, allowedSeconds() - played_);
    return kind == Screens::PlayClock::LevelFirst ? left + std::max(0.0, kGraceSeconds - grace_)
                                                  : left;
}

// The extra seconds are replaced, not added to: with a limit of 600 and 605.4 played they become
// 606, so 1206 are allowed and about 600 are left. Saving at once lets a restart keep them.
void PlayTime::giveMoreTime() {
    followDay();
    // The limit once more from now: what was played so far (to the second) comes on top.
    extraSeconds_ = static_cast<int>(std::ceil(played_ - engine::kTimeTolerance));
    grace_ = 0;
    save();
}

void PlayTime::save() {
    // Without a limit nothing is counted, so the store is left alone.
    if (limitMinutes() <= 0) return;
    engine::Store& s = store();
    savedMinute_ = static_cast<int>(played_ / kSecondsPerMinute);
    s.setInteger(StoredKeys::kPlayTimeDay, day_);
    // The store gets whole seconds while played_ keeps its fraction, so a restart loses less than
    // one second.
    s.setInteger(StoredKeys::kPlayTimeSeconds, static_cast<int>(played_));
    s.setInteger(StoredKeys::kPlayTimeExtraSeconds, extraSeconds_);
    s.flush();
}

}  // namespace gloomberry

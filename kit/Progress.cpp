#include "kit/Progress.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/Director.h"
#include "engine/Store.h"
#include "engine/TimeTolerance.h"

namespace gloomberry {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

engine::Store& store() {
    return engine::Director::getInstance()->store();
}

// The director's clock: it stands still while the app is in the background.
double now() {
    return engine::Director::getInstance()->totalTime();
}

// The days-before slots of the record, read as they are stored.
std::array<int, Progress::kDays> storedSlots(const engine::Store& s) {
    std::array<int, Progress::kDays> slots{};
    for (int k = 0; k < Progress::kDays; ++k)
        slots[static_cast<size_t>(k)] = s.getInteger(Progress::secondsKey(k));
    return slots;
}

// The slots moved on by days (the oldest drop out, new days are empty).
std::array<int, Progress::kDays> shifted(const std::array<int, Progress::kDays>& slots, int days) {
    std::array<int, Progress::kDays> out{};
    for (int k = days; k < Progress::kDays; ++k)
        out[static_cast<size_t>(k)] = slots[static_cast<size_t>(k - days)];
    return out;
}

// Writes only what changed, so the trace and the file see no needless writes.
void setIfChanged(engine::Store& s, const std::string& key, int value) {
    if (s.getInteger(key) != value) s.setInteger(key, value);
}

}  // namespace

const char* const Progress::kDayKey = "progress-day";

std::string Progress::levelsKey(int game) {
    return "progress-levels-" + std::to_string(game);
}

std::string Progress::lastDayKey(int game) {
    return "progress-lastDay-" + std::to_string(game);
}

std::string Progress::secondsKey(int daysBefore) {
    return "progress-seconds-" + std::to_string(daysBefore);
}

int Progress::localDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // The local date as a count of days, by the civil calendar (no time zone arithmetic).
    const int y = local.tm_year + 1900 - (local.tm_mon < 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int m = local.tm_mon + 1;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + local.tm_mday - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::string Progress::dateText(int day) {
    // The civil calendar from a count of days (the inverse of localDay's count).
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    const int y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

int Progress::recordDay(const engine::Store& s) const {
    return std::max(today_(), s.getInteger(kDayKey));
}

void Progress::enterGame(int game) {
    if (game_ != 0) record();
    game_ = game >= 1 && game <= kGames ? game : 0;
    counted_ = now();
}

void Progress::levelFinished() {
    if (game_ == 0) return;
    engine::Store& s = store();
    const std::string key = levelsKey(game_);
    const int levels = s.getInteger(key);
    s.setInteger(key, levels == INT_MAX ? levels : std::max(0, levels) + 1);
    record();
}

void Progress::leaveGame(double idleSeconds) {
    if (game_ != 0) recordUntil(now() - std::max(0.0, idleSeconds));
    game_ = 0;
}

void Progress::record() {
    recordUntil(now());
}

void Progress::onFrame() {
    if (game_ != 0 && now() - counted_ >= kWriteEvery) record();
}

void Progress::recordUntil(double until) {
    if (game_ == 0) return;
    engine::Store& s = store();
    const int day = recordDay(s);
    std::array<int, kDays> slots = slotsOn(s, day);
    // (Sums of frame times fall a hair short of the whole second they make.)
    const int whole =
        static_cast<int>(std::floor(std::max(0.0, until - counted_) + engine::kTimeTolerance));
    counted_ += whole;
    slots[0] = std::clamp(slots[0], 0, kSecondsPerDay);
    slots[0] = std::min(kSecondsPerDay, slots[0] + whole);
    setIfChanged(s, kDayKey, day);
    for (int k = 0; k < kDays; ++k) setIfChanged(s, secondsKey(k), slots[static_cast<size_t>(k)]);
    setIfChanged(s, lastDayKey(game_), day);
    s.flush();
}

std::array<int, Progress::kDays> Progress::slotsOn(const engine::Store& s, int day) const {
    const int stored = s.getInteger(kDayKey);
    // A day far back (a first record, or a store from long ago) keeps nothing.
    return stored == day ? storedSlots(s) : shifted(storedSlots(s), std::min(kDays, day - stored));
}

Progress::GameRecord Progress::game(int game) const {
    const engine::Store& s = store();
    return {std::max(0, s.getInteger(levelsKey(game))),
            std::max(0, s.getInteger(lastDayKey(game)))};
}

std::array<int, Progress::kDays> Progress::days() const {
    const engine::Store& s = store();
    const std::array<int, kDays> slots = slotsOn(s, recordDay(s));
    std::array<int, kDays> oldestFirst{};
    for (int k = 0; k < kDays; ++k)
        oldestFirst[static_cast<size_t>(kDays - 1 - k)] =
            std::clamp(slots[static_cast<size_t>(k)], 0, kSecondsPerDay);
    return oldestFirst;
}

void Progress::reset() {
    engine::Store& s = store();
    setIfChanged(s, kDayKey, 0);
    for (int k = 0; k < kDays; ++k) setIfChanged(s, secondsKey(k), 0);
    for (int g = 1; g <= kGames; ++g) {
        setIfChanged(s, levelsKey(g), 0);
        setIfChanged(s, lastDayKey(g), 0);
    }
    s.flush();
    counted_ = now();
}

}  // namespace gloomberry

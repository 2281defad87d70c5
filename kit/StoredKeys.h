// Every key of the persistent store that the game reads or writes, in one
// place. A key never written reads 0.
//
//     engine::Store& store = engine::Director::getInstance()->store();
//     int completed = store.getInteger(gloomberry::StoredKeys::kKidozCounterCompleted);
#pragma once

namespace gloomberry::StoredKeys {

// 0 until the first launch has been recorded, then 1 (written once by the launch handler).
inline constexpr const char* kFirstTime = "firsttime";
// Completed game levels since launch, cycling 1, 2, 3 (0 right after launch).
inline constexpr const char* kKidozCounterCompleted = "kidozCounter-Completed";
// Game levels left through the back button since launch, cycling 0, 1, 2, 3.
inline constexpr const char* kKidozCounterAborted = "kidozCounter-Aborted";
// Visits to the parents' pages, cycling 1, 2, 3; kept across launches.
inline constexpr const char* kRateCounter = "rateCounter";
// The parent's answer to a rate-us request on the focus-areas page; never written here.
inline constexpr const char* kRateUs = "rateUs";
// The same kind of answer for the catalogue page, under a key of its own; never written here.
inline constexpr const char* kMoreSectionRateUs = "0_moreSection/rateUs";

// The play-time limit's count (PlayTime): the local date it belongs to
// (YYYYMMDD), the seconds played that day while a limit was set, and the
// seconds the grown-ups gave beyond the limit that day.
inline constexpr const char* kPlayTimeDay = "playTime-day";
inline constexpr const char* kPlayTimeSeconds = "playTime-seconds";
inline constexpr const char* kPlayTimeExtraSeconds = "playTime-extraSeconds";

}  // namespace gloomberry::StoredKeys

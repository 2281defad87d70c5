// 4. Start-up: process start to the first finished frame of the splash. The
// goal is on a returning player's launch (the store is there); a first launch
// also writes the store and syncs it to the disk, which is counted apart.
#include <filesystem>

#include "bench/BenchClock.h"
#include "bench/Suite.h"

namespace bench {

void sectionStartup(const Settings& s, Report& report) {
    const std::string dir = exeDir(s.self);
    const int runs = s.smoke ? 2 : 15;
    const std::string store = tempPath("startup");
    // The first launch makes the store the returning launches read.
    const double first = firstFrameSeconds({dir + "/bench_startup_engine", store});
    const auto [eng, raw] = alternateStartups({dir + "/bench_startup_engine", store},
                                              {dir + "/bench_startup_raw"}, runs);
    std::filesystem::remove(store);
    std::filesystem::remove(store + ".tmp");
    if (first < 0 || eng.empty() || raw.empty()) {
        report.add("startup", "probes ran", "no", "yes", false);
        return;
    }
    const double ratio = median(eng) / median(raw);
    report.add("startup", "engine/raw (median, wall)",
               fmt("%.2f (%s / %s)", ratio, ms(median(eng)).c_str(), ms(median(raw)).c_str()),
               "<= 1.50", ratio <= 1.5);
    report.info("startup", "first launch (writes and syncs the store)", ms(first));
}

}  // namespace bench

/*
 * Runs probe programs and turns their printed output into start-up times, beside small helpers for
 * paths, memory and formatting. A start-up time passes from runChild through keyValues to
 * firstFrameSeconds, which alternateStartups calls for both sides in turn.
 */
#include "bench/Suite.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "bench/BenchClock.h"
#include "bench/LineProcess.h"

namespace bench {

std::string ms(double seconds) {
    return fmt("%.2f ms", seconds * 1000);
}

std::string exeDir(const std::string& self) {
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? "." : self.substr(0, slash);
}

long residentBytes() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    // The second field is the resident set, counted in pages.
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * sysconf(_SC_PAGESIZE);
}

std::string runChild(const std::vector<std::string>& args, int* status) {
    LineProcess child(args);
    std::string out;
    // Reads until the output ends, and only then collects the exit code.
    for (std::string line; child.readLine(line);) out += line + "\n";
    const int code = child.finish();
    if (status) *status = code;
    return out;
}

// Reading stops at the first value that is not a number; a repeated key keeps its last value.
std::map<std::string, double> keyValues(const std::string& text) {
    std::map<std::string, double> kv;
    std::istringstream in(text);
    std::string k;
    double v;
    while (in >> k >> v) kv[k] = v;
    return kv;
}

double firstFrameSeconds(const std::vector<std::string>& command) {
    // Taken before the launch, so creating the process counts too.
    const std::int64_t t0 = monotonicNanos();
    const auto kv = keyValues(runChild(command));
    auto it = kv.find("first_frame_ns");
    return it == kv.end() ? -1.0 : (it->second - static_cast<double>(t0)) * 1e-9;
}

StartupTimes alternateStartups(const std::vector<std::string>& engine,
                               const std::vector<std::string>& raw, int runs) {
    StartupTimes times;
    // Taking turns spreads a drift in the machine's speed over both sides.
    for (int i = 0; i < runs; ++i) {
        if (const double t = firstFrameSeconds(engine); t >= 0) times.engine.push_back(t);
        if (const double t = firstFrameSeconds(raw); t >= 0) times.raw.push_back(t);
    }
    return times;
}

std::string tempPath(const std::string& section) {
    // The process id keeps simultaneous runs apart; nothing is created here.
    return (std::filesystem::temp_directory_path() /
            ("gloomberry_bench_" + section + "_" + std::to_string(getpid())))
        .string();
}

}  // namespace bench

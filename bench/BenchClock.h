// Clocks and summaries for the benchmarks. Frame costs are measured as CPU
// time of the calling thread: the machines the suite runs on are shared, and
// a thread's CPU time does not count the time another process held the core.
//
//     const auto t0 = bench::threadSeconds();
//     work();
//     samples.push_back(bench::threadSeconds() - t0);
//     double p99 = bench::quantile(samples, 0.99);
#pragma once

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench {

inline double clockSeconds(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
inline double threadSeconds() {
    return clockSeconds(CLOCK_THREAD_CPUTIME_ID);
}
inline double processSeconds() {
    return clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}
inline double wallSeconds() {
    return clockSeconds(CLOCK_MONOTONIC);
}
inline std::int64_t monotonicNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The q-quantile (0..1) by linear interpolation between order statistics; 0 when empty.
inline double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double pos = q * static_cast<double>(v.size() - 1);
    const size_t i = static_cast<size_t>(pos);
    if (i + 1 >= v.size()) return v.back();
    return v[i] + (v[i + 1] - v[i]) * (pos - static_cast<double>(i));
}
inline double median(const std::vector<double>& v) {
    return quantile(v, 0.5);
}
inline double maxOf(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace bench

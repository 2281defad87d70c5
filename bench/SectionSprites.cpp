// 2. Sprite throughput, through Google Benchmark.
#include <benchmark/benchmark.h>

#include "bench/BenchClock.h"
#include "bench/SpriteBench.h"
#include "bench/Suite.h"

namespace bench {
namespace {

// Keeps the times instead of printing them: one value per repetition under the benchmark's full
// name, from which sectionSprites takes the median.
class CapturingReporter : public benchmark::BenchmarkReporter {
public:
    // Returning false here would make Google Benchmark skip the runs.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // With repetitions the library also reports aggregates such as the mean; they would
            // distort the median taken later. Zero iterations would divide by zero below.
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) continue;
            seconds[r.benchmark_name()].push_back(r.cpu_accumulated_time /
                                                  static_cast<double>(r.iterations));
        }
    }
    std::map<std::string, std::vector<double>> seconds;
};

// N that fits a budget, from the measured points by linear interpolation.
std::string fitting(const std::vector<std::pair<int, double>>& pts, double budget) {
    // The points must come in rising N. With 1000 at 10 ms and 2000 at 20 ms, a budget of 16.67 ms
    // gives 1000 + 0.667 * 1000, printed as ~1666.
    if (pts.empty()) return "-";
    if (pts.front().second > budget) return fmt("< %d", pts.front().first);
    for (size_t i = 1; i < pts.size(); ++i) {
        if (pts[i].second > budget) {
            // The point before is within the budget, or an earlier test would have returned, so t1
            // > t0 and the division below is sound.
            const auto [n0, t0] = pts[i - 1];
            const auto [n1, t1] = pts[i];
            return fmt("~%d", static_cast<int>(n0 + (budget - t0) / (t1 - t0) * (n1 - n0)));
        }
    }
    // Even the largest N fits, so its cost is scaled in proportion: 5000 at 10 ms gives ~8333 for
    // 16.67 ms.
    const auto [n, t] = pts.back();
    return fmt("~%d (extrapolated)", static_cast<int>(n * budget / t));
}

}  // namespace

void sectionSprites(const Settings& s, Report& report) {
    registerSpriteBenchmarks();
    std::vector<std::string> args = {
        "gloomberry_bench", s.smoke ? "--benchmark_min_time=0.005" : "--benchmark_min_time=0.2",
        s.smoke ? "--benchmark_repetitions=1" : "--benchmark_repetitions=5",
        "--benchmark_enable_random_interleaving=true"};
    if (s.smoke) args.push_back("--benchmark_filter=/n:(100|1000)/");
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not grow or change from here on.
    for (auto& a : args) argv.push_back(a.data());
    int argc = static_cast<int>(argv.size());
    benchmark::Initialize(&argc, argv.data());
    CapturingReporter capture;
    benchmark::RunSpecifiedBenchmarks(&capture);

    // The key must match the registered name and argument names, as in
    // BM_RawSprites/n:1000/render:1. A benchmark that did not run gives -1.
    auto cost = [&](const char* side, int n, int render) {
        auto it = capture.seconds.find(fmt("%s/n:%d/render:%d", side, n, render));
        return it == capture.seconds.end() ? -1.0 : median(it->second);
    };
    std::vector<std::pair<int, double>> enginePts, rawPts;
    for (int n : {100, 500, 1000, 2000, 5000}) {
        const double e = cost("BM_EngineSprites", n, 1), r = cost("BM_RawSprites", n, 1);
        // The smoke filter leaves only 100 and 1000, so the other sizes are passed over here.
        if (e < 0 || r < 0) continue;
        enginePts.push_back({n, e});
        rawPts.push_back({n, r});
        report.add("sprites", fmt("N=%d engine/raw (rendering)", n),
                   fmt("%.3f (%s / %s)", e / r, ms(e).c_str(), ms(r).c_str()), "<= 1.20",
                   e / r <= 1.20);
        const double eu = cost("BM_EngineSprites", n, 0), ru = cost("BM_RawSprites", n, 0);
        if (eu >= 0 && ru >= 0)
            report.info("sprites", fmt("N=%d update only engine / raw", n),
                        fmt("%s / %s", ms(eu).c_str(), ms(ru).c_str()));
    }
    // The raw side is its render:1 run, which holds its own update as well as the drawing.
    const double u1000 = cost("BM_EngineSprites", 1000, 0), r1000 = cost("BM_RawSprites", 1000, 1);
    if (u1000 >= 0 && r1000 > 0) {
        report.add("sprites", "N=1000 engine update / raw render",
                   fmt("%.1f %%", 100 * u1000 / r1000), "< 10 %", u1000 / r1000 < 0.10);
    }
    report.info("sprites", "N in 16.7 ms engine / raw",
                fitting(enginePts, 1.0 / 60) + " / " + fitting(rawPts, 1.0 / 60));
    report.info("sprites", "N in 8.3 ms engine / raw",
                fitting(enginePts, 1.0 / 120) + " / " + fitting(rawPts, 1.0 / 120));
}

}  // namespace bench

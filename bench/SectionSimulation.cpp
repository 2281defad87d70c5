// 6. Headless simulation speed of a whole scripted visit.
#include "bench/BenchClock.h"
#include "bench/Suite.h"
#include "bench/Tour.h"

namespace bench {

void sectionSimulation(const Settings& s, Report& report) {
    // Each pass gets a game of its own, built before the clock starts, so its construction is not
    // counted.
    for (bool draw : {false, true}) {
        BenchGame game({.record = false, .realAudio = false});
        const double t0 = processSeconds();
        const TourResult t = tour(
            game, {.draw = draw, .waitScale = s.waitScale(), .fade = s.smoke ? 0.2f : kTourFade});
        // tour adds 1/60 s of play per frame: 3600 frames in 0.5 s of CPU make 60 s of play,
        // reported as 120.0.
        const double cpu = processSeconds() - t0;
        report.info(
            "simulation",
            draw ? "game s per CPU s, drawing every frame" : "game s per CPU s, no drawing",
            fmt("%.1f (%.1f s of play in %.3f s)", t.gameSeconds / cpu, t.gameSeconds, cpu));
    }
}

}  // namespace bench

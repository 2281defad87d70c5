#include "bench/WindowTour.h"

#include <algorithm>
#include <cstdlib>

#include "app/ScreenSteps.h"
#include "bench/BenchClock.h"
#include "bench/LineProcess.h"
#include "bench/Report.h"
#include "bench/SceneTable.h"
#include "kit/Screens.h"

namespace bench {
namespace {

// A screen's own wait, shortened by scale but to no less than a second (or its
// length): the next route's taps need the screen settled.
std::string scaledWait(const std::string& line, double scale) {
    if (line.rfind("wait ", 0) != 0 || scale == 1) return line;
    const double seconds = std::atof(line.c_str() + 5);
    return fmt("wait %.3f", std::min(seconds, std::max(1.0, seconds * scale)));
}

// The seconds a route's waits take; in a window they pass in real time.
double waitedSeconds(const std::string& commands) {
    double seconds = 0;
    for (std::size_t at = commands.find("wait "); at != std::string::npos;
         at = commands.find("wait ", at + 5))
        if (at == 0 || commands[at - 1] == '\n') seconds += std::atof(commands.c_str() + at + 5);
    return seconds;
}
// The longest way in a tour takes; a longer one is left out and named.
constexpr double kLongestRouteSeconds = 60;

// Whether a dump line is of the screen called name.
bool shows(const std::string& dump, const std::string& name) {
    return dump.find("\"scene\":\"" + name + "\"") != std::string::npos;
}

// The route's last wait is followed by up to this many tenths of a second, for a slow machine.
constexpr int kSettleTries = 50;
// The second half of the longest fade between screens (1 s).
constexpr const char* kRestOfFade = "wait 0.6";

}  // namespace

WindowTour playWindowTour(const WindowTourOptions& o) {
    WindowTour tour;
    const double t0 = wallSeconds();
    LineProcess runner(
        {o.runner, "--renderer", o.renderer, "--seed", "1", "--store", o.store, "--script", "-"});
    if (!runner.started()) {
        tour.error = "the runner did not start";
        return tour;
    }
    // Commands one a line, each wait shortened by scale (scaledWait).
    auto run = [&](const std::string& commands, double scale = 1) {
        tour.error = gloomberry::ScreenSteps::run(commands, [&](const std::string& command) {
            return runner.ask(scaledWait(command, scale));
        });
        return tour.error.empty();
    };
    // Each screen from the one before it, by the steps of the screen map's table.
    const char* at = nullptr;
    for (const SceneEntry& entry : sceneTable()) {
        const std::string route = gloomberry::ScreenSteps::route(at, entry.name.c_str());
        if (route.empty() && at) {
            tour.error = "no steps to " + entry.name;
            break;
        }
        if (waitedSeconds(route) > kLongestRouteSeconds) {
            tour.skipped.push_back(entry.name);
            continue;
        }
        bool ok = run(route);
        // The route's waits are the screens' own timings; a loaded machine may take a little
        // longer to get there.
        int tries = 0;
        for (; ok && tries < kSettleTries && !shows(runner.ask("dump -"), entry.name); ++tries)
            ok = run("wait 0.1");
        // The screen shows from the middle of its fade: let the fade end (touches wait for it).
        if (ok && tries > 0) ok = run(kRestOfFade);
        if (!ok || !run("expect-scene " + entry.name)) break;
        ++tour.screens;
        at = entry.name.c_str();  // the table lives as long as the program
        if (!run(entry.script, o.playScale)) break;
        tour.peakAfter.emplace_back(entry.name, peakResidentKibOf(runner.pid()));
    }
    if (tour.error.empty()) tour.peakKib = peakResidentKibOf(runner.pid());
    runner.send("quit\n");
    const int status = runner.finish();
    if (tour.error.empty() && status != 0)
        tour.error = "the runner ended with " + std::to_string(status);
    tour.seconds = wallSeconds() - t0;
    return tour;
}

}  // namespace bench

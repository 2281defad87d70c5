// 7. A window (a display is needed: Xvfb does): start-up with the real sound
// path, and CPU per second of the whole process on a still screen and on the
// animated menu, beside bare SDL2 programs in a window of the same size; and
// the runner's peak memory over a tour of every screen (bench/WindowTour.h).
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "bench/BenchClock.h"
#include "bench/LineProcess.h"
#include "bench/Suite.h"
#include "bench/WindowTour.h"

namespace bench {
namespace {

// Cores the child uses for `seconds` from its `lines`-th line of output on
// (the runner answers each command of its standard input with one line); -1 if it failed.
double coresAfterLines(const std::vector<std::string>& command, const std::string& input, int lines,
                       double seconds) {
    LineProcess child(command);
    if (!child.started()) return -1;
    double cores = -1;
    if (child.send(input) && child.skipLines(lines)) {
        const double c0 = cpuSecondsOf(child.pid());
        const double t0 = wallSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double c1 = cpuSecondsOf(child.pid());
        cores = c0 < 0 || c1 < 0 ? -1 : (c1 - c0) / (wallSeconds() - t0);
    }
    return child.finish() == 0 ? cores : -1;
}

}  // namespace

void sectionWindow(const Settings& s, Report& report) {
    if (!std::getenv("DISPLAY")) {
        report.info("window", "no display", "skipped (run under xvfb-run)");
        return;
    }
    const std::string dir = exeDir(s.self);
    const std::string runner = dir + "/../desktop/gloomberry";
    const std::string work = tempPath("window");
    std::filesystem::create_directories(work);
    const double measured = s.smoke ? 1.0 : 5.0;
    const std::string wait = fmt("wait %.1f\nquit\n", measured + 0.5);
    const std::vector<std::string> game = {runner,          "--seed",   "1", "--store",
                                           work + "/store", "--script", "-"};
    // Game 7 waiting for its first touch (nothing moves until then), and the main menu.
    const double stillEngine = coresAfterLines(
        game, "wait 1.6\ntap @play\nwait 3.6\ntap @game_7\nwait 3\n" + wait, 5, measured);
    const double stillRaw = coresAfterLines(
        {dir + "/bench_window_raw", "still", fmt("%.1f", measured + 0.5)}, "", 1, measured);
    // The default, auto: on a CPU rasterizer (llvmpipe under Xvfb) the software renderer.
    const double menuEngine = coresAfterLines(game, "wait 1.6\n" + wait, 1, measured);
    // The same with --renderer gles2, forced onto whatever GL the window has.
    std::vector<std::string> glGame = game;
    glGame.insert(glGame.begin() + 1, {"--renderer", "gles2"});
    const double menuGl = coresAfterLines(glGame, "wait 1.6\n" + wait, 1, measured);
    const double menuRaw = coresAfterLines(
        {dir + "/bench_window_raw", "redraw", fmt("%.1f", measured + 0.5)}, "", 1, measured);
    if (stillEngine < 0 || stillRaw < 0 || menuEngine < 0 || menuRaw < 0) {
        report.add("window", "window probes ran", "no", "yes", false);
    } else {
        report.add("window", "CPU on a still screen (game 7 waiting for a touch, whole process)",
                   fmt("%.3f cores (raw event-driven window %.3f)", stillEngine, stillRaw),
                   "<= 0.02", stillEngine <= 0.02);
        report.add("window",
                   "CPU on the animated menu, auto / raw redrawing its backdrop every frame",
                   fmt("%.2f (%.3f / %.3f cores)", menuEngine / menuRaw, menuEngine, menuRaw),
                   "<= 0.40", menuEngine <= 0.4 * menuRaw, !s.smoke);
        if (menuGl >= 0)
            report.info("window", "CPU on the animated menu, --renderer gles2 / raw",
                        fmt("%.2f (%.3f / %.3f cores)", menuGl / menuRaw, menuGl, menuRaw));
    }

    // Peak memory over a tour of every screen: the runner's default, auto (the goal; on a CPU
    // rasterizer SDL's software driver in the window's framebuffer, after a GL context was made
    // to ask it its name), and GL ES 2. The tours play side by side (each its own process and
    // window): memory does not depend on the other, and the suite is shorter. (The smoke run
    // plays the first alone.)
    struct TourKind {
        const char* renderer;  // the runner's --renderer, and the rows' name for the tour
        bool goal;
    };
    const std::vector<TourKind> kinds = {{"auto", true}, {"gles2", false}};
    const size_t tours = s.smoke ? 1 : kinds.size();
    std::vector<WindowTour> played(tours);
    std::vector<std::thread> players;
    for (size_t i = 0; i < tours; ++i)
        players.emplace_back([&, i] {
            played[i] = playWindowTour({.runner = runner,
                                        .renderer = kinds[i].renderer,
                                        .store = work + "/tour_" + std::to_string(i),
                                        .playScale = s.smoke ? 0.25 : 1.0});
        });
    for (std::thread& p : players) p.join();
    for (size_t i = 0; i < tours; ++i) {
        const TourKind& k = kinds[i];
        const WindowTour& t = played[i];
        if (!t.error.empty()) {
            report.add("window", fmt("%s tour ran", k.renderer), t.error, "yes", false);
            continue;
        }
        const std::string item = fmt("peak memory over a tour of every screen, %s", k.renderer);
        const double mib = static_cast<double>(t.peakKib) / 1024;
        std::string value = fmt("%.1f MiB (%d screens, %.0f s)", mib, t.screens, t.seconds);
        for (const std::string& screen : t.skipped)
            value += fmt("; %s left out: its way in waits too long", screen.c_str());
        if (k.goal)
            report.add("window", item, value, "<= 160 MiB", mib <= 160);
        else
            report.info("window", item, value);
        std::string steps;
        for (const auto& [screen, kib] : t.peakAfter)
            steps += fmt("%s%s %.0f", steps.empty() ? "" : ", ",
                         screen.substr(0, screen.size() - std::strlen("Scene")).c_str(),
                         static_cast<double>(kib) / 1024);
        report.info("window", fmt("peak after each screen, %s (MiB)", k.renderer), steps);
    }

    // Start-up to the first frame in a window, with the sound device opened as each does it.
    const int runs = s.smoke ? 1 : 9;
    const std::vector<std::string> engineProbe = {dir + "/bench_startup_engine", "--window",
                                                  work + "/store"};
    firstFrameSeconds(engineProbe);  // a first launch, not counted
    const auto [eng, raw] =
        alternateStartups(engineProbe, {dir + "/bench_window_raw", "startup"}, runs);
    std::filesystem::remove_all(work);
    if (eng.empty() || raw.empty()) {
        report.add("window", "start-up probes ran", "no", "yes", false);
        return;
    }
    const double ratio = median(eng) / median(raw);
    report.add("window", "start-up to the first frame, window and sound, engine/raw (median)",
               fmt("%.2f (%s / %s)", ratio, ms(median(eng)).c_str(), ms(median(raw)).c_str()),
               "<= 1.20", ratio <= 1.2);
}

}  // namespace bench

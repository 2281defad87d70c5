// The GL ES 2 renderer against SDL's renderers and a bare GL loop, each in its own process
// (see GlesBench.h). A smoke run's two frames a scene cannot judge a speed: its ratios are
// printed "not judged".
#include <cmath>

#include "bench/BenchClock.h"
#include "bench/GlesBench.h"
#include "bench/Suite.h"

namespace bench {

// Adds one row for the run as a whole, then each scene's drawing check, CPU ratios and draw calls.
// Only the CPU goals depend on the length of the run; the other goals count in a smoke run too.
void sectionGles(const Settings& s, Report& report) {
    const GlesComparison c = compareGles({.self = s.self, .smoke = s.smoke, .callgrind = !s.smoke});
    // Added before the return, so a failed run shows its error and counts as a missed goal instead
    // of leaving the section empty.
    report.add("gles2", "every side ran", c.error.empty() ? "yes" : c.error, "yes",
               c.error.empty());
    if (!c.error.empty()) return;
    report.info("gles2", "GL", c.renderer);
    const bool judged = !s.smoke;
    auto ratio = [](const GlesSideFigures& a, const GlesSideFigures& b) {
        return b.cpu > 0 ? a.cpu / b.cpu : 0;
    };
    // Empty when the second side has no instruction count, so the row then shows times alone.
    auto instructions = [](const GlesSideFigures& a, const GlesSideFigures& b) {
        return b.instructions > 0 ? fmt(", Ir %.2f", a.instructions / b.instructions) : "";
    };
    for (const GlesScene& sc : c.scenes) {
        const auto& sides = sc.sides;
        // A scene that lacks a side is left out, since at() below throws on a missing key.
        if (sides.size() < c.sides.size()) continue;
        const GlesSideFigures &ours = sides.at("ours"), &oursNearest = sides.at("ours-nearest"),
                              &sdl = sides.at("sdl-gles2"),
                              &sdlNearest = sides.at("sdl-gles2-nearest"),
                              &software = sides.at("sdl-software"), &raw = sides.at("raw-gl");
        // Each GL side's last frame has the software renderer's mean level: it drew the frame.
        bool drew = true;
        // The levels may differ by up to 2: 120 against 122 passes, 120 against 123 fails. One
        // side out of range fails the row for the scene.
        for (const auto& [name, side] : sides)
            drew = drew && std::fabs(side.level - software.level) <= 2;
        report.add("gles2", sc.name + " every side drew the frame",
                   drew ? "yes" : "NO (mean levels differ)", "yes", drew);
        // Nearest is compared with nearest and linear with linear, so the cost of the filter does
        // not enter the ratio. 0.45 ms against 0.50 ms gives 0.90, which just meets this goal; the
        // wall ratio is shown but not judged.
        const double nearest = ratio(oursNearest, sdlNearest);
        report.add("gles2", sc.name + " CPU ours/SDL opengles2, nearest",
                   fmt("%.2f (%s / %s%s; wall %.2f)", nearest, ms(oursNearest.cpu).c_str(),
                       ms(sdlNearest.cpu).c_str(), instructions(oursNearest, sdlNearest).c_str(),
                       oursNearest.wall / sdlNearest.wall),
                   "<= 0.90", nearest <= 0.90, judged);
        const double linear = ratio(ours, sdl);
        report.add("gles2", sc.name + " CPU ours/SDL opengles2, linear",
                   fmt("%.2f (%s / %s%s; wall %.2f)", linear, ms(ours.cpu).c_str(),
                       ms(sdl.cpu).c_str(), instructions(ours, sdl).c_str(), ours.wall / sdl.wall),
                   "<= 1.00", linear <= 1.00, judged);
        // The bare loop is the floor to measure against: 1.05 allows the renderer 5% more CPU time
        // than the plain GL calls.
        const double bare = ratio(ours, raw);
        report.add("gles2", sc.name + " CPU ours/raw GL ES 2 loop",
                   fmt("%.2f (%s / %s%s; wall %.2f)", bare, ms(ours.cpu).c_str(),
                       ms(raw.cpu).c_str(), instructions(ours, raw).c_str(), ours.wall / raw.wall),
                   "<= 1.05", bare <= 1.05, judged);
        report.info("gles2", sc.name + " CPU SDL software/SDL opengles2",
                    fmt("%.2f (%s / %s)", ratio(software, sdl), ms(software.cpu).c_str(),
                        ms(sdl.cpu).c_str()));
        // One draw per distinct texture and two to spare: a scene with 12 textures may use 14
        // draws. SDL's own count is printed for comparison only.
        const double goal = sc.distinctTextures + 2;
        // Not passed the judged flag, as a count of draws needs no long run. The 1e-9 absorbs
        // rounding in the fractional figures.
        report.add("gles2", sc.name + " draw calls per frame",
                   fmt("%.1f (SDL %.0f, %.1f textures)", ours.drawCalls, sdl.drawCalls,
                       sc.distinctTextures),
                   fmt("<= %.1f", goal), ours.drawCalls <= goal + 1e-9);
    }
}

}  // namespace bench

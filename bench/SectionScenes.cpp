// 1 and 3. The scenes: the draw-list replay against plain SDL calls, the set-up and the
// longest frame around each scene change, the textures each scene draws, and the cold
// set-up against the raw decode of the same files.
#include <algorithm>
#include <optional>

#include "bench/BenchClock.h"
#include "bench/Suite.h"
#include "bench/Tour.h"
#include "engine/TextureCache.h"

namespace bench {
namespace {

// Cold set-up against the raw decode of the same files, interleaved and
// repeated (medians), since one set-up is short enough for the shared
// machine's noise to move it by a third. The engine's side is all the work of
// the set-up wherever it ran: the factory on the main thread, the pictures'
// decodes on the workers (their CPU time), the uploads at the first draw.
struct SetupCost {
    std::vector<double> engine, raw, main, workers, uploads;
    int files = 0;
};

std::map<std::string, SetupCost> compareSetups(BenchGame& game, int repeats) {
    engine::Director& d = game.director();
    RecordingRenderer* rec = game.recorder();
    std::map<std::string, SetupCost> costs;
    for (int rep = 0; rep < repeats; ++rep) {
        for (const SceneEntry& entry : sceneTable()) {
            auto [scene, setup] = buildScene(game, entry, true);
            if (!scene) continue;
            d.replaceScene(std::move(scene), 0);
            game.tick();
            game.draw();  // the first draw uploads what the scene shows
            const std::vector<std::string> names = d.textureCache().names();
            double workers = 0;
            for (const std::string& name : names) {
                engine::TexturePtr t = d.textureCache().get(name);
                t->finishDecoding();
                workers += t->decodeSeconds();
            }
            const double uploads = rec ? rec->uploadSeconds() : 0;
            SetupCost& c = costs[game.runningClass()];
            c.engine.push_back(setup + workers + uploads);
            c.main.push_back(setup);
            c.workers.push_back(workers);
            c.uploads.push_back(uploads);
            c.raw.push_back(rawDecode(game, names, c.files));
        }
    }
    return costs;
}

// The replay once more with the software renderer's savings over the plain
// SDL call switched off: no kept scaled copies (so no readying of them either)
// and SDL's own fills. The raw side never had them, so this compares the
// engine's work per frame with the bare loop's, like for like. Its own game,
// primed as the shipped one is; a shorter visit (waitScale) keeps the suite short.
TourResult replayWithoutCaches(double waitScale, float fade) {
    platform::SdlRendererOptions plain;
    plain.prescaledCopies = false;
    plain.fastFills = false;
    BenchGame game({.record = true, .realAudio = true, .sdl = plain});
    primeScenes(game);
    return tour(game, {.cold = false, .replay = true, .waitScale = waitScale, .fade = fade});
}

// The replay's rows: per scene its median and p99, shipped and (when measured) with the
// renderer's savings off, side by side.
void replayRows(Report& report, const TourResult& shipped, const TourResult& plain) {
    struct Ratios {
        double median = 0, p95 = 0, p99 = 0;
        std::string medianText, p99Text;
        size_t frames = 0;
    };
    auto ratios = [](const std::vector<double>& eng, const std::vector<double>& raw) {
        Ratios r;
        r.frames = eng.size();
        r.median = median(eng) / std::max(1e-9, median(raw));
        r.p95 = quantile(eng, 0.95) / std::max(1e-9, quantile(raw, 0.95));
        r.p99 = quantile(eng, 0.99) / std::max(1e-9, quantile(raw, 0.99));
        r.medianText =
            fmt("%.3f (%s / %s)", r.median, ms(median(eng)).c_str(), ms(median(raw)).c_str());
        r.p99Text = fmt("%.3f (%s / %s)", r.p99, ms(quantile(eng, 0.99)).c_str(),
                        ms(quantile(raw, 0.99)).c_str());
        return r;
    };
    for (const auto& [row, eng] : shipped.engine) {
        const Ratios a = ratios(eng, shipped.raw.at(row));
        std::optional<Ratios> b;
        if (auto it = plain.engine.find(row); it != plain.engine.end() && !it->second.empty())
            b = ratios(it->second, plain.raw.at(row));
        report.add("replay", row + " median engine/raw", a.medianText, "<= 1.10", a.median <= 1.10);
        if (b)
            report.add("replay", row + " median engine/raw, caches off", b->medianText, "<= 1.10",
                       b->median <= 1.10);
        report.info("replay", row + " p95 engine/raw", fmt("%.3f", a.p95));
        report.add("replay", row + " p99 engine/raw", a.p99Text, "<= 1.25", a.p99 <= 1.25);
        if (b)
            report.add("replay", row + " p99 engine/raw, caches off", b->p99Text, "<= 1.25",
                       b->p99 <= 1.25);
        report.info("replay", row + " frames measured",
                    b ? fmt("%zu (caches off %zu)", a.frames, b->frames) : fmt("%zu", a.frames));
    }
    auto pixels = [&](const TourResult& t, const std::string& suffix) {
        report.add("replay", "frames with the same pixels" + suffix,
                   fmt("%d of %d", t.compared - t.mismatches, t.compared), "all",
                   t.mismatches == 0 && t.compared > 0);
        if (t.mismatches) report.info("replay", "first differing frame" + suffix, t.firstMismatch);
    };
    pixels(shipped, "");
    pixels(plain, ", caches off");
    if (shipped.skippedCommands)
        report.info("replay", "script commands skipped (node absent)",
                    fmt("%d", shipped.skippedCommands));
}

}  // namespace

void sectionScenes(const Settings& s, Report& report) {
    const float fade = s.smoke ? 0.2f : kTourFade;
    // First, in a game of its own (the director is one per process).
    const TourResult plain = replayWithoutCaches(s.smoke ? 0.1 : 0.5, fade);
    BenchGame game({.record = true, .realAudio = true});
    warmDecoders(game);
    const TourResult cold =
        tour(game, {.cold = true, .replay = false, .waitScale = s.waitScale(), .fade = fade});
    // The cold tour emptied the cache before each scene: fill it again with every scene's pictures.
    primeScenes(game);
    const TourResult warm =
        tour(game, {.cold = false, .replay = true, .waitScale = s.waitScale(), .fade = fade});
    // Going back to the screens just left, whose pictures the budget still holds.
    const TourResult again =
        tour(game,
             {.waitScale = s.waitScale(), .fade = fade, .visit = {"FocusAreasScene", "DoorScene"}});

    // 1. Draw-list replay.
    replayRows(report, warm, plain);

    // 3. Set-up and the longest frame around each change.
    // A warm change that read pictures again (the budget had released them) decodes them in the
    // background as a cold one does, and has the cold goal.
    auto changes = [&](const TourResult& t, const char* kind, bool warm) {
        for (const Change& c : t.changes) {
            const bool redecoded = warm && c.picturesRead > 0;
            const double limit = warm && !redecoded ? kFrameBudget : kColdChangeLimit;
            const std::string label =
                fmt("%s%s -> %s", kind, redecoded ? ", re-decoded" : "", c.to.c_str());
            report.add("change", label + " longest frame",
                       fmt("%s (slow %d, frozen %d, %d pictures decoded)", ms(c.longest).c_str(),
                           c.slow, c.frozen, c.picturesRead),
                       fmt("<= %s", ms(limit).c_str()), c.longest <= limit);
            if (!c.fromTable) continue;
            report.info("setup", fmt("%s %s set-up + uploads (main thread)", kind, c.to.c_str()),
                        ms(c.setup + c.uploads));
        }
    };
    changes(cold, "cold", false);
    changes(warm, "warm", true);
    changes(again, "shown again", true);

    // 5. Texture memory in use per scene (distinct textures drawn while it ran).
    for (const auto& [row, ids] : warm.textures) {
        size_t bytes = 0;
        for (engine::TextureId id : ids) bytes += game.recorder()->bytesOf(id);
        report.info("memory", row + " textures drawn",
                    fmt("%zu, %.1f MiB", ids.size(), bytes / 1048576.0));
    }
    report.info("memory", "texture cache after both tours",
                fmt("%zu pictures, %.1f MiB", game.director().textureCache().count(),
                    game.director().textureCache().byteSize() / 1048576.0));

    // 3b. Cold set-up against the raw decode (empties the cache: last).
    const std::map<std::string, SetupCost> setups = compareSetups(game, s.smoke ? 1 : 5);
    for (const auto& [scene, c] : setups) {
        const double ratio = median(c.engine) / std::max(1e-9, median(c.raw));
        report.add("setup",
                   fmt("cold %s engine/raw (median of %zu)", scene.c_str(), c.engine.size()),
                   fmt("%.2f (%s / %s, %d files)", ratio, ms(median(c.engine)).c_str(),
                       ms(median(c.raw)).c_str(), c.files),
                   "<= 1.30", ratio <= 1.30);
        report.info("setup", fmt("cold %s main thread / workers / uploads", scene.c_str()),
                    fmt("%s / %s / %s", ms(median(c.main)).c_str(), ms(median(c.workers)).c_str(),
                        ms(median(c.uploads)).c_str()));
    }
}

}  // namespace bench

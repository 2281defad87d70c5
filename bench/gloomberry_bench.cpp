// The performance suite: every figure of docs/performance.md in one run, each
// with its goal and whether it is met. See docs/performance.md for what each
// section measures and how.
//
//     gloomberry_bench                 # the whole suite (a few minutes)
//     gloomberry_bench --smoke         # every section, briefly (CI)
//     gloomberry_bench --only replay,sprites
//     gloomberry_bench --only gles2     # the GL ES 2 renderer against SDL's renderers, bare GL
//     gloomberry_bench --gles2-record FILE [--smoke]   # that section's recording, to FILE
//     gloomberry_bench --gles2-side ours --recording FILE   # one of its sides, by hand
//     GLOOMBERRY_PNG_PACK=/tmp/png/2x gloomberry_bench --only pictures   # WebP against those PNGs
//     gloomberry_bench --gbench [Google Benchmark flags]   # the sprite benchmarks alone
//     gloomberry_bench --callgrind     # frames for bench/callgrind.sh (under valgrind)
//     gloomberry_bench --profile MainMenuScene   # every SDL call of a steady frame, timed
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchGame.h"
#include "bench/GlesBench.h"
#include "bench/LineProcess.h"
#include "bench/PictureBench.h"
#include "bench/Report.h"
#include "bench/SceneTable.h"
#include "bench/SpriteBench.h"
#include "bench/WindowTour.h"
#include "engine/FileUtils.h"
#include "engine/Heap.h"
#include "engine/TextureCache.h"

namespace bench {
namespace {

constexpr double kFrameBudget = 1.0 / 60;  // 16.7 ms
constexpr double kFrozen = 0.7;            // a frame this long reads as a frozen app
constexpr double kColdChangeLimit = 0.1;   // the longest frame allowed around a cold change
constexpr int kFramesAfterFade =
    30;                            // a scene change is watched until half a second after its fade
constexpr float kTourFade = 1.0f;  // the app's usual fade

struct Settings {
    bool smoke = false;
    std::set<std::string> only;
    std::string self;  // this executable, for the whole-process runs
    bool wants(const std::string& section) const {
        return only.empty() || only.count(section) != 0;
    }
    double waitScale() const { return smoke ? 0.1 : 1.0; }
};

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
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * sysconf(_SC_PAGESIZE);
}

// Runs a program to its end: its standard output, and its exit status when asked (-1 if it
// did not exit normally).
std::string runChild(const std::vector<std::string>& args, int* status = nullptr) {
    LineProcess child(args);
    std::string out;
    for (std::string line; child.readLine(line);) out += line + "\n";
    const int code = child.finish();
    if (status) *status = code;
    return out;
}

std::map<std::string, double> keyValues(const std::string& text) {
    std::map<std::string, double> kv;
    std::istringstream in(text);
    std::string k;
    double v;
    while (in >> k >> v) kv[k] = v;
    return kv;
}

// Seconds from starting a start-up probe to the first frame it reports ("first_frame_ns T", T
// on CLOCK_MONOTONIC); -1 if it reported none.
double firstFrameSeconds(const std::vector<std::string>& command) {
    const std::int64_t t0 = monotonicNanos();
    const auto kv = keyValues(runChild(command));
    auto it = kv.find("first_frame_ns");
    return it == kv.end() ? -1.0 : (it->second - static_cast<double>(t0)) * 1e-9;
}

// The start-up probes of both sides launched in turn, `runs` times each; a launch that reported
// no frame is left out.
struct StartupTimes {
    std::vector<double> engine, raw;
};
StartupTimes alternateStartups(const std::vector<std::string>& engine,
                               const std::vector<std::string>& raw, int runs) {
    StartupTimes times;
    for (int i = 0; i < runs; ++i) {
        if (const double t = firstFrameSeconds(engine); t >= 0) times.engine.push_back(t);
        if (const double t = firstFrameSeconds(raw); t >= 0) times.raw.push_back(t);
    }
    return times;
}

// A path of this run's own in the temporary folder, for a section's store or work folder.
std::string tempPath(const std::string& section) {
    return (std::filesystem::temp_directory_path() /
            ("gloomberry_bench_" + section + "_" + std::to_string(getpid())))
        .string();
}

// ---------------------------------------------------------------------------
// Tours: the scene table played in order, fading to each entry.

struct Change {
    std::string to;
    bool fromTable = false;
    double setup = 0;    // the factory (the scene's set-up), on the main thread
    double uploads = 0;  // texture uploads while the change was watched
    double longest = 0;  // the longest frame while watched
    int slow = 0;        // frames over 16.7 ms
    int frozen = 0;      // frames over 700 ms
    // Pictures read from their files and decoded while watched, set-up included: in a warm tour,
    // pictures the cache's budget had released.
    int picturesRead = 0;
};

struct TourResult {
    std::vector<Change> changes;
    std::map<std::string, std::vector<double>> engine, raw;  // frame costs by scene class or "fade"
    std::map<std::string, std::set<engine::TextureId>> textures;
    int frames = 0;
    int compared = 0;
    int mismatches = 0;
    std::string firstMismatch;
    int skippedCommands = 0;
    double gameSeconds = 0;
};

// The files a scene loaded, decoded again by plain SDL2_image / SDL2_ttf / SDL2_mixer calls.
// A raw program keeps a scene's textures and sounds while the scene runs, as the engine
// does, so they are all released after the timing, not each one right after it is made.
double rawDecode(BenchGame& game, const std::vector<std::string>& pictures, int& files) {
    SDL_Renderer* r = game.sdl().sdlRenderer();
    const LoadLog& loads = game.loads();
    files = 0;
    std::vector<SDL_Texture*> textures;
    std::vector<Mix_Music*> music;
    std::vector<Mix_Chunk*> chunks;
    const double t0 = threadSeconds();
    for (const std::string& name : pictures) {
        const std::string path = engine::FileUtils::get().fullPathFor(name);
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) continue;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        textures.push_back(SDL_CreateTextureFromSurface(r, argb));
        SDL_FreeSurface(argb);
        SDL_FreeSurface(s);
        ++files;
    }
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    for (const engine::TextRequest& req : loads.texts) {
        const auto key = std::make_pair(req.fontPath, static_cast<int>(std::lround(req.fontSize)));
        TTF_Font*& font = fonts[key];
        if (!font) font = TTF_OpenFont(key.first.c_str(), key.second);
        if (!font) continue;
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s =
            req.boxWidth > 0
                ? TTF_RenderUTF8_Blended_Wrapped(font, req.text.empty() ? " " : req.text.c_str(),
                                                 white, static_cast<Uint32>(req.boxWidth))
                : TTF_RenderUTF8_Blended(font, req.text.empty() ? " " : req.text.c_str(), white);
        if (s) {
            textures.push_back(SDL_CreateTextureFromSurface(r, s));
            SDL_FreeSurface(s);
        }
        ++files;
    }
    if (game.hasRealAudio()) {
        for (const std::string& path : loads.music) {
            if (Mix_Music* m = Mix_LoadMUS(path.c_str())) music.push_back(m);
            ++files;
        }
        for (const std::string& path : loads.effects) {
            if (Mix_Chunk* c = Mix_LoadWAV(path.c_str())) chunks.push_back(c);
            ++files;
        }
    }
    const double spent = threadSeconds() - t0;
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    for (Mix_Music* m : music) Mix_FreeMusic(m);
    for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
    return spent;
}

struct TourOptions {
    bool cold = false;  // empty the texture cache before each set-up and decode the files again raw
    bool replay = false;  // replay every frame raw and compare pixels
    bool draw = true;     // draw every frame (off: the headless runner's simulation)
    double waitScale = 1;
    float fade = kTourFade;
    std::vector<std::string> visit;  // the table's entries by name, in this order; none: all
};

// A table entry's scene built, its set-up timed, after forgetting what the
// last one loaded (and, for a cold set-up, every picture).
struct BuiltScene {
    engine::Ptr<engine::Scene> scene;
    double setup = 0;
};

BuiltScene buildScene(BenchGame& game, const SceneEntry& entry, bool emptyCache) {
    if (emptyCache) game.director().textureCache().clear();
    game.loads().clear();
    if (RecordingRenderer* rec = game.recorder()) rec->resetUploads();
    const double t0 = threadSeconds();
    BuiltScene built{entry.factory()};
    built.setup = threadSeconds() - t0;
    return built;
}

TourResult tour(BenchGame& game, const TourOptions& opt) {
    TourResult res;
    engine::Director& d = game.director();
    RecordingRenderer* rec = game.recorder();
    engine::Scene* last = d.getRunningScene();
    double pendingSetup = 0;
    Change* watched = nullptr;
    int afterFade = 0;
    std::uint64_t watchedLoads = 0;  // the cache's file loads when the watch began
    auto fileLoads = [&] { return d.textureCache().fileLoads(); };

    // loadsAtEnd: the file loads up to where the watch ends (a change that starts inside a frame
    // takes that frame's loads).
    auto closeWatch = [&](std::optional<std::uint64_t> loadsAtEnd = std::nullopt) {
        if (!watched) return;
        if (rec) watched->uploads = rec->uploadSeconds();
        watched->picturesRead = static_cast<int>(loadsAtEnd.value_or(fileLoads()) - watchedLoads);
        watched = nullptr;
    };
    auto openWatch = [&](const std::string& to, bool fromTable, double setup,
                         std::uint64_t loadsAtStart) {
        closeWatch(loadsAtStart);
        res.changes.push_back({to, fromTable, setup});
        watched = &res.changes.back();
        watchedLoads = loadsAtStart;
        afterFade = 0;
        if (rec) rec->resetUploads();
    };

    auto frame = [&] {
        const std::uint64_t loadsBefore = fileLoads();
        const int uploadsBefore = rec ? rec->uploads() : 0;
        const double waitBefore = d.textureCache().decodeStats().waitSeconds;
        const bool fadingBefore = d.isInTransition();
        const double t0 = threadSeconds();
        game.tick();
        if (opt.draw) game.draw();
        // A frame that waited for a picture's decode lasted that much longer than its CPU time.
        const double waited = d.textureCache().decodeStats().waitSeconds - waitBefore;
        const double cost = threadSeconds() - t0 + waited + pendingSetup;
        const bool setupFrame = pendingSetup > 0;
        pendingSetup = 0;
        ++res.frames;
        res.gameSeconds += 1.0 / 60;
        const bool fading = d.isInTransition();
        engine::Scene* now = d.getRunningScene();
        if (now != last) {
            last = now;
            // A screen that left by itself (the splash): watched from here, its set-up inside this
            // frame.
            if (!watched || watched->to != game.runningClass())
                openWatch(game.runningClass(), false, 0, loadsBefore);
        }
        if (watched) {
            watched->longest = std::max(watched->longest, cost);
            if (cost > kFrameBudget) ++watched->slow;
            if (cost > kFrozen) ++watched->frozen;
            if (!fading && ++afterFade >= kFramesAfterFade) closeWatch();
        }
        if (!opt.replay || !rec) return;
        SDL_Surface* surface = game.sdl().surface();
        const std::uint64_t engineSum = surfaceChecksum(surface);
        const std::vector<RawOp> ops = game.raw()->convert(rec->lastFrame());
        const double r0 = threadSeconds();
        game.raw()->replay(ops);
        const double rawCost = threadSeconds() - r0;
        ++res.compared;
        if (surfaceChecksum(surface) != engineSum) {
            if (res.mismatches++ == 0)
                res.firstMismatch = fmt("%s frame %d", game.runningClass().c_str(), res.frames);
        }
        // Frames that build a scene or upload pictures are set-up, and the one that ends a fade
        // releases the scene that left (and gives its memory back): all counted under the scene
        // changes.
        if (setupFrame || rec->uploads() != uploadsBefore || (fadingBefore && !fading)) return;
        const std::string row = fading ? "fade" : game.runningClass();
        res.engine[row].push_back(cost);
        res.raw[row].push_back(rawCost);
        auto& used = res.textures[row];
        for (const DrawOp& op : rec->lastFrame())
            if (op.kind == DrawOp::Kind::Quad) used.insert(op.quad.texture);
    };

    std::vector<const SceneEntry*> entries;
    if (opt.visit.empty())
        for (const SceneEntry& e : sceneTable()) entries.push_back(&e);
    for (const std::string& name : opt.visit)
        for (const SceneEntry& e : sceneTable())
            if (e.name == name) entries.push_back(&e);
    ScriptPlayer player(game, frame, opt.waitScale);
    for (const SceneEntry* e : entries) {
        const SceneEntry& entry = *e;
        if (d.isEnded()) break;
        closeWatch();
        const std::uint64_t loadsBefore = fileLoads();
        auto [scene, setup] = buildScene(game, entry, opt.cold);
        if (!scene) continue;
        d.replaceScene(std::move(scene), opt.fade);
        openWatch(game.runningClass(), true, setup, loadsBefore);
        last = d.getRunningScene();
        pendingSetup = std::max(setup, 1e-9);
        player.frames(static_cast<int>(std::lround(opt.fade * 60)));
        player.play(entry.script);
    }
    // Let the last change finish so it is counted whole.
    for (int i = 0; i < kFramesAfterFade * 2 && watched; ++i) frame();
    closeWatch();
    res.skippedCommands = player.skipped();
    return res;
}

// ---------------------------------------------------------------------------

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

// The first picture, text and sound a process decodes pay for paging in the
// decoders' code and setting up their tables; the scene that happens to be
// first would carry that, and the raw decode after it would not. Start-up
// counts it; the set-ups are compared without it.
void warmDecoders(BenchGame& game) {
    auto path = [](const char* name) { return engine::FileUtils::get().fullPathFor(name); };
    if (SDL_Surface* s = IMG_Load(path("common/bn_tick.png").c_str())) SDL_FreeSurface(s);
    if (TTF_Font* font = TTF_OpenFont(path("fonts/VogueBold.ttf").c_str(), 20)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Gloomberry", {255, 255, 255, 255}))
            SDL_FreeSurface(s);
        TTF_CloseFont(font);
    }
    if (game.hasRealAudio()) {
        if (Mix_Chunk* c = Mix_LoadWAV(path("audio/0_down.mp3").c_str())) Mix_FreeChunk(c);
    }
}

// Shows every scene once so that the tour after it finds their pictures decoded and uploaded.
void primeScenes(BenchGame& game) {
    for (const SceneEntry& e : sceneTable()) {
        if (auto scene = e.factory()) game.director().replaceScene(std::move(scene), 0);
        game.tick();
        game.draw();
    }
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

// 2. Sprite throughput, through Google Benchmark.
class CapturingReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) continue;
            seconds[r.benchmark_name()].push_back(r.cpu_accumulated_time /
                                                  static_cast<double>(r.iterations));
        }
    }
    std::map<std::string, std::vector<double>> seconds;
};

// N that fits a budget, from the measured points by linear interpolation.
std::string fitting(const std::vector<std::pair<int, double>>& pts, double budget) {
    if (pts.empty()) return "-";
    if (pts.front().second > budget) return fmt("< %d", pts.front().first);
    for (size_t i = 1; i < pts.size(); ++i) {
        if (pts[i].second > budget) {
            const auto [n0, t0] = pts[i - 1];
            const auto [n1, t1] = pts[i];
            return fmt("~%d", static_cast<int>(n0 + (budget - t0) / (t1 - t0) * (n1 - n0)));
        }
    }
    const auto [n, t] = pts.back();
    return fmt("~%d (extrapolated)", static_cast<int>(n * budget / t));
}

void sectionSprites(const Settings& s, Report& report) {
    registerSpriteBenchmarks();
    std::vector<std::string> args = {
        "gloomberry_bench", s.smoke ? "--benchmark_min_time=0.005" : "--benchmark_min_time=0.2",
        s.smoke ? "--benchmark_repetitions=1" : "--benchmark_repetitions=5",
        "--benchmark_enable_random_interleaving=true"};
    if (s.smoke) args.push_back("--benchmark_filter=/n:(100|1000)/");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    int argc = static_cast<int>(argv.size());
    benchmark::Initialize(&argc, argv.data());
    CapturingReporter capture;
    benchmark::RunSpecifiedBenchmarks(&capture);

    auto cost = [&](const char* side, int n, int render) {
        auto it = capture.seconds.find(fmt("%s/n:%d/render:%d", side, n, render));
        return it == capture.seconds.end() ? -1.0 : median(it->second);
    };
    std::vector<std::pair<int, double>> enginePts, rawPts;
    for (int n : {100, 500, 1000, 2000, 5000}) {
        const double e = cost("BM_EngineSprites", n, 1), r = cost("BM_RawSprites", n, 1);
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

// 4. Start-up: process start to the first finished frame of the splash. The
// goal is on a returning player's launch (the store is there); a first launch
// also writes the store and syncs it to the disk, which is counted apart.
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

// 5. Memory: a whole play-through and 100 scene changes in a child process.
// The renderer's scaled copies belong to the scene on screen (they go two
// seconds after it leaves), so they are left out of the growth.
long residentBytesBesideScaledCopies(BenchGame& game) {
    return residentBytes() - static_cast<long>(game.sdl().prescaledBytes());
}

// This process's own high-water mark: getrusage's also counts the parent's
// memory the child shared before its exec.
long peakResidentKb() {
    return std::max(0L, peakResidentKibOf(getpid()));
}

// The GL ES 2 renderer against SDL's renderers and a bare GL loop, each in its own process
// (see GlesBench.h). A smoke run's two frames a scene cannot judge a speed: its ratios are
// printed "not judged".
void sectionGles(const Settings& s, Report& report) {
    const GlesComparison c = compareGles({.self = s.self, .smoke = s.smoke, .callgrind = !s.smoke});
    report.add("gles2", "every side ran", c.error.empty() ? "yes" : c.error, "yes",
               c.error.empty());
    if (!c.error.empty()) return;
    report.info("gles2", "GL", c.renderer);
    const bool judged = !s.smoke;
    auto ratio = [](const GlesSideFigures& a, const GlesSideFigures& b) {
        return b.cpu > 0 ? a.cpu / b.cpu : 0;
    };
    auto instructions = [](const GlesSideFigures& a, const GlesSideFigures& b) {
        return b.instructions > 0 ? fmt(", Ir %.2f", a.instructions / b.instructions) : "";
    };
    for (const GlesScene& sc : c.scenes) {
        const auto& sides = sc.sides;
        if (sides.size() < c.sides.size()) continue;
        const GlesSideFigures &ours = sides.at("ours"), &oursNearest = sides.at("ours-nearest"),
                              &sdl = sides.at("sdl-gles2"),
                              &sdlNearest = sides.at("sdl-gles2-nearest"),
                              &software = sides.at("sdl-software"), &raw = sides.at("raw-gl");
        // Each GL side's last frame has the software renderer's mean level: it drew the frame.
        bool drew = true;
        for (const auto& [name, side] : sides)
            drew = drew && std::fabs(side.level - software.level) <= 2;
        report.add("gles2", sc.name + " every side drew the frame",
                   drew ? "yes" : "NO (mean levels differ)", "yes", drew);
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
        const double bare = ratio(ours, raw);
        report.add("gles2", sc.name + " CPU ours/raw GL ES 2 loop",
                   fmt("%.2f (%s / %s%s; wall %.2f)", bare, ms(ours.cpu).c_str(),
                       ms(raw.cpu).c_str(), instructions(ours, raw).c_str(), ours.wall / raw.wall),
                   "<= 1.05", bare <= 1.05, judged);
        report.info("gles2", sc.name + " CPU SDL software/SDL opengles2",
                    fmt("%.2f (%s / %s)", ratio(software, sdl), ms(software.cpu).c_str(),
                        ms(sdl.cpu).c_str()));
        const double goal = sc.distinctTextures + 2;
        report.add("gles2", sc.name + " draw calls per frame",
                   fmt("%.1f (SDL %.0f, %.1f textures)", ours.drawCalls, sdl.drawCalls,
                       sc.distinctTextures),
                   fmt("<= %.1f", goal), ours.drawCalls <= goal + 1e-9);
    }
}

void memoryChild(bool smoke) {
    // As the game's session sets the heap (the other sections leave it alone:
    // the raw side's scratch surfaces would pay for it, the engine's frames do not).
    engine::Heap::keepLargeBlocksApart();
    BenchGame game({.record = false, .realAudio = true});
    engine::Director& d = game.director();
    ScriptPlayer player(
        game,
        [&] {
            game.tick();
            game.draw();
        },
        smoke ? 0.1 : 1.0);
    const float fade = smoke ? 0.05f : kTourFade;
    const int framesPerChange = smoke ? 6 : 72;
    for (const SceneEntry& e : sceneTable()) {
        if (auto scene = e.factory()) d.replaceScene(std::move(scene), fade);
        player.frames(framesPerChange);
        player.play(e.script);
    }
    const auto& table = sceneTable();
    // Growth is read on the same screen, two rounds of the table apart and
    // more, with the heap as the game leaves it (no trimming).
    const int changes = 100;
    const int n = static_cast<int>(table.size());
    const int first = 2 * n, last = changes / n * n;
    long rssFirst = 0;
    size_t texturesFirst = 0;
    for (int i = 1; i <= changes; ++i) {
        if (auto scene = table[static_cast<size_t>(i) % table.size()].factory())
            d.replaceScene(std::move(scene), fade);
        player.frames(framesPerChange);
        if (i == first) {
            rssFirst = residentBytesBesideScaledCopies(game);
            texturesFirst = d.textureCache().count();
        }
        if (i == last) {
            std::printf(
                "first_change %d\nlast_change %d\nrss_first %ld\nrss_last %ld\n"
                "textures_first %zu\ntextures_last %zu\n",
                first, last, rssFirst, residentBytesBesideScaledCopies(game), texturesFirst,
                d.textureCache().count());
        }
    }
    std::printf("peak_rss_kb %ld\n", peakResidentKb());
}

void sectionMemory(const Settings& s, Report& report) {
    int status = 0;
    std::vector<std::string> args = {s.self, "--memory-child"};
    if (s.smoke) args.push_back("--smoke");
    const auto kv = keyValues(runChild(args, &status));
    if (status != 0 || kv.size() < 5) {
        report.add("memory", "play-through ran", "no", "yes", false);
        return;
    }
    report.info("memory", "peak resident, play-through + 100 changes",
                fmt("%.1f MiB", kv.at("peak_rss_kb") / 1024.0));
    const double growth = (kv.at("rss_last") - kv.at("rss_first")) / 1048576.0;
    report.add("memory",
               fmt("resident growth on one screen, change %.0f -> %.0f, untrimmed",
                   kv.at("first_change"), kv.at("last_change")),
               fmt("%+.2f MiB", growth), "<= 1 MiB", growth <= 1.0);
    report.info("memory", "pictures held at those changes",
                fmt("%.0f -> %.0f", kv.at("textures_first"), kv.at("textures_last")));
}

// 6. Headless simulation speed of a whole scripted visit.
void sectionSimulation(const Settings& s, Report& report) {
    for (bool draw : {false, true}) {
        BenchGame game({.record = false, .realAudio = false});
        const double t0 = processSeconds();
        const TourResult t = tour(
            game, {.draw = draw, .waitScale = s.waitScale(), .fade = s.smoke ? 0.2f : kTourFade});
        const double cpu = processSeconds() - t0;
        report.info(
            "simulation",
            draw ? "game s per CPU s, drawing every frame" : "game s per CPU s, no drawing",
            fmt("%.1f (%.1f s of play in %.3f s)", t.gameSeconds / cpu, t.gameSeconds, cpu));
    }
}

// Frames for callgrind: each scene's steady frames, one dump per scene.
void callgrindFrames() {
    BenchGame game({.record = false, .realAudio = false});
    for (const SceneEntry& e : sceneTable()) {
        auto scene = e.factory();
        if (!scene) continue;
        game.director().replaceScene(std::move(scene), 0);
        for (int i = 0; i < 20; ++i) {
            game.tick();
            game.draw();
        }
        CALLGRIND_TOGGLE_COLLECT;
        for (int i = 0; i < 10; ++i) {
            game.tick();
            game.draw();
        }
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(e.name.c_str());
    }
}

// Where one steady frame of a scene goes: every SDL call of it timed on its own.
void profileScene(const std::string& name) {
    BenchGame game({.record = true, .realAudio = false});
    for (const SceneEntry& e : sceneTable()) {
        if (e.name != name) continue;
        game.director().replaceScene(e.factory(), 0);
        for (int i = 0; i < 30; ++i) {
            game.tick();
            game.draw();
        }
        const std::vector<RawOp> ops = game.raw()->convert(game.recorder()->lastFrame());
        static const char* kinds[] = {"clear", "copy", "copy-ex", "geometry",
                                      "fill",  "clip", "no-clip"};
        double total = 0;
        std::printf("%-3s %-9s %-6s %-11s %-22s %9s\n", "#", "call", "blend", "source",
                    "destination", "ms");
        for (size_t i = 0; i < ops.size(); ++i) {
            double best = 1e9;
            for (int k = 0; k < 5; ++k) {
                const double t0 = threadSeconds();
                game.raw()->replay({ops[i]});
                best = std::min(best, threadSeconds() - t0);
            }
            total += best;
            const RawOp& op = ops[i];
            std::printf("%-3zu %-9s %-6s %4dx%-6d %6.0f,%-5.0f %5.0fx%-5.0f %9.3f\n", i,
                        kinds[static_cast<int>(op.kind)],
                        op.blend == SDL_BLENDMODE_NONE ? "none" : "blend", op.source.w, op.source.h,
                        op.dst.x, op.dst.y, op.dst.w, op.dst.h, best * 1000);
        }
        std::printf("sum %.3f ms over %zu calls\n", total * 1000, ops.size());
        return;
    }
    std::fprintf(stderr, "no scene %s in the table\n", name.c_str());
}

// 7. A window (a display is needed: Xvfb does): start-up with the real sound
// path, and CPU per second of the whole process on a still screen and on the
// animated menu, beside bare SDL2 programs in a window of the same size; and
// the runner's peak memory over a tour of every screen (bench/WindowTour.h).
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
        const std::string value = fmt("%.1f MiB (%d screens, %.0f s)", mib, t.screens, t.seconds);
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

// 8. Pictures: the pack's WebP pictures decoded against the same pictures as
// PNG (GLOOMBERRY_PNG_PACK, e.g. a pack written by `generate.py --png`, or
// PNGs written by libpng from the decoded WebP).
void sectionPictures(const Settings& s, Report& report) {
    useGameAssets();
    const char* pngPack = std::getenv("GLOOMBERRY_PNG_PACK");
    const PictureFormatCosts c =
        comparePictureFormats(pngPack ? pngPack : "", s.smoke ? 1 : 5, s.smoke ? 20 : 0);
    if (c.pictures == 0) {
        report.add("pictures", "WebP pictures ran", "none found", "the pack's", false);
        return;
    }
    report.add("pictures", "WebP and PNG decode to the same pixels", c.samePixels ? "yes" : "no",
               "yes", c.samePixels);
    report.info("pictures", fmt("bytes of %d pictures WebP / PNG", c.pictures),
                fmt("%.2f MB / %.2f MB (PNG %s)", c.webpBytes / 1e6, c.pngBytes / 1e6,
                    c.pngSource.c_str()));
    report.info("pictures", "decode all, one thread, WebP / PNG",
                fmt("%.2f (%s / %s)", c.webpSeconds / c.pngSeconds, ms(c.webpSeconds).c_str(),
                    ms(c.pngSeconds).c_str()));
}

void machine(Report& report) {
    std::ifstream cpu("/proc/cpuinfo");
    std::string line, model;
    while (std::getline(cpu, line))
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    report.info("machine", "CPU",
                fmt("%s, %ld cores", model.c_str(), sysconf(_SC_NPROCESSORS_ONLN)));
    SDL_version v;
    SDL_GetVersion(&v);
    report.info("machine", "SDL",
                fmt("%d.%d.%d, software renderer, 1280x720 ARGB8888", v.major, v.minor, v.patch));
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    using namespace bench;
    // The raw SDL sides scale pictures linearly, as the engine's renderers do.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Settings s;
    s.self = argv[0];
    if (char* real = realpath("/proc/self/exe", nullptr)) {
        s.self = real;
        std::free(real);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--smoke") {
            s.smoke = true;
        } else if (a == "--only" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');) s.only.insert(item);
        } else if (a == "--gles2-record" && i + 1 < argc) {
            const bool smoke = std::find(argv, argv + argc, std::string("--smoke")) != argv + argc;
            return recordGles(argv[i + 1], smoke) ? 0 : 1;
        } else if (a == "--gles2-side" && i + 1 < argc) {
            // A side of the GL ES 2 comparison, started by sectionGles.
            const std::string side = argv[i + 1];
            std::string recording;
            bool smoke = false, callgrind = false;
            for (int j = i + 2; j < argc; ++j) {
                const std::string b = argv[j];
                if (b == "--recording" && j + 1 < argc) recording = argv[++j];
                smoke = smoke || b == "--smoke";
                callgrind = callgrind || b == "--callgrind";
            }
            return glesSideMain(side, recording, smoke, callgrind);
        } else if (a == "--memory-child") {
            memoryChild(std::find(argv, argv + argc, std::string("--smoke")) != argv + argc);
            return 0;
        } else if (a == "--profile" && i + 1 < argc) {
            profileScene(argv[i + 1]);
            return 0;
        } else if (a == "--callgrind") {
            callgrindFrames();
            return 0;
        } else if (a == "--gbench") {
            registerSpriteBenchmarks();
            argv[i] = argv[0];
            int rest = argc - i;
            benchmark::Initialize(&rest, argv + i);
            benchmark::RunSpecifiedBenchmarks();
            return 0;
        } else {
            std::fprintf(stderr,
                         "usage: gloomberry_bench [--smoke] [--only "
                         "scenes,sprites,startup,memory,simulation,window,gles2,pictures]\n"
                         "       gloomberry_bench --gbench [Google Benchmark flags] | --callgrind\n"
                         "       gloomberry_bench --gles2-record FILE [--smoke]\n"
                         "       gloomberry_bench --gles2-side SIDE --recording FILE [--smoke]\n");
            return 2;
        }
    }
    Report report;
    machine(report);
    const double t0 = wallSeconds();
    if (s.wants("scenes")) sectionScenes(s, report);
    if (s.wants("sprites")) sectionSprites(s, report);
    if (s.wants("startup")) sectionStartup(s, report);
    if (s.wants("memory")) sectionMemory(s, report);
    if (s.wants("simulation")) sectionSimulation(s, report);
    if (s.wants("window")) sectionWindow(s, report);
    if (s.wants("gles2")) sectionGles(s, report);
    if (s.wants("pictures")) sectionPictures(s, report);
    report.info("machine", "suite wall time", fmt("%.0f s", wallSeconds() - t0));
    report.print(stdout);
    // Timings vary with the machine; only a broken run fails (pixels that differ, a child that
    // died).
    for (const Row& r : report.rows())
        if (r.met == Met::No && (r.item.rfind("frames with the same pixels", 0) == 0 ||
                                 r.item.find(" ran") != std::string::npos))
            return 1;
    return 0;
}

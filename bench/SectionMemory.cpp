// 5. Memory: a whole play-through and 100 scene changes in a child process.
// The renderer's scaled copies belong to the scene on screen (they go two
// seconds after it leaves), so they are left out of the growth.
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchClock.h"
#include "bench/BenchGame.h"
#include "bench/LineProcess.h"
#include "bench/SceneTable.h"
#include "bench/Suite.h"
#include "engine/Heap.h"
#include "engine/TextureCache.h"

namespace bench {
namespace {

long residentBytesBesideScaledCopies(BenchGame& game) {
    return residentBytes() - static_cast<long>(game.sdl().prescaledBytes());
}

// This process's own high-water mark: getrusage's also counts the parent's
// memory the child shared before its exec.
long peakResidentKb() {
    return std::max(0L, peakResidentKibOf(getpid()));
}

}  // namespace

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

}  // namespace bench

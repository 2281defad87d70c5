// The suite's probes of single scenes, run by hand or by bench/callgrind.sh:
// steady frames for callgrind, a cold set-up and its raw decode for callgrind,
// and one frame's SDL calls timed one by one.
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchClock.h"
#include "bench/BenchGame.h"
#include "bench/SceneTable.h"
#include "bench/Suite.h"
#include "bench/Tour.h"
#include "engine/TextureCache.h"

namespace bench {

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

// A scene's cold set-up and the raw decode of what it loaded (the scenes section's comparison),
// one callgrind dump each: "NAME set-up" (the factory, with the pictures decoded in place),
// "NAME first frame" (its tick and draw, which upload the pictures and texts: the renderer's
// createTexture is the part of it the comparison counts) and "NAME raw". The set-up runs once
// before, uncounted, so that neither side carries the first use of the scene's code paths.
void callgrindSetup(const std::string& name) {
    BenchGame game({.record = false, .realAudio = false});
    engine::Director& d = game.director();
    d.textureCache().setBackgroundDecoding(0);  // the decodes on this thread, inside the dump
    warmDecoders(game);
    const SceneEntry* it = findScene(name);
    if (!it) {
        std::fprintf(stderr, "no scene %s in the table\n", name.c_str());
        return;
    }
    for (const bool counted : {false, true}) {
        // Collects from the first call to the second, which dumps under the name given.
        auto collect = [&](const char* dump) {
            if (!counted) return;
            CALLGRIND_TOGGLE_COLLECT;
            if (!dump) return;
            const std::string title = name + " " + dump;  // lives until the request is read
            CALLGRIND_DUMP_STATS_AT(title.c_str());
        };
        collect(nullptr);
        BuiltScene built = buildScene(game, *it, true);
        collect("set-up");
        d.replaceScene(std::move(built.scene), 0);
        collect(nullptr);
        game.tick();
        game.draw();
        collect("first frame");
        const std::vector<std::string> names = d.textureCache().names();
        int files = 0;
        collect(nullptr);
        rawDecode(game, names, files);
        collect("raw");
    }
}

// Where one steady frame of a scene goes: every SDL call of it timed on its own.
void profileScene(const std::string& name) {
    const SceneEntry* e = findScene(name);
    if (!e) {
        std::fprintf(stderr, "no scene %s in the table\n", name.c_str());
        return;
    }
    BenchGame game({.record = true, .realAudio = false});
    game.director().replaceScene(e->factory(), 0);
    for (int i = 0; i < 30; ++i) {
        game.tick();
        game.draw();
    }
    const std::vector<RawOp> ops = game.raw()->convert(game.recorder()->lastFrame());
    static const char* kinds[] = {"clear", "copy", "copy-ex", "geometry",
                                  "fill",  "clip", "no-clip"};
    double total = 0;
    std::printf("%-3s %-9s %-6s %-11s %-22s %9s\n", "#", "call", "blend", "source", "destination",
                "ms");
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
}

}  // namespace bench

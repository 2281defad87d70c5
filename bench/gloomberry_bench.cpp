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
//     gloomberry_bench --gles2-batches FILE   # each scene's draw calls on our renderer
//     GLOOMBERRY_PNG_PACK=/tmp/png/2x gloomberry_bench --only pictures   # WebP against those PNGs
//     gloomberry_bench --gbench [Google Benchmark flags]   # the sprite benchmarks alone
//     gloomberry_bench --callgrind     # frames for bench/callgrind.sh (under valgrind)
//     gloomberry_bench --profile MainMenuScene   # every SDL call of a steady frame, timed
//     valgrind --tool=callgrind --collect-atstart=no gloomberry_bench --callgrind-setup NAME
//                                      # a cold set-up and its raw decode, a dump each
//
// Each section is a file of its own (bench/Section*.cpp, declared in bench/Suite.h).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/BenchClock.h"
#include "bench/GlesBench.h"
#include "bench/Report.h"
#include "bench/SpriteBench.h"
#include "bench/Suite.h"
#include "bench/WindowTour.h"
#include "engine/FileUtils.h"
#include "engine/Heap.h"
#include "engine/TextureCache.h"

namespace bench {
namespace {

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
        } else if (a == "--gles2-batches" && i + 1 < argc) {
            return glesBatchesMain(argv[i + 1]);
        } else if (a == "--memory-child") {
            memoryChild(std::find(argv, argv + argc, std::string("--smoke")) != argv + argc);
            return 0;
        } else if (a == "--profile" && i + 1 < argc) {
            profileScene(argv[i + 1]);
            return 0;
        } else if (a == "--callgrind-setup" && i + 1 < argc) {
            callgrindSetup(argv[i + 1]);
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
                         "       gloomberry_bench --callgrind-setup SCENE | --profile SCENE\n"
                         "       gloomberry_bench --gles2-record FILE [--smoke]\n"
                         "       gloomberry_bench --gles2-side SIDE --recording FILE [--smoke]\n"
                         "       gloomberry_bench --gles2-batches FILE\n");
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

// Start-up probe, engine side: what the headless runner does from process
// start to the splash's first finished frame (its session: the offscreen
// software renderer, picture codec, fonts, director, the game's launch), then
// prints "first_frame_ns T" with T on CLOCK_MONOTONIC, for gloomberry_bench to
// subtract the moment it started this process.
//
//     bench_startup_engine [store]   # a store path kept between runs: a returning
//                                    # player's launch (without: a first launch)
//     bench_startup_engine --window STORE  # the runner's window session instead: a
//                                    # window, its renderer and the real sound path
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/StartHook.h"
#include "bench/BenchClock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "host/Session.h"
#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlRenderer.h"

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    const bool window = argc > 2 && std::string(argv[1]) == "--window";
    const bool keepStore = window || argc > 1;
    host::SessionSettings settings;
    settings.headless = !window;
    settings.seed = 1;
    settings.assetsDir = GLOOMBERRY_ASSET_ROOT;
    settings.storePath = window ? std::string(argv[2])
                         : keepStore
                             ? std::string(argv[1])
                             : std::string(std::filesystem::temp_directory_path() /
                                           ("gloomberry_startup_" + std::to_string(getpid())));
    std::string error;
    auto session = host::Session::open(settings, error);
    if (!session || !session->launch(gloomberry::startHook, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::Director& director = session->director();
    director.mainLoop(1.0 / 60);
    director.drawFrame();
    const long long t = bench::monotonicNanos();
    std::printf("first_frame_ns %lld\nquads %d\n", t, director.lastFrameQuads());
    std::fflush(stdout);
    if (!keepStore) {
        std::filesystem::remove(settings.storePath);
        std::filesystem::remove(settings.storePath + ".tmp");
    }
    std::_Exit(0);  // as a phone app is killed, not torn down: the figure is start-up only
}

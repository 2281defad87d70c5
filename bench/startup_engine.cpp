// Start-up probe, engine side: what the headless runner does from process
// start to the splash's first finished frame (offscreen software renderer,
// picture codec, fonts, director, the game's launch), then prints
// "first_frame_ns T" with T on CLOCK_MONOTONIC, for gloomberry_bench to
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
#include "bench/BenchGame.h"
#include "desktop/Session.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

int windowStart(const std::string& store) {
    desktop::SessionSettings settings;
    settings.headless = false;
    settings.seed = 1;
    settings.assetsDir = GLOOMBERRY_ASSET_ROOT;
    settings.storePath = store;
    std::string error;
    auto session = desktop::Session::open(settings, error);
    if (!session || !session->launch(gloomberry::startHook, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    session->director().mainLoop(1.0 / 60);
    session->director().drawFrame();
    std::printf("first_frame_ns %lld\n", static_cast<long long>(bench::monotonicNanos()));
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    if (argc > 2 && std::string(argv[1]) == "--window") return windowStart(argv[2]);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    auto renderer = platform::SdlRenderer::createOffscreen(1280, 720);
    platform::SdlImageCodec codec;
    platform::SdlFontRasterizer fonts;
    engine::SilentAudioBackend audio;
    engine::SeededRandom random(1);
    engine::Platform platform;
    platform.renderer = renderer.get();
    platform.images = &codec;
    platform.fonts = &fonts;
    platform.audio = &audio;
    platform.random = &random;
    platform.frameSize = {1280, 720};
    engine::Director* director = engine::Director::init(platform);
    bench::useGameAssets();
    const bool keepStore = argc > 1;
    const std::string store = keepStore
                                  ? std::string(argv[1])
                                  : std::string(std::filesystem::temp_directory_path() /
                                                ("gloomberry_startup_" + std::to_string(getpid())));
    director->store().open(store);
    gloomberry::startHook();
    engine::Application* app = engine::Application::getInstance();
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) return 1;
    director->mainLoop(1.0 / 60);
    director->drawFrame();
    const long long t = bench::monotonicNanos();
    std::printf("first_frame_ns %lld\nquads %d\n", t, director->lastFrameQuads());
    std::fflush(stdout);
    if (!keepStore) {
        std::filesystem::remove(store);
        std::filesystem::remove(store + ".tmp");
    }
    std::_Exit(0);  // as a phone app is killed, not torn down: the figure is start-up only
}

// The desktop's side of the browser bench: every screen of the screen map,
// reached from the launch by its steps (app/ScreenSteps.h, the lines the
// browser bench sends too) on the headless runner's GL ES 2 renderer (EGL),
// each drawn in full N times; prints one line per scene, "CLASS MS", the mean
// milliseconds of a frame with the GPU's work included.
//
//     gloomberry_gles2_frames 60
#include <GLES2/gl2.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ScreenSteps.h"
#include "app/StartHook.h"
#include "host/FixedClock.h"
#include "host/ScriptRunner.h"
#include "host/Session.h"
#include "kit/Screens.h"

namespace {

double timeFrames(engine::Director& d, int n) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        d.setNeedsRedraw();
        d.drawFrame();
        glFinish();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count() /
           n;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    for (const gloomberry::Screens::Screen& screen : gloomberry::Screens::all()) {
        const std::string scene = screen.className;
        host::SessionSettings settings;
        settings.renderer = host::RendererChoice::Gles2;
        settings.seed = 7;
        settings.assetsDir = GLOOMBERRY_ASSET_ROOT;
        // A fresh store for every scene, as the browser bench's fresh profiles.
        const std::string folder = "/tmp/gloomberry_gles2_frames_" + std::to_string(::getpid());
        settings.storePath = folder + "/store";
        std::remove(settings.storePath.c_str());
        std::string error;
        auto session = host::Session::open(settings, error);
        if (!session || !session->launch(gloomberry::startHook, error)) {
            std::fprintf(stderr, "gloomberry_gles2_frames: %s\n", error.c_str());
            return 1;
        }
        host::FixedClock clock;
        host::ScriptRunner runner(clock);
        int n = 0;
        auto ask = [&](const std::string& line) { return runner.answer(line, ++n).reply; };
        const std::string steps = gloomberry::ScreenSteps::route(nullptr, screen.className);
        const std::string failed = gloomberry::ScreenSteps::run(steps, ask);
        if (!failed.empty() || ask("expect-scene " + scene) != "ok") {
            std::fprintf(stderr, "gloomberry_gles2_frames: %s not reached %s\n", scene.c_str(),
                         failed.c_str());
            return 1;
        }
        engine::Director& d = session->director();
        timeFrames(d, 5);  // uploads and shader warm-up
        std::printf("%s %.2f\n", scene.c_str(), timeFrames(d, frames));
        std::fflush(stdout);
        session.reset();
        std::remove(settings.storePath.c_str());
        ::rmdir(folder.c_str());
    }
    return 0;
}

// The desktop's side of the browser bench: the same scenes (scenes.tsv),
// reached by the same protocol lines on the headless runner's GL ES 2
// renderer (EGL), each drawn in full N times; prints one line per scene,
// "CLASS MS", the mean milliseconds of a frame with the GPU's work included.
//
//     gloomberry_gles2_frames bench/web/scenes.tsv 60
#include <GLES2/gl2.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/StartHook.h"
#include "host/FixedClock.h"
#include "host/ScriptRunner.h"
#include "host/Session.h"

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
    if (argc < 2) {
        std::fprintf(stderr, "usage: gloomberry_gles2_frames SCENES.tsv [FRAMES]\n");
        return 2;
    }
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    std::ifstream table(argv[1]);
    for (std::string row; std::getline(table, row);) {
        if (row.empty() || row[0] == '#') continue;
        const auto tab = row.find('\t');
        const std::string scene = row.substr(0, tab);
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
        std::stringstream lines(row.substr(tab + 1));
        int n = 0;
        for (std::string line; std::getline(lines, line, ';');) runner.answer(line, ++n);
        if (runner.answer("expect-scene " + scene, ++n).reply != "ok") {
            std::fprintf(stderr, "gloomberry_gles2_frames: %s not reached\n", scene.c_str());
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

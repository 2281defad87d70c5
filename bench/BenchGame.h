// The game as the benchmarks run it: the headless backends of the runner (an
// offscreen ARGB surface under SDL's software renderer, the SDL picture codec
// and fonts) and, when asked, SDL_mixer on SDL's dummy audio device so that
// sounds are decoded as on a phone. Optionally records every frame's draw
// calls and keeps a bare-SDL copy of every texture for the replay.
//
// The fonts and the audio backend are wrapped to note what a scene loads, so
// the same files can be decoded again by raw SDL2_ttf / SDL2_mixer calls.
//
//     BenchGame game({.record = true});
//     game.director().replaceScene(MainMenuScene::createScene(), 1);
//     game.tick(); game.draw();
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/DrawRecorder.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/platform/AudioBackend.h"
#include "engine/platform/FontRasterizer.h"
#include "kit/GameApplication.h"
#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlRenderer.h"

namespace bench {

struct BenchGameOptions {
    int width = 1280;
    int height = 720;
    bool record = false;    // draw through a RecordingRenderer and keep raw copies
    bool realAudio = true;  // SDL_mixer on the dummy device, else silence
    std::uint32_t seed = 1;
    bool launch = true;  // run GameApplication's launch (design resolution, splash)
    // The software renderer's options (its caches and own fills can be switched off).
    platform::SdlRendererOptions sdl;
    // Draws through the renderer this returns, given the software one (which it may
    // wrap or leave unused; it must outlive the game); none: the software renderer.
    std::function<engine::Renderer*(platform::SdlRenderer&)> renderer;
};

// Text requests and sound files seen since the last clear (each sound once per process).
struct LoadLog {
    std::vector<engine::TextRequest> texts;
    std::vector<std::string> music;
    std::vector<std::string> effects;
    void clear() {
        texts.clear();
        music.clear();
        effects.clear();
    }
};

// Points FileUtils at the committed pack with the game's "2x" search path.
void useGameAssets();

class BenchGame {
public:
    explicit BenchGame(BenchGameOptions options = {});
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::Director& director() { return *engine::Director::getInstance(); }
    platform::SdlRenderer& sdl() { return *sdl_; }
    RecordingRenderer* recorder() { return recorder_.get(); }
    RawSdl* raw() { return raw_.get(); }
    LoadLog& loads() { return loads_; }
    bool hasRealAudio() const { return realAudio_; }

    void tick() { director().mainLoop(1.0 / 60); }
    void draw() { director().drawFrame(); }
    std::string runningClass();

private:
    std::string dir_;
    std::unique_ptr<platform::SdlRenderer> sdl_;
    std::unique_ptr<RecordingRenderer> recorder_;
    std::unique_ptr<RawSdl> raw_;
    platform::SdlImageCodec codec_;
    std::unique_ptr<engine::FontRasterizer> fonts_;
    std::unique_ptr<engine::AudioBackend> audio_;
    std::unique_ptr<engine::SeededRandom> random_;
    std::unique_ptr<gloomberry::GameApplication> app_;
    LoadLog loads_;
    bool realAudio_ = false;
};

}  // namespace bench

/*
 * Builds a complete headless game for a benchmark and takes it down again. The constructor makes
 * the renderer, font and audio backends, wraps fonts and audio so that both write what they load
 * into one log, and gives the engine plain pointers to them. The object therefore keeps them alive
 * until its destructor has shut the engine down. The wrappers pass each call on to the backend
 * inside. With launch off, the engine starts without an application, for scenes built by hand.
 */
#include "bench/BenchGame.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "engine/Trace.h"
#include "host/GameStart.h"
#include "platform/sdl/SdlAudioBackend.h"

#ifndef GLOOMBERRY_ASSET_ROOT
#define GLOOMBERRY_ASSET_ROOT "assets"
#endif

namespace bench {
namespace {

class NotingFonts : public engine::FontRasterizer {
public:
    explicit NotingFonts(LoadLog& log) : log_(log) {}
    // Logged before rendering, so repeated requests and those that give no image are in the log
    // too; sounds are logged on first use alone.
    std::optional<engine::Image> render(const engine::TextRequest& request) override {
        log_.texts.push_back(request);
        return inner_.render(request);
    }

private:
    LoadLog& log_;
    platform::SdlFontRasterizer inner_;
};

class NotingAudio : public engine::AudioBackend {
public:
    NotingAudio(std::unique_ptr<engine::AudioBackend> inner, LoadLog& log)
        : inner_(std::move(inner)), log_(log) {}
    // Preloading and playing share one set of seen paths, so a song that is preloaded and then
    // played is logged once.
    void preloadBackgroundMusic(const std::string& path) override {
        noteMusic(path);
        inner_->preloadBackgroundMusic(path);
    }
    void playBackgroundMusic(const std::string& path, bool loop) override {
        noteMusic(path);
        inner_->playBackgroundMusic(path, loop);
    }
    void stopBackgroundMusic() override { inner_->stopBackgroundMusic(); }
    void setBackgroundMusicVolume(float v) override { inner_->setBackgroundMusicVolume(v); }
    void pauseAll() override { inner_->pauseAll(); }
    void resumeAll() override { inner_->resumeAll(); }
    void preloadEffect(const std::string& path) override {
        noteEffect(path);
        inner_->preloadEffect(path);
    }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override {
        noteEffect(path);
        return inner_->playEffect(path, loop, pitch, pan, gain);
    }
    void stopAllEffects() override { inner_->stopAllEffects(); }
    bool isEffectPlaying(unsigned id) override { return inner_->isEffectPlaying(id); }
    void setEffectsVolume(float v) override { inner_->setEffectsVolume(v); }

private:
    // The backend keeps what it loaded for its lifetime: only a first use decodes.
    void noteMusic(const std::string& p) {
        // insert() reports true just for a new path. LoadLog::clear() does not empty these sets,
        // so a sound noted before a clear is not noted again after it.
        if (seenMusic_.insert(p).second) log_.music.push_back(p);
    }
    void noteEffect(const std::string& p) {
        if (seenEffects_.insert(p).second) log_.effects.push_back(p);
    }
    std::unique_ptr<engine::AudioBackend> inner_;
    LoadLog& log_;
    std::set<std::string> seenMusic_, seenEffects_;
};

}  // namespace

void useGameAssets() {
    engine::FileUtils::get().setAssetRoot(GLOOMBERRY_ASSET_ROOT);
    engine::FileUtils::get().setSearchPaths({"2x"});
}

BenchGame::BenchGame(BenchGameOptions options) {
    char dir[] = "/tmp/gloomberry_bench_XXXXXX";
    // mkdtemp writes the final name into the array itself. If it fails, dir_ stays empty and the
    // destructor removes nothing.
    if (::mkdtemp(dir)) dir_ = dir;
    // Both settings are global and are not put back when the BenchGame is destroyed.
    engine::Log::setEchoToStderr(false);
    engine::Trace::setSink(nullptr);

    sdl_ = platform::SdlRenderer::createOffscreen(options.width, options.height, {}, options.sdl);
    engine::Renderer* renderer = sdl_.get();
    if (options.record) {
        // The recorder draws through sdl_ and raw_ shares its SDL_Renderer, so sdl_ has to outlive
        // both.
        recorder_ = std::make_unique<RecordingRenderer>(*sdl_);
        raw_ = std::make_unique<RawSdl>(sdl_->sdlRenderer());
        recorder_->setTextureObserver([this](engine::TextureId id, const engine::Image& image) {
            raw_->addTexture(id, image);
        });
        renderer = recorder_.get();
    }
    // This takes the place of the recorder as well: with both options set, the recorder gets no
    // draw calls.
    if (options.renderer) renderer = options.renderer(*sdl_);
    fonts_ = std::make_unique<NotingFonts>(loads_);
    std::unique_ptr<engine::AudioBackend> audio;
    if (options.realAudio) {
        // SDL reads the hint when it opens the audio, so it has to be set before create().
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        audio = platform::SdlAudioBackend::create({});
    }
    // Holds what was achieved, not what was asked for: false if the device could not be opened.
    realAudio_ = audio != nullptr;
    if (!audio) audio = std::make_unique<engine::SilentAudioBackend>();
    audio_ = std::make_unique<NotingAudio>(std::move(audio), loads_);
    random_ = std::make_unique<engine::SeededRandom>(options.seed);

    host::StartSettings start;
    start.platform.renderer = renderer;
    start.platform.images = &codec_;
    start.platform.fonts = fonts_.get();
    start.platform.audio = audio_.get();
    start.platform.random = random_.get();
    start.platform.frameSize = {static_cast<float>(options.width),
                                static_cast<float>(options.height)};
    start.assetRoot = GLOOMBERRY_ASSET_ROOT;
    start.storePath = dir_ + "/store";
    host::GameStart::startEngine(start);
    if (!options.launch) {
        useGameAssets();  // the search path the launch would set, for scenes built straight
        return;
    }
    // The start hook's application, owned here: a benchmark makes one game after another.
    std::string error;
    if (!host::GameStart::launch([this] { app_ = std::make_unique<gloomberry::GameApplication>(); },
                                 error))
        engine::log("BenchGame: %s", error.c_str());
}

// The order matters: the application goes first, then the engine, which still uses the backends,
// then the backends. raw_ and the recorder go before sdl_, on which they depend.
BenchGame::~BenchGame() {
    app_.reset();
    engine::Director::shutdown();
    audio_.reset();
    raw_.reset();
    recorder_.reset();
    sdl_.reset();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

// The class name of the running scene, or an empty string when no scene runs.
std::string BenchGame::runningClass() {
    engine::Scene* s = director().getRunningScene();
    return s ? s->screenClassName() : "";
}

}  // namespace bench

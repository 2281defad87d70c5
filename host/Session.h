// One run of the game on the SDL backends: the backends (a window with its
// renderer and sound device, or the headless offscreen renderer with silent
// sound; the renderer GL ES 2 or software, see RendererChoice), and the game
// started on them through GameStart. The runner, the Android library, the
// benchmarks and the tools that play the game headless all start it through
// this, so they cannot drift apart in how they wire it.
//
// The session owns its backends and shuts the director down before releasing
// them; only one session exists at a time (the director is a singleton).
//
//     std::string error;
//     auto session = Session::open({.frameWidth = 1280, .frameHeight = 720}, error);
//     if (!session || !session->launch(gloomberry::startHook, error)) fail(error);
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/platform/AudioBackend.h"
#include "engine/platform/UrlOpener.h"
#include "host/GameStart.h"
#include "host/RendererChoice.h"
#include "platform/gles2/EglHeadlessContext.h"
#include "platform/gles2/Gles2Renderer.h"
#include "platform/gles2/SdlGlesWindow.h"
#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlRenderer.h"

namespace host {

struct SessionSettings {
    int frameWidth = 1280;
    int frameHeight = 720;
    bool headless = true;
    RendererChoice renderer = RendererChoice::Software;
    // Headless GL ES 2: draw into the framebuffer of the GL context current on the calling
    // thread (the Android activity's GL view) instead of one of the session's own.
    bool callerContext = false;
    // Window: a resizable window (the view follows its size).
    bool resizable = false;
    // Window: keep a copy of each finished frame so that shots can read it.
    bool captureFrames = false;
    // Window: refuse SDL's invisible video drivers (offscreen, dummy), which
    // SDL falls back to when there is no display.
    bool requireDisplay = false;
    // Whether the game can be switched in and out of full screen: not in an Android activity,
    // which is always full screen (the settings page then offers no such switch).
    bool canGoFullScreen = true;
    std::optional<std::uint32_t> seed;  // none: from the OS
    std::string assetsDir;              // the folder holding 2x/ (the runner's AssetPack finds it)
    std::string storePath;              // empty: defaultStorePath()
    // The system-wide settings file read under the store; empty: none.
    std::string systemSettingsPath;
    // Window, auto: the name of the GL renderer a window would get, asked without loading the GL
    // in this process (the runner's GlProbe); none, or no answer: the window's own context is
    // asked, and let go again when it is a CPU rasterizer.
    std::function<std::optional<std::string>()> probeWindowGl;
};

// $XDG_DATA_HOME/gloomberry/store, else ~/.local/share/gloomberry/store.
std::string defaultStorePath();
// $GLOOMBERRY_SYSTEM_SETTINGS, else /etc/gloomberry/settings.conf.
std::string defaultSystemSettingsPath();

class Session {
public:
    // The backends, then GameStart::startEngine on them. nullptr with error set (one line)
    // when a backend cannot be made.
    static std::unique_ptr<Session> open(const SessionSettings& settings, std::string& error);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // GameStart::launch, the window (if any) then titled as the application's view.
    bool launch(const StartHook& startHook, std::string& error);

    engine::Director& director() { return *engine::Director::getInstance(); }
    SDL_Window* window() const { return window_; }
    engine::Renderer& renderer() { return *renderer_; }
    // The GL ES 2 renderer when the session draws with it, else nullptr.
    platform::Gles2Renderer* gles2() const { return gles2_; }
    // "gles2" or "software".
    const char* rendererName() const { return gles2_ ? "gles2" : "software"; }
    platform::SdlImageCodec& codec() { return *codec_; }
    bool headless() const { return settings_.headless; }

    // The frame as the renderer last finished it, written as a PNG.
    bool writeShot(const std::string& path);

private:
    explicit Session(SessionSettings settings) : settings_(std::move(settings)) {}
    bool startBackends(std::string& error);
    bool startHeadlessGles2(int width, int height, std::string& error);
    static std::string cpuRasterizerReason(const std::string& glRenderer);
    bool openWindow(int width, int height, Uint32 extraFlags, std::string& error);

    SessionSettings settings_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<platform::EglHeadlessContext> egl_;
    std::unique_ptr<platform::SdlGlesWindow> glWindow_;
    std::unique_ptr<platform::Gles2Renderer> ownGles2_;  // headless
    std::unique_ptr<platform::SdlRenderer> software_;
    engine::Renderer* renderer_ = nullptr;
    platform::Gles2Renderer* gles2_ = nullptr;
    std::unique_ptr<platform::SdlImageCodec> codec_;
    std::unique_ptr<platform::SdlFontRasterizer> fonts_;
    std::unique_ptr<engine::AudioBackend> audio_;
    std::unique_ptr<engine::UrlOpener> urls_;
    std::unique_ptr<engine::SeededRandom> random_;
};

}  // namespace host

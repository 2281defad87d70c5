// One run of the game on the SDL backends: the backends (a window with its
// renderer and sound device, or the headless offscreen renderer with silent
// sound), the director made on them, pointed at the asset pack and the store,
// and the application launched through its start hook. The runner and the
// Android-shaped library (android/) both start the game through this, so the
// two hosts cannot drift apart in how they wire it.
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
#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlRenderer.h"

namespace desktop {

using StartHook = std::function<void()>;

struct SessionSettings {
    int frameWidth = 1280;
    int frameHeight = 720;
    bool headless = true;
    // Window: a resizable window (the view follows its size).
    bool resizable = false;
    // Window: keep a copy of each finished frame so that shots can read it.
    bool captureFrames = false;
    // Window: refuse SDL's invisible video drivers (offscreen, dummy), which
    // SDL falls back to when there is no display.
    bool requireDisplay = false;
    std::optional<std::uint32_t> seed;  // none: from the OS
    std::string assetsDir;              // empty: defaultAssetRoot()
    std::string storePath;              // empty: defaultStorePath()
};

// $XDG_DATA_HOME/gloomberry/store, else ~/.local/share/gloomberry/store.
std::string defaultStorePath();
// ../share/gloomberry/assets beside the running binary when it is installed,
// else the source tree's pack.
std::string defaultAssetRoot();

class Session {
public:
    // nullptr with error set (one line) when a backend cannot be made.
    static std::unique_ptr<Session> open(const SessionSettings& settings, std::string& error);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Calls startHook (when set: a host whose start hook already ran passes
    // none), then the application's surface attributes and launch handler.
    bool launch(const StartHook& startHook, std::string& error);

    engine::Director& director() { return *engine::Director::getInstance(); }
    SDL_Window* window() const { return window_; }
    platform::SdlRenderer& renderer() { return *renderer_; }
    platform::SdlImageCodec& codec() { return *codec_; }
    bool headless() const { return settings_.headless; }

    // The frame as the renderer last finished it, written as a PNG.
    bool writeShot(const std::string& path);

private:
    explicit Session(SessionSettings settings) : settings_(std::move(settings)) {}
    bool startBackends(std::string& error);

    SessionSettings settings_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unique_ptr<platform::SdlImageCodec> codec_;
    std::unique_ptr<platform::SdlFontRasterizer> fonts_;
    std::unique_ptr<engine::AudioBackend> audio_;
    std::unique_ptr<engine::UrlOpener> urls_;
    std::unique_ptr<engine::SeededRandom> random_;
};

}  // namespace desktop

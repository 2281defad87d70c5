// The browser host: wires the browser's backends (WebGL drawing, pictures,
// labels, Web Audio, localStorage, links) to the engine, launches the game
// through its start hook, and plays it frame by frame as the page asks
// (web/host.js calls the entry points of web/main.cpp).
//
// Two clocks: a page that plays runs on the real time between animation
// frames; a page driven by the script protocol (window.gloomberry.command)
// runs on the runner's simulated clock of fixed 1/60 s frames, advanced only
// by the commands, so that a seed and a script give the same scenes and
// trace as `gloomberry --headless` on the desktop.
//
//     WebHost host(settings);
//     if (host.start()) host.frame(1.0 / 60);
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Director.h"
#include "engine/Random.h"
#include "host/ScriptRunner.h"
#include "platform/gles2/Gles2Renderer.h"
#include "platform/web/LocalStorageFileOps.h"
#include "platform/web/WebAssetPacks.h"
#include "platform/web/WebAudioBackend.h"
#include "platform/web/WebFontRasterizer.h"
#include "platform/web/WebImageCodec.h"
#include "platform/web/WebUrlOpener.h"

namespace web {

struct WebSettings {
    int frameWidth = 1280;  // the canvas's pixel size at start
    int frameHeight = 720;
    std::optional<std::uint32_t> seed;  // none: from the browser
    bool scripted = false;              // driven by the protocol, on the fixed clock
    bool canGoFullScreen = true;        // the page has the full-screen call
    // Switches on for this run only, by short name ("calm,words": the page's
    // ?calm&words), over the stored settings and never written back.
    std::string runSwitches;
};

class WebHost : public host::ScriptHost {
public:
    static constexpr const char* kAssetRoot = "/assets";
    static constexpr const char* kStorePath = "/store/store";
    static constexpr const char* kStoreKey = "gloomberry.store";

    explicit WebHost(WebSettings settings);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // One line on the page's console and false when the game cannot start.
    bool start();

    // A playing page's animation frame: dt seconds of real time (clamped, but
    // never below `waited`, the rest the page chose itself), then a draw. A
    // scripted page only draws here.
    void frame(double dt, double waited = 0);
    // The canvas took a new pixel size (a resize, a turn): the picture keeps its shape.
    void resize(int width, int height);
    // Another tab wrote the store: its values, under this tab's unwritten ones,
    // and the grown-ups' settings from them.
    void storeChanged();
    // Draws the frame if the renderer has one to draw.
    void draw();
    bool ended() const;
    // Waits until the GPU has done what was drawn (for timing frames).
    void finishDrawing();

    // One protocol line: what `--script -` would answer ("" for no answer).
    std::string command(const std::string& line);

    // host::ScriptHost
    void advanceFrame() override;
    void wait(double seconds) override;
    bool writeShot(const std::string& path) override;

    bool scripted() const { return settings_.scripted; }
    engine::Director& director() { return *engine::Director::getInstance(); }

private:
    // The stored settings with this run's switches over them, into the director and its sound.
    void applySettings();
    // The page's switches for this visit (?calm, ?words) over the settings in force.
    void applyRunSwitches();

    WebSettings settings_;
    std::unique_ptr<platform::Gles2Renderer> renderer_;
    platform::WebImageCodec codec_;
    platform::WebFontRasterizer fonts_;
    platform::WebAudioBackend audio_;
    platform::WebUrlOpener urls_;
    platform::WebAssetPacks packs_;
    platform::LocalStorageFileOps storeOps_{kStoreKey};
    int logListener_ = 0;
    std::unique_ptr<engine::SeededRandom> random_;
    host::ScriptRunner script_{*this};
    int lineNo_ = 0;
};

}  // namespace web

// The entry points the page (web/host.js) calls: start, frames, input, the
// visibility of the tab, and the script protocol. One host per page.
#include <emscripten.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "engine/View.h"
#include "web/WebHost.h"

namespace {

// The page's one host (not called host: that is the hosts' shared namespace).
std::unique_ptr<web::WebHost> g_host;
std::string answer;  // the last protocol answer, read by the page

engine::Director* director() {
    return g_host && !g_host->ended() ? engine::Director::getInstance() : nullptr;
}

}  // namespace

extern "C" {

// seed < 0: a seed from the browser. switches: the settings switched on for
// this run, by short name, separated by commas ("calm,words"; "" for none).
EMSCRIPTEN_KEEPALIVE int gbStart(int width, int height, double seed, int scripted,
                                 int canGoFullScreen, const char* switches) {
    web::WebSettings settings;
    settings.frameWidth = width;
    settings.frameHeight = height;
    if (seed >= 0) settings.seed = static_cast<std::uint32_t>(seed);
    settings.scripted = scripted != 0;
    settings.canGoFullScreen = canGoFullScreen != 0;
    settings.runSwitches = switches ? switches : "";
    g_host = std::make_unique<web::WebHost>(settings);
    return g_host->start() ? 1 : 0;
}

// waited: the seconds the page chose to rest before this frame (0: none).
EMSCRIPTEN_KEEPALIVE void gbFrame(double dt, double waited) {
    if (g_host) g_host->frame(dt, waited);
}

// After a frame: seconds until the game needs the next one (0: at once;
// infinity: only for input or a change the page reports).
EMSCRIPTEN_KEEPALIVE double gbNextWakeIn() {
    engine::Director* d = director();
    return d ? d->nextWakeIn() : std::numeric_limits<double>::infinity();
}

EMSCRIPTEN_KEEPALIVE int gbNeedsRedraw() {
    engine::Director* d = director();
    return d && d->needsRedraw() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void gbResize(int width, int height) {
    if (director()) g_host->resize(width, height);
}

EMSCRIPTEN_KEEPALIVE void gbStoreChanged() {
    if (director()) g_host->storeChanged();
}

// Whether the grown-ups asked for full screen (kiosk mode starts in it too).
EMSCRIPTEN_KEEPALIVE int gbWantsFullScreen() {
    engine::Director* d = director();
    return d && (d->settings().fullScreen || d->settings().kiosk) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int gbEnded() {
    return !g_host || g_host->ended() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int gbPendingPictures() {
    engine::Director* d = director();
    return d ? static_cast<int>(d->textureCache().pendingDecodes()) : 0;
}

// phase: 0 began, 1 moved, 2 ended, 3 cancelled; x, y in canvas pixels.
EMSCRIPTEN_KEEPALIVE void gbTouch(int phase, float x, float y) {
    engine::Director* d = director();
    if (!d) return;
    const engine::Vec2 p{x, y};
    switch (phase) {
        case 0:
            d->touchBegan(p);
            break;
        case 1:
            d->touchMoved(p);
            break;
        case 2:
            d->touchEnded(p);
            break;
        default:
            d->touchCancelled(p);
            break;
    }
}

EMSCRIPTEN_KEEPALIVE void gbKey(int code, int down) {
    engine::Director* d = director();
    if (!d) return;
    if (down)
        d->keyDown(code);
    else
        d->keyUp(code);
}

EMSCRIPTEN_KEEPALIVE int gbBackKeyCode() {
    return engine::KeyCode::kBack;
}

EMSCRIPTEN_KEEPALIVE void gbVisibility(int hidden) {
    engine::Application* app = engine::Application::getInstance();
    if (!director() || !app) return;
    if (hidden)
        app->applicationDidEnterBackground();
    else
        app->applicationWillEnterForeground();
}

// Where a design point of the running scene is on the canvas, in canvas pixels
// (for drivers that touch the page as a finger would): x, then y.
EMSCRIPTEN_KEEPALIVE float gbDesignToCanvas(float x, float y, int axis) {
    engine::Director* d = director();
    if (!d || !d->hasView()) return 0;
    const engine::Vec2 p = d->view().designToScreen().apply({x, y});
    return axis == 0 ? p.x : p.y;
}

// The running scene's class once it has settled (no fade under way, every
// picture back from the decoder), else "": when a screen becomes usable.
EMSCRIPTEN_KEEPALIVE const char* gbSettledScene() {
    static std::string name;
    engine::Director* d = director();
    name.clear();
    if (d && d->getRunningScene() && !d->isInTransition() &&
        d->textureCache().pendingDecodes() == 0)
        name = d->getRunningScene()->screenClassName();
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE double gbPresentedFrames() {
    engine::Director* d = director();
    return d ? static_cast<double>(d->presentedFrames()) : 0;
}

// Draws the current frame n times, each in full, and returns the mean
// milliseconds a frame took, the GPU's work included (for the benchmarks).
EMSCRIPTEN_KEEPALIVE double gbTimeFrames(int n) {
    engine::Director* d = director();
    if (!d || !d->renderer() || n <= 0) return 0;
    const double start = emscripten_get_now();
    for (int i = 0; i < n; ++i) {
        d->setNeedsRedraw();
        d->drawFrame();
        g_host->finishDrawing();
    }
    return (emscripten_get_now() - start) / n;
}

EMSCRIPTEN_KEEPALIVE const char* gbCommand(const char* line) {
    answer = g_host ? g_host->command(line) : std::string("error: the game has not started");
    return answer.c_str();
}
}

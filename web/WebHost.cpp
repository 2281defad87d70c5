/*
 * Runs the game in a browser page by lending the host's own backends to the engine's Director and
 * then stepping it. start() comes first: it hooks up trace and log, starts the engine, then
 * launches the game. After that, control arrives by one of two paths: frame() steps real time and
 * draws, while command() hands a line to the script runner, which steps through advanceFrame() and
 * wait(). Both paths share the one Director instance, and its redraw flag decides whether draw()
 * does any work.
 */
#include "web/WebHost.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "app/StartHook.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Trace.h"
#include "engine/View.h"
#include "host/FrameStep.h"
#include "host/GameStart.h"
#include "kit/Language.h"
#include "kit/LinkConfig.h"
#include "web/WebRenderer.h"

namespace web {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// clang-format off
EM_JS(void, gbTraceLine, (const char* line), {
    Module.gbHost.trace(UTF8ToString(line));
});
EM_JS(void, gbLogLine, (const char* line), {
    Module.gbHost.log(UTF8ToString(line));
});
EM_JS(void, gbTitle, (const char* title), {
    document.title = UTF8ToString(title);
});
// The page's own words follow the game's language.
EM_JS(void, gbPageLanguage, (const char* code), {
    Module.gbWords.use(UTF8ToString(code));
});
// The browser's languages, most wanted first, joined by commas into out (cut at size).
EM_JS(void, gbBrowserLanguages, (char* out, int size), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    stringToUTF8(list.join(","), out, size);
});
// clang-format on

std::vector<std::string> browserLanguages() {
    // Zero-filled, so it reads as an empty string until the script writes to it. A list longer
    // than the buffer is cut, which can leave the last language code incomplete.
    char joined[512] = {};
    gbBrowserLanguages(joined, sizeof joined);
    const std::string list = joined;
    std::vector<std::string> out;
    // Splits at commas and drops empty pieces. With "de,,en" (size 6), start 0 gives "de", start 3
    // finds end 3 and adds nothing, start 4 finds no comma, so end becomes 6 and gives "en"; start
    // 7 ends the loop. An empty list gives an empty vector.
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(',', start), list.size());
        if (end > start) out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

WebHost::WebHost(WebSettings settings)
    : settings_(settings), urls_(gloomberry::LinkConfig::isAcceptedAddress) {}

// The Director goes down in the body, while the renderer, codec and other members it was lent
// still exist; they are destroyed only afterwards. The trace sink and log listener come off after
// it, so lines written during shutdown still reach the page.
WebHost::~WebHost() {
    gloomberry::Language::setOnLoaded(nullptr);
    engine::Director::shutdown();
    engine::Trace::setSink(nullptr);
    engine::Log::removeListener(logListener_);
    engine::Log::setEchoToStderr(true);
}

bool WebHost::start() {
    engine::Trace::setSink([](const std::string& line) { gbTraceLine(line.c_str()); });
    // Standard error is the console's error level: the log goes to its debug level instead.
    engine::Log::setEchoToStderr(false);
    logListener_ =
        engine::Log::addListener([](const std::string& line) { gbLogLine(line.c_str()); });
    renderer_ = makeWebRenderer();
    if (!renderer_) engine::log("No WebGL: the game plays without drawing");
    // Tests whether a seed is present, not its value, so a seed of 0 is used as given.
    random_ = std::make_unique<engine::SeededRandom>(settings_.seed ? *settings_.seed
                                                                    : std::random_device{}());
    host::StartSettings start;
    // These are borrowed pointers: the host keeps ownership and must outlive the engine. The
    // renderer's may be null.
    start.platform.renderer = renderer_.get();
    start.platform.images = &codec_;
    start.platform.fonts = &fonts_;
    start.platform.audio = &audio_;
    start.platform.urls = &urls_;
    start.platform.packs = &packs_;
    start.platform.random = random_.get();
    start.platform.frameSize = {static_cast<float>(settings_.frameWidth),
                                static_cast<float>(settings_.frameHeight)};
    start.platform.canGoFullScreen = settings_.canGoFullScreen;
    start.assetRoot = kAssetRoot;
    start.storePath = kStorePath;
    start.storeOps = &storeOps_;
    storeOps_.restore(kStorePath);
    host::GameStart::startEngine(start);
    // Looks the Director up at call time, because a picture may finish when there is none.
    codec_.setOnFinished([] {
        if (engine::Director* director = engine::Director::getInstance())
            director->setNeedsRedraw();
    });
    // Known before the first screen is built, which waits for the language's pack.
    director().setSystemLocales(browserLanguages());
    gloomberry::Language::setOnLoaded(
        [](const std::string& code) { gbPageLanguage(code.c_str()); });
    std::string error;
    if (!host::GameStart::launch(gloomberry::startHook, error,
                                 [](const std::string& title) { gbTitle(title.c_str()); })) {
        engine::log("%s", error.c_str());
        return false;
    }
    applyRunSwitches();  // the launch put the stored settings in force
    return true;
}

bool WebHost::ended() const {
    engine::Director* d = engine::Director::getInstance();
    // No Director counts as ended. Methods here test this before calling director(), which
    // dereferences the instance unchecked.
    return !d || d->isEnded();
}

void WebHost::frame(double dt, double waited) {
    if (ended()) return;
    if (!settings_.scripted) director().mainLoop(host::frameStep(dt, waited));
    draw();
}

void WebHost::resize(int width, int height) {
    if (ended() || !director().hasView() || width <= 0 || height <= 0) return;
    director().view().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    director().setNeedsRedraw();
}

void WebHost::storeChanged() {
    if (ended()) return;
    director().store().reload();
    applySettings();
}

void WebHost::applySettings() {
    director().applyStoredSettings();
    applyRunSwitches();
}

void WebHost::applyRunSwitches() {
    engine::Director& d = director();
    const std::vector<engine::Settings::Key> on =
        engine::Settings::switchesNamed(settings_.runSwitches);
    if (on.empty()) return;
    for (engine::Settings::Key key : on) {
        d.settings().set(key, 1);
        engine::log("For this run: %s", engine::Settings::shortName(key));
    }
    // Applied once, after the loop, so the sound sees all the switches together.
    d.settings().applyTo(d.audio());
}

void WebHost::draw() {
    // A frame that would look like the last one is neither drawn nor presented.
    if (!ended() && renderer_ && director().needsRedraw()) director().drawFrame();
}

void WebHost::finishDrawing() {
    // A one-pixel read waits for every command before it, as glFinish may not.
    std::uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

void WebHost::advanceFrame() {
    director().mainLoop(kFrame);
}

void WebHost::wait(double seconds) {
    // Rounds up to whole frames: 0.51 s is 30.6, so 31. The small subtraction keeps a product that
    // rounding left just above a whole number from costing an extra frame; 0 s runs none.
    const auto frames = static_cast<long long>(std::ceil(seconds * 60.0 - 1e-9));
    for (long long i = 0; i < frames && !ended(); ++i) advanceFrame();
}

bool WebHost::writeShot(const std::string& path) {
    if (!renderer_) return false;
    // The canvas's buffer is gone once the browser shows it: read this frame back as it is drawn.
    renderer_->setCaptureFrames(true);
    // Forces a full draw even if nothing changed, so there is a frame to capture.
    director().setNeedsRedraw();
    director().drawFrame();
    renderer_->setCaptureFrames(false);
    return codec_.writePng(renderer_->readPixels(), path);
}

std::string WebHost::command(const std::string& line) {
    // Counts lines refused after the end too, so numbers keep matching the lines sent.
    ++lineNo_;
    if (ended()) return "error: the app has ended";
    const host::LineAnswer a = script_.answer(line, lineNo_);
    return a.answered ? a.reply : std::string();
}

}  // namespace web

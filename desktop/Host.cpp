#include "desktop/Host.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "desktop/AssetPack.h"
#if defined(__SANITIZE_ADDRESS__)
#define GLOOMBERRY_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLOOMBERRY_LEAK_CHECK 1
#endif
#endif
#ifdef GLOOMBERRY_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

#include "desktop/GlProbe.h"
#include "desktop/Options.h"
#include "desktop/PackProblemScreen.h"
#include "desktop/SingleInstance.h"
#include "desktop/WindowIcon.h"
#include "desktop/WindowInput.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "engine/Trace.h"
#include "host/FrameStep.h"
#include "host/Script.h"
#include "host/ScriptRunner.h"
#include "host/Session.h"

#ifndef GLOOMBERRY_VERSION
#define GLOOMBERRY_VERSION "0.0.0"
#endif

namespace desktop {
namespace {

using host::CommandKind;
using host::LineAnswer;
using host::Outcome;
using host::ParsedScript;
using host::parseScript;
using host::ScriptCommand;
using host::ScriptHost;
using host::ScriptRunner;
using host::Session;
using host::SessionSettings;

constexpr double kFrame = 1.0 / 60.0;
// Far above any script a person or a tool writes; a device that never ends stops here.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
using Clock = std::chrono::steady_clock;
// Frames while something moves sit on a grid of exactly 60 a second.
const auto kFramePeriod =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));

class Host : public ScriptHost {
public:
    Host(Options options, std::string sourceTreePack)
        : options_(std::move(options)), sourceTreePack_(std::move(sourceTreePack)) {}
    ~Host() override;

    int run(const host::StartHook& startHook);

    void advanceFrame() override;
    void wait(double seconds) override;
    bool writeShot(const std::string& path) override { return session_->writeShot(path); }
    void cameToForeground() override { lastFrame_ = std::chrono::steady_clock::now(); }

private:
    void windowTurn(Clock::time_point until);
    void handleWindowEvent(const SDL_Event& e);
    void pumpWindowEvents();
    Outcome execute(const ScriptCommand& c, std::string& reply) {
        return script_.execute(c, reply);
    }
    bool ended() const { return engine::Director::getInstance()->isEnded(); }
    int runScriptFile();
    int runScriptStdin();
    void runInteractive();
    void applySettings();
    void showIcon();
    int reportPackProblem(const AssetPack& pack, SessionSettings settings);
    void writeTrace(const std::string& line);
    // Flushes and closes the trace: 0, or 2 after one line when any of it was lost.
    int finishTrace();

    Options options_;
    std::string sourceTreePack_;
    ScriptRunner script_{*this};
    std::unique_ptr<Session> session_;
    std::unique_ptr<WindowInput> input_;
    std::unique_ptr<SingleInstance> instance_;
    FILE* trace_ = nullptr;
    bool traceToStdout_ = false;
    int traceError_ = 0;  // errno of the first failed trace write
    bool quitRequested_ = false;
    std::chrono::steady_clock::time_point lastFrame_;
    Clock::time_point nextTick_;
    // How long the last turn chose to wait for input or a call-back (0: a frame's pacing).
    double idleWait_ = 0;
};

Host::~Host() {
    session_.reset();
    engine::Trace::setSink(nullptr);
    if (trace_ && !traceToStdout_) std::fclose(trace_);
}

void Host::writeTrace(const std::string& line) {
    const bool written = std::fputs(line.c_str(), trace_) >= 0 && std::fputc('\n', trace_) != EOF &&
                         (!traceToStdout_ || std::fflush(trace_) == 0);
    if (!written && !traceError_) traceError_ = errno ? errno : EIO;
}

int Host::finishTrace() {
    if (!trace_) return 0;
    engine::Trace::setSink(nullptr);
    if (std::fflush(trace_) != 0 && !traceError_) traceError_ = errno ? errno : EIO;
    if (!traceToStdout_) {
        if (std::fclose(trace_) != 0 && !traceError_) traceError_ = errno ? errno : EIO;
        trace_ = nullptr;
    }
    if (!traceError_) return 0;
    std::fprintf(stderr, "gloomberry: cannot write the trace to %s: %s; it is incomplete\n",
                 options_.tracePath.c_str(), std::strerror(traceError_));
    return 2;
}

int Host::run(const host::StartHook& startHook) {
    if (!options_.tracePath.empty()) {
        traceToStdout_ = options_.tracePath == "-";
        trace_ = traceToStdout_ ? stdout : std::fopen(options_.tracePath.c_str(), "w");
        if (!trace_) {
            std::fprintf(stderr, "gloomberry: cannot write the trace to %s\n",
                         options_.tracePath.c_str());
            return 2;
        }
        engine::Trace::setSink([this](const std::string& line) { writeTrace(line); });
    }
    SessionSettings settings;
    settings.frameWidth = options_.frameWidth;
    settings.frameHeight = options_.frameHeight;
    settings.headless = options_.headless;
    settings.renderer = options_.renderer.value_or(
        options_.headless ? host::RendererChoice::Software : host::RendererChoice::Auto);
    settings.resizable = true;
    settings.captureFrames = !options_.scriptPath.empty();
    settings.requireDisplay = !options_.headless;
    settings.seed = options_.seed;
    settings.storePath = options_.storePath;
    settings.probeWindowGl = probeGlRenderer;
    settings.systemSettingsPath = options_.systemSettingsPath.empty()
                                      ? host::defaultSystemSettingsPath()
                                      : options_.systemSettingsPath;
    const AssetPack pack = AssetPack::find(options_.assetsDir, sourceTreePack_);
    if (!pack.usable()) return reportPackProblem(pack, std::move(settings));
    settings.assetsDir = pack.root();
    if (!options_.headless) {
        // A second start in a window brings the first to the front instead of a second copy.
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        SingleInstance::Claim claim = SingleInstance::claim(runtime ? runtime : "");
        if (claim.outcome == SingleInstance::Outcome::Raised ||
            claim.outcome == SingleInstance::Outcome::AlreadyRunning) {
            std::fprintf(stderr, "gloomberry: %s\n",
                         claim.outcome == SingleInstance::Outcome::Raised
                             ? "already running; the running game was brought to the front"
                             : "already running, and it could not be reached; not starting "
                               "a second copy");
            finishTrace();
            return 0;
        }
        instance_ = std::move(claim.instance);
    }
    std::string error;
    session_ = Session::open(settings, error);
    if (session_) {
        // Known before the first screen is built: the splash is drawn in the language too.
        session_->director().setSystemLocales(environmentLocales());
        session_->director().setLanguageOverride(options_.language);
        session_->director().setLaunchRequest(options_.launchGame, options_.launchLevel);
    }
    if (!session_ || !session_->launch(startHook, error)) {
        std::fprintf(stderr, "gloomberry: %s\n", error.c_str());
        return 2;
    }
    if (session_->window()) {
        showIcon();
        input_ = std::make_unique<WindowInput>(session_->window());
    }
    // Headless frames are not drawn: pictures are collected from the decode workers each frame.
    if (options_.headless) session_->director().textureCache().setWaitForDecodesEachFrame(true);
    applySettings();
    lastFrame_ = std::chrono::steady_clock::now();

    int status = 0;
    if (options_.scriptPath == "-")
        status = runScriptStdin();
    else if (!options_.scriptPath.empty())
        status = runScriptFile();
    if (status == 0 && !options_.headless && !ended()) runInteractive();
    session_->director().end();
    // The director's shutdown may still trace; the trace is finished after it.
    session_.reset();
    const int traceStatus = finishTrace();
    return status != 0 ? status : traceStatus;
}

// A broken install is said on standard error and, in a window, on the screen
// until the window is closed or a key is pressed; the game does not start.
int Host::reportPackProblem(const AssetPack& pack, SessionSettings settings) {
    std::fprintf(stderr, "gloomberry: %s\n", pack.problem().c_str());
    finishTrace();
    if (options_.headless) return kExitNoAssetPack;
    settings.resizable = false;
    settings.captureFrames = false;
    settings.assetsDir = pack.lookedIn().empty() ? "." : pack.lookedIn().front();
    std::string error;
    session_ = Session::open(settings, error);
    if (!session_) {
        std::fprintf(stderr, "gloomberry: %s\n", error.c_str());
        return kExitNoAssetPack;
    }
    showIcon();
    const PackProblemScreen screen(pack);
    screen.draw(session_->renderer());
    for (SDL_Event e; SDL_WaitEvent(&e);) {
        if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            break;
        if (e.type == SDL_WINDOWEVENT) screen.draw(session_->renderer());
    }
    session_.reset();
    return kExitNoAssetPack;
}

void Host::showIcon() {
    if (session_->window() && !setWindowIcon(session_->window()))
        engine::log("The window has no icon: %s", SDL_GetError());
}

// The stored settings (the session applied them at launch) with this run's
// command line over them; the overrides are not written back.
void Host::applySettings() {
    engine::Director* d = engine::Director::getInstance();
    engine::Settings s = d->settings();
    if (options_.fullScreen) s.fullScreen = *options_.fullScreen;
    if (options_.mute) s.mute = true;
    if (options_.kiosk) s.kiosk = true;
    if (options_.calm) s.calm = true;
    if (options_.scanning) s.scanning = true;
    if (options_.words) s.showWords = true;
    d->settings() = s;
    s.applyTo(d->audio());
    if (s.kiosk) engine::log("Kiosk mode: the parent lock's answer quits");
    if (s.mute) engine::log("Sound muted");
    if (s.calm) engine::log("Calm mode");
    if (s.scanning) engine::log("Switch scanning every %d ms", s.scanPaceMs);
    if (s.showWords) engine::log("Showing the spoken words");
    if (!input_) return;
    // Kiosk mode starts in full screen unless --window says otherwise.
    const bool full = options_.fullScreen ? *options_.fullScreen : s.fullScreen || s.kiosk;
    if (full)
        input_->setFullscreen(true);
    else
        input_->updateCursor();
    input_->updateKeyboardGrab();
}

void Host::handleWindowEvent(const SDL_Event& e) {
    switch (input_->handle(e)) {
        case WindowInput::Result::Quit:
            quitRequested_ = true;
            break;
        case WindowInput::Result::Foreground:
            lastFrame_ = std::chrono::steady_clock::now();
            break;
        case WindowInput::Result::Handled:
            break;
    }
}

void Host::pumpWindowEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleWindowEvent(e);
    if (instance_ && instance_->frontRequested() && session_->window()) {
        SDL_RestoreWindow(session_->window());
        SDL_RaiseWindow(session_->window());
        engine::log("A second start: this game came to the front");
    }
}

void Host::windowTurn(Clock::time_point until) {
    engine::Director* d = engine::Director::getInstance();
    pumpWindowEvents();
    const auto now = Clock::now();
    // A stall (a dragged window, a debugger) must not make the game jump ahead;
    // a wait chosen until a call-back was due is no stall.
    const double dt =
        host::frameStep(std::chrono::duration<double>(now - lastFrame_).count(), idleWait_);
    lastFrame_ = now;
    d->mainLoop(dt);
    // A frame that would look like the last one is neither drawn nor presented.
    if (d->needsRedraw()) d->drawFrame();
    if (ended() || quitRequested_) return;
    const double wake = d->nextWakeIn();
    if (wake <= 0) {
        // Something moves: the next frame on the 60 Hz grid (a late frame
        // starts the grid again rather than rushing to catch up).
        idleWait_ = 0;
        nextTick_ += kFramePeriod;
        if (nextTick_ < now) nextTick_ = now + kFramePeriod;
        std::this_thread::sleep_until(std::min(nextTick_, until));
        return;
    }
    // Still: sleep until input arrives or the earliest call-back is due.
    const auto due = std::min(
        until, now + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::min(wake, host::kMaxIdleWait))));
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    idleWait_ = std::chrono::duration<double>(due - now).count();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::max<long long>(0, ms))))
        handleWindowEvent(e);
    nextTick_ = Clock::now();
}

void Host::advanceFrame() {
    engine::Director* d = engine::Director::getInstance();
    if (options_.headless) {
        d->mainLoop(kFrame);
        return;
    }
    pumpWindowEvents();
    const auto now = std::chrono::steady_clock::now();
    // A stall (a dragged window, a debugger) must not make the game jump ahead.
    const double dt = host::frameStep(std::chrono::duration<double>(now - lastFrame_).count());
    lastFrame_ = now;
    idleWait_ = 0;
    d->mainLoop(dt);
    if (d->needsRedraw()) d->drawFrame();
}

void Host::wait(double seconds) {
    if (options_.headless) {
        const auto frames = static_cast<long long>(std::ceil(seconds * 60.0 - 1e-9));
        for (long long i = 0; i < frames && !ended(); ++i) advanceFrame();
        return;
    }
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(seconds));
    while (Clock::now() < until && !ended() && !quitRequested_) windowTurn(until);
}

int Host::runScriptFile() {
    // A pipe (a process substitution) is a script too; a folder, or a device
    // that never ends, is not.
    std::string why;
    const auto bytes = engine::FileUtils::readFile(options_.scriptPath, kMaxScriptBytes, &why,
                                                   engine::FileUtils::Kinds::AnyReadable);
    if (!bytes) {
        std::fprintf(stderr, "gloomberry: cannot read the script %s: %s\n",
                     options_.scriptPath.c_str(), why.c_str());
        return 2;
    }
    const ParsedScript script =
        parseScript(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!script.error.empty()) {
        std::fprintf(stderr, "gloomberry: %s: %s\n", options_.scriptPath.c_str(),
                     script.error.c_str());
        return 2;
    }
    for (const ScriptCommand& c : script.commands) {
        if (ended()) break;
        std::string reply;
        const Outcome o = execute(c, reply);
        if (o == Outcome::Failed) {
            std::fprintf(stderr, "gloomberry: %s: line %d: %s\n", options_.scriptPath.c_str(),
                         c.line, reply.c_str());
            return 1;
        }
        if (o == Outcome::Error) {
            std::fprintf(stderr, "gloomberry: %s: line %d: %s\n", options_.scriptPath.c_str(),
                         c.line, reply.c_str());
            return 2;
        }
        if (c.kind == CommandKind::Dump && c.text == "-") {
            std::fputs(reply.c_str(), stdout);
            std::fputc('\n', stdout);
        }
    }
    std::fflush(stdout);
    return 0;
}

int Host::runScriptStdin() {
    std::string line;
    int lineNo = 0;
    int status = 0;
    while (!ended() && std::getline(std::cin, line)) {
        ++lineNo;
        const LineAnswer a = script_.answer(line, lineNo);
        if (!a.answered) continue;  // blank lines and comments get no answer
        if (!a.parseError.empty()) {
            std::fprintf(stderr, "gloomberry: line %d: %s\n", lineNo, a.parseError.c_str());
            status = 2;
        }
        std::fprintf(stdout, "%s\n", a.reply.c_str());
        std::fflush(stdout);
        if (a.outcome == Outcome::Failed) return 1;
    }
    return status;
}

void Host::runInteractive() {
    nextTick_ = Clock::now();
    while (!ended() && !quitRequested_) windowTurn(Clock::time_point::max());
}

// Under the leak checker (the sanitizer build), the check runs here, once the session and
// everything the game made are gone and the GL stack's threads stand idle, rather than at
// exit: there it runs after the libraries' own exit handlers, while the GL stack takes its
// threads down, and its tracer was seen to crash now and then with GL ES 2 (exit status 1,
// no leak). It checks once; the check at exit then does nothing.
void checkLeaksBeforeExit() {
#ifdef GLOOMBERRY_LEAK_CHECK
    __lsan_do_leak_check();
#endif
}

}  // namespace

int runHost(int argc, char** argv, const host::StartHook& startHook,
            const std::string& sourceTreePack) {
    // The runner started again by itself to ask the window's GL its name (GlProbe.h).
    if (argc == 2 && std::strcmp(argv[1], kGlProbeFlag) == 0) return runGlProbe();
    ParsedOptions parsed = parseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gloomberry: %s\n", parsed.error.c_str());
        return 2;
    }
    // A help or version text that cannot be written (a closed or full output)
    // is a failure, not a silent success.
    auto written = [](const char* what) {
        if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
        std::fprintf(stderr, "gloomberry: cannot write the %s: %s\n", what, std::strerror(errno));
        return 2;
    };
    if (parsed.options.help) {
        std::fputs(usageText(), stdout);
        return written("help text");
    }
    if (parsed.options.version) {
        std::printf("gloomberry %s\n", GLOOMBERRY_VERSION);
        return written("version");
    }
    int status = 0;
    {
        Host host(std::move(parsed.options), sourceTreePack);
        status = host.run(startHook);
    }
    checkLeaksBeforeExit();
    return status;
}

}  // namespace desktop

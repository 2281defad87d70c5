#include "desktop/Host.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "desktop/Options.h"
#include "desktop/Script.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SceneDump.h"
#include "engine/Trace.h"
#include "platform/sdl/DesktopUrlOpener.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlRenderer.h"

#ifndef GLOOMBERRY_ASSET_ROOT
#define GLOOMBERRY_ASSET_ROOT "assets"
#endif
#ifndef GLOOMBERRY_VERSION
#define GLOOMBERRY_VERSION "0.0.0"
#endif

namespace desktop {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Headless links go nowhere: the director has traced them already.
class TracedOnlyUrlOpener : public engine::UrlOpener {
public:
    bool open(const std::string& url) override { return platform::DesktopUrlOpener::isAcceptable(url); }
};

void makeFolders(const std::string& path) {
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/') continue;
        const std::string part = path.substr(0, i);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return;
    }
}

std::string defaultStorePath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return base + "/gloomberry/store";
}

std::string defaultAssetRoot() {
    // An installed runner finds the pack beside it; a build tree uses the source tree's.
    if (char* exe = SDL_GetBasePath()) {
        const std::string installed = std::string(exe) + "../share/gloomberry/assets";
        SDL_free(exe);
        struct stat st {};
        if (::stat((installed + "/2x").c_str(), &st) == 0) return installed;
    }
    return GLOOMBERRY_ASSET_ROOT;
}

enum class Outcome { Ok, Failed, Error };

class Host {
public:
    explicit Host(Options options) : options_(std::move(options)) {}
    ~Host();

    int run(const StartHook& startHook);

private:
    bool startBackends();
    void advanceFrame();
    void pumpWindowEvents();
    Outcome execute(const ScriptCommand& c, std::string& reply);
    bool resolve(const ScriptPoint& p, engine::Vec2& pixel, std::string& reply);
    void wait(double seconds);
    bool ended() const { return engine::Director::getInstance()->isEnded(); }
    int runScriptFile();
    int runScriptStdin();
    void runInteractive();
    void writeTrace(const std::string& line);

    Options options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unique_ptr<platform::SdlImageCodec> codec_;
    std::unique_ptr<platform::SdlFontRasterizer> fonts_;
    std::unique_ptr<engine::AudioBackend> audio_;
    std::unique_ptr<engine::UrlOpener> urls_;
    std::unique_ptr<engine::SeededRandom> random_;
    FILE* trace_ = nullptr;
    bool traceToStdout_ = false;
    bool touching_ = false;
    bool quitRequested_ = false;
    std::chrono::steady_clock::time_point lastFrame_;
};

Host::~Host() {
    engine::Director::shutdown();
    engine::Trace::setSink(nullptr);
    renderer_.reset();
    audio_.reset();
    fonts_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (trace_ && !traceToStdout_) std::fclose(trace_);
    SDL_Quit();
}

void Host::writeTrace(const std::string& line) {
    std::fputs(line.c_str(), trace_);
    std::fputc('\n', trace_);
    if (traceToStdout_) std::fflush(trace_);
}

bool Host::startBackends() {
    auto log = [](const std::string& line) { engine::log("%s", line.c_str()); };
    const int w = std::max(1, options_.frameWidth), h = std::max(1, options_.frameHeight);
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        renderer_ = platform::SdlRenderer::createOffscreen(w, h, log);
        audio_ = std::make_unique<engine::SilentAudioBackend>();
        urls_ = std::make_unique<TracedOnlyUrlOpener>();
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "gloomberry: cannot open a window: %s (try --headless)\n", SDL_GetError());
            return false;
        }
        window_ = SDL_CreateWindow("Gloomberry", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
        if (!window_) {
            std::fprintf(stderr, "gloomberry: cannot open a window: %s (try --headless)\n", SDL_GetError());
            return false;
        }
        renderer_ = platform::SdlRenderer::createForWindow(window_, true, log);
        if (renderer_) renderer_->setCaptureFrames(!options_.scriptPath.empty());
        audio_ = platform::SdlAudioBackend::create(log);
        if (!audio_) {
            engine::log("No sound device: playing silently");
            audio_ = std::make_unique<engine::SilentAudioBackend>();
        }
        urls_ = std::make_unique<platform::DesktopUrlOpener>();
    }
    if (!renderer_) {
        std::fprintf(stderr, "gloomberry: cannot make a renderer: %s\n", SDL_GetError());
        return false;
    }
    codec_ = std::make_unique<platform::SdlImageCodec>(log);
    fonts_ = std::make_unique<platform::SdlFontRasterizer>(log);
    return true;
}

int Host::run(const StartHook& startHook) {
    if (!options_.tracePath.empty()) {
        traceToStdout_ = options_.tracePath == "-";
        trace_ = traceToStdout_ ? stdout : std::fopen(options_.tracePath.c_str(), "w");
        if (!trace_) {
            std::fprintf(stderr, "gloomberry: cannot write the trace to %s\n", options_.tracePath.c_str());
            return 2;
        }
        engine::Trace::setSink([this](const std::string& line) { writeTrace(line); });
    }
    if (!startBackends()) return 2;

    const std::uint32_t seed = options_.seed ? *options_.seed : std::random_device{}();
    random_ = std::make_unique<engine::SeededRandom>(seed);

    engine::Platform platform;
    platform.renderer = renderer_.get();
    platform.images = codec_.get();
    platform.fonts = fonts_.get();
    platform.audio = audio_.get();
    platform.urls = urls_.get();
    platform.random = random_.get();
    platform.frameSize = {static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight)};
    engine::Director* director = engine::Director::init(platform);

    engine::FileUtils::get().setAssetRoot(options_.assetsDir.empty() ? defaultAssetRoot() : options_.assetsDir);
    const std::string storePath = options_.storePath.empty() ? defaultStorePath() : options_.storePath;
    makeFolders(storePath);
    director->store().open(storePath);

    startHook();
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        std::fprintf(stderr, "gloomberry: the start hook made no application\n");
        return 2;
    }
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "gloomberry: the application did not launch\n");
        return 2;
    }
    if (window_ && director->hasView()) SDL_SetWindowTitle(window_, director->view().title().c_str());
    lastFrame_ = std::chrono::steady_clock::now();

    int status = 0;
    if (options_.scriptPath == "-")
        status = runScriptStdin();
    else if (!options_.scriptPath.empty())
        status = runScriptFile();
    if (status == 0 && !options_.headless && !ended()) runInteractive();
    director->end();
    return status;
}

void Host::pumpWindowEvents() {
    engine::Director* d = engine::Director::getInstance();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quitRequested_ = true;
                d->end();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    touching_ = true;
                    d->touchBegan({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                }
                break;
            case SDL_MOUSEMOTION:
                if (touching_) d->touchMoved({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && touching_) {
                    touching_ = false;
                    d->touchEnded({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const SDL_Keycode k = e.key.keysym.sym;
                // Escape and the Android back key are the back key; others pass their scancode.
                const int code = (k == SDLK_ESCAPE || k == SDLK_AC_BACK) ? engine::KeyCode::kBack
                                                                        : 1000 + static_cast<int>(e.key.keysym.scancode);
                if (e.type == SDL_KEYDOWN)
                    d->keyDown(code);
                else
                    d->keyUp(code);
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    engine::Application::getInstance()->applicationDidEnterBackground();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    engine::Application::getInstance()->applicationWillEnterForeground();
                    lastFrame_ = std::chrono::steady_clock::now();
                }
                break;
            default:
                break;
        }
    }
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
    const double dt = std::clamp(std::chrono::duration<double>(now - lastFrame_).count(), 0.0, 0.25);
    lastFrame_ = now;
    d->mainLoop(dt);
    d->drawFrame();
}

void Host::wait(double seconds) {
    if (options_.headless) {
        const auto frames = static_cast<long long>(std::ceil(seconds * 60.0 - 1e-9));
        for (long long i = 0; i < frames && !ended(); ++i) advanceFrame();
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until && !ended()) advanceFrame();
}

bool Host::resolve(const ScriptPoint& p, engine::Vec2& pixel, std::string& reply) {
    engine::Director* d = engine::Director::getInstance();
    engine::Vec2 design{p.x, p.y};
    if (!p.node.empty()) {
        engine::Scene* scene = d->getRunningScene();
        engine::Node* found = nullptr;
        std::function<void(engine::Node*)> search = [&](engine::Node* n) {
            if (found || !n->isVisible()) return;
            if (n->getName() == p.node) {
                found = n;
                return;
            }
            for (const auto& c : n->getChildren()) search(c.get());
        };
        if (scene) search(scene);
        if (!found) {
            reply = "no visible node named '" + p.node + "'";
            return false;
        }
        design = found->getWorldBoundingBox().center();
    }
    pixel = d->view().designToScreen().apply(design);
    return true;
}

Outcome Host::execute(const ScriptCommand& c, std::string& reply) {
    engine::Director* d = engine::Director::getInstance();
    engine::Application* app = engine::Application::getInstance();
    engine::Vec2 a, b;
    switch (c.kind) {
        case CommandKind::Wait:
            wait(c.seconds);
            break;
        case CommandKind::Tap:
            if (!resolve(c.from, a, reply)) return Outcome::Error;
            d->touchBegan(a);
            advanceFrame();
            d->touchEnded(a);
            break;
        case CommandKind::Down:
            if (!resolve(c.from, a, reply)) return Outcome::Error;
            d->touchBegan(a);
            break;
        case CommandKind::Move:
            if (!resolve(c.from, a, reply)) return Outcome::Error;
            d->touchMoved(a);
            break;
        case CommandKind::Up:
            if (!resolve(c.from, a, reply)) return Outcome::Error;
            d->touchEnded(a);
            break;
        case CommandKind::Drag: {
            if (!resolve(c.from, a, reply) || !resolve(c.to, b, reply)) return Outcome::Error;
            d->touchBegan(a);
            const auto frames = std::max<long long>(1, static_cast<long long>(std::ceil(c.seconds * 60.0 - 1e-9)));
            for (long long i = 1; i <= frames && !ended(); ++i) {
                advanceFrame();
                const float f = static_cast<float>(i) / static_cast<float>(frames);
                d->touchMoved(a + (b - a) * f);
            }
            d->touchEnded(b);
            break;
        }
        case CommandKind::Key:
            d->keyDown(c.keyCode);
            d->keyUp(c.keyCode);
            break;
        case CommandKind::Background:
            app->applicationDidEnterBackground();
            break;
        case CommandKind::Foreground:
            app->applicationWillEnterForeground();
            lastFrame_ = std::chrono::steady_clock::now();
            break;
        case CommandKind::Shot: {
            d->drawFrame();
            const engine::Image img = renderer_->readPixels();
            if (!codec_->writePng(img, c.text)) {
                reply = "cannot write " + c.text;
                return Outcome::Error;
            }
            break;
        }
        case CommandKind::Dump: {
            const std::string json = engine::dumpScene(*d);
            if (c.text == "-") {
                reply = json;
                return Outcome::Ok;
            }
            std::ofstream out(c.text);
            out << json << '\n';
            if (!out) {
                reply = "cannot write " + c.text;
                return Outcome::Error;
            }
            break;
        }
        case CommandKind::ExpectScene: {
            engine::Scene* s = d->getRunningScene();
            const std::string running = s ? s->screenClassName() : "none";
            if (running != c.text) {
                reply = "expected scene " + c.text + ", running " + running;
                return Outcome::Failed;
            }
            break;
        }
        case CommandKind::Quit:
            d->end();
            break;
    }
    reply = "ok";
    return Outcome::Ok;
}

int Host::runScriptFile() {
    std::ifstream in(options_.scriptPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "gloomberry: cannot read the script %s\n", options_.scriptPath.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const ParsedScript script = parseScript(text.str());
    if (!script.error.empty()) {
        std::fprintf(stderr, "gloomberry: %s: %s\n", options_.scriptPath.c_str(), script.error.c_str());
        return 2;
    }
    for (const ScriptCommand& c : script.commands) {
        if (ended()) break;
        std::string reply;
        const Outcome o = execute(c, reply);
        if (o == Outcome::Failed) {
            std::fprintf(stderr, "gloomberry: %s: line %d: %s\n", options_.scriptPath.c_str(), c.line, reply.c_str());
            return 1;
        }
        if (o == Outcome::Error) {
            std::fprintf(stderr, "gloomberry: %s: line %d: %s\n", options_.scriptPath.c_str(), c.line, reply.c_str());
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
        ParsedLine p = parseScriptLine(line);
        std::string reply;
        if (!p.error.empty()) {
            std::fprintf(stderr, "gloomberry: line %d: %s\n", lineNo, p.error.c_str());
            reply = "error: " + p.error;
            status = 2;
        } else if (!p.command) {
            continue;  // blank lines and comments get no answer
        } else {
            p.command->line = lineNo;
            const Outcome o = execute(*p.command, reply);
            if (o != Outcome::Ok) reply = "error: " + reply;
            if (o == Outcome::Failed) {
                std::fprintf(stdout, "%s\n", reply.c_str());
                std::fflush(stdout);
                return 1;
            }
        }
        std::fprintf(stdout, "%s\n", reply.c_str());
        std::fflush(stdout);
    }
    return status;
}

void Host::runInteractive() {
    while (!ended() && !quitRequested_) {
        const auto start = std::chrono::steady_clock::now();
        advanceFrame();
        // Vsync paces most drivers; keep to about 60 frames a second without it.
        const auto spent = std::chrono::steady_clock::now() - start;
        const auto budget = std::chrono::microseconds(16000);
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
}

}  // namespace

int runHost(int argc, char** argv, const StartHook& startHook) {
    ParsedOptions parsed = parseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gloomberry: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("gloomberry %s\n", GLOOMBERRY_VERSION);
        return 0;
    }
    Host host(std::move(parsed.options));
    return host.run(startHook);
}

}  // namespace desktop

#include "host/Session.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "engine/DeferredAudioBackend.h"
#include "engine/Heap.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/SystemDefaults.h"
#include "engine/View.h"
#include "platform/gles2/CpuRasterizer.h"
#include "platform/sdl/DesktopUrlOpener.h"
#include "platform/sdl/SdlAudioBackend.h"

#ifndef GLOOMBERRY_APP_ID
#define GLOOMBERRY_APP_ID "gloomberry"
#endif

namespace host {
namespace {

// Headless links go nowhere: the director has traced them already.
class TracedOnlyUrlOpener : public engine::UrlOpener {
public:
    bool open(const std::string& url) override {
        return platform::DesktopUrlOpener::isAcceptable(url);
    }
};

}  // namespace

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

std::string defaultSystemSettingsPath() {
    if (const char* path = std::getenv("GLOOMBERRY_SYSTEM_SETTINGS"); path && *path) return path;
    return "/etc/gloomberry/settings.conf";
}

std::unique_ptr<Session> Session::open(const SessionSettings& settings, std::string& error) {
    engine::Heap::keepLargeBlocksApart();
    std::unique_ptr<Session> s(new Session(settings));
    if (!s->startBackends(error)) return nullptr;

    s->random_ = std::make_unique<engine::SeededRandom>(settings.seed ? *settings.seed
                                                                      : std::random_device{}());
    engine::Platform platform;
    platform.renderer = s->renderer_;
    platform.images = s->codec_.get();
    platform.fonts = s->fonts_.get();
    platform.audio = s->audio_.get();
    platform.urls = s->urls_.get();
    platform.random = s->random_.get();
    platform.canGoFullScreen = settings.canGoFullScreen;
    platform.frameSize = {static_cast<float>(settings.frameWidth),
                          static_cast<float>(settings.frameHeight)};
    GameStart::startEngine(
        {.platform = platform,
         .assetRoot = settings.assetsDir,
         .storePath = settings.storePath.empty() ? defaultStorePath() : settings.storePath,
         .systemSettingsPath = settings.systemSettingsPath});
    return s;
}

Session::~Session() {
    engine::Director::shutdown();
    // Each renderer goes before the context it draws in.
    renderer_ = nullptr;
    gles2_ = nullptr;
    software_.reset();
    ownGles2_.reset();
    egl_.reset();
    glWindow_.reset();
    audio_.reset();
    fonts_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// Why auto leaves a GL context for the software renderer: the one log line says it.
std::string Session::cpuRasterizerReason(const std::string& glRenderer) {
    return "the GL renderer, " + glRenderer +
           ", is a CPU rasterizer: the software renderer costs a fraction of its CPU";
}

bool Session::startHeadlessGles2(int width, int height, std::string& error) {
    auto log = [](const std::string& line) { engine::log("%s", line.c_str()); };
    platform::Gles2Target target;
    target.width = width;
    target.height = height;
    std::string context = "the caller's GL context";
    if (!settings_.callerContext) {
        egl_ = platform::EglHeadlessContext::create(log);
        if (!egl_) {
            error = "cannot make a GL ES 2 context (EGL)";
            return false;
        }
        target.offscreen = true;
        context = "EGL " + egl_->kind() + ", " + egl_->rendererName();
        if (settings_.renderer == RendererChoice::Auto &&
            platform::isCpuRasterizer(egl_->rendererName())) {
            error = cpuRasterizerReason(egl_->rendererName());
            egl_.reset();
            return false;
        }
    }
    ownGles2_ = platform::Gles2Renderer::create(std::move(target), log);
    if (!ownGles2_) {
        egl_.reset();
        error = "cannot make the GL ES 2 renderer in " + context;
        return false;
    }
    gles2_ = ownGles2_.get();
    renderer_ = gles2_;
    engine::log("Renderer: GL ES 2 (%s)", context.c_str());
    return true;
}

bool Session::openWindow(int width, int height, Uint32 extraFlags, std::string& error) {
    const Uint32 flags =
        SDL_WINDOW_SHOWN | (settings_.resizable ? SDL_WINDOW_RESIZABLE : 0) | extraFlags;
    window_ = SDL_CreateWindow("Gloomberry", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError() + " (try --headless)";
        return false;
    }
    return true;
}

bool Session::startBackends(std::string& error) {
    auto log = [](const std::string& line) { engine::log("%s", line.c_str()); };
    const int w = std::max(1, settings_.frameWidth), h = std::max(1, settings_.frameHeight);
    const RendererChoice choice = settings_.renderer;
    if (settings_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (choice != RendererChoice::Software && !startHeadlessGles2(w, h, error)) {
            if (choice == RendererChoice::Gles2) return false;
            engine::log("Renderer: software (%s)", error.c_str());
            error.clear();
        }
        if (!renderer_) {
            software_ = platform::SdlRenderer::createOffscreen(w, h, log);
            renderer_ = software_.get();
            if (choice == RendererChoice::Software) engine::log("Renderer: software");
        }
        audio_ = std::make_unique<engine::SilentAudioBackend>();
        urls_ = std::make_unique<TracedOnlyUrlOpener>();
    } else {
        // The close button then arrives as the window's close request alone, which
        // kiosk mode can refuse; SDL_QUIT is left for signals.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // The window's class (X11) and app id (Wayland) are the menu entry's
        // name, so a dock groups the window with its launcher. SDL reads them
        // from the environment when the video driver starts; a class the
        // user set is left as it is.
        ::setenv("SDL_VIDEO_X11_WMCLASS", GLOOMBERRY_APP_ID, 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", GLOOMBERRY_APP_ID, 0);
        // With no sign of an X or Wayland display, probing them only prints the
        // libraries' own complaints before the one line below.
        auto unset = [](const char* name) {
            const char* v = std::getenv(name);
            return !v || !*v;
        };
        if (settings_.requireDisplay && unset("DISPLAY") && unset("WAYLAND_DISPLAY") &&
            unset("XDG_RUNTIME_DIR") && unset("SDL_VIDEODRIVER"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "kmsdrm,offscreen,dummy");
        // auto asks a child process for the window GL's name, before this process loads
        // any GL: on a CPU rasterizer it then never does.
        std::string why;
        bool softwareDriver = choice == RendererChoice::Software;
        if (choice == RendererChoice::Auto) {
            if (const auto probed =
                    settings_.probeWindowGl ? settings_.probeWindowGl() : std::nullopt;
                probed && platform::isCpuRasterizer(*probed)) {
                why = " (" + cpuRasterizerReason(*probed) + ")";
                softwareDriver = true;
            }
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot open a window: ") + SDL_GetError() + " (try --headless)";
            return false;
        }
        // Without a display SDL falls back to drivers that show nothing: the
        // window would play unseen and for ever.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string video = driver ? driver : "";
        if (settings_.requireDisplay && (video == "offscreen" || video == "dummy")) {
            error = "no display to open a window on (SDL's video driver is '" + video +
                    "'); run with --headless to play without a window";
            return false;
        }
        if (!softwareDriver) {
            platform::SdlGlesWindow::prepareAttributes();
            if (!openWindow(w, h, platform::SdlGlesWindow::windowFlags(), error)) return false;
            glWindow_ = platform::SdlGlesWindow::createContext(window_, true, log);
            const std::string glName = glWindow_ ? glWindow_->glRenderer() : "";
            if (glWindow_ && choice == RendererChoice::Auto && platform::isCpuRasterizer(glName)) {
                // Where the probe gave no answer: let go before any shader is compiled (the
                // rasterizer's compiler would keep more of its memory); SDL unloads the GL
                // library with the window.
                why = " (" + cpuRasterizerReason(glName) + ")";
                softwareDriver = true;
                glWindow_.reset();
                SDL_DestroyWindow(window_);
                window_ = nullptr;
                SDL_GL_ResetAttributes();
            } else if (glWindow_ && !glWindow_->makeRenderer(log)) {
                glWindow_.reset();
            }
            if (glWindow_) {
                gles2_ = &glWindow_->renderer();
                gles2_->setCaptureFrames(settings_.captureFrames);
                renderer_ = gles2_;
                engine::log("Renderer: GL ES 2 (SDL window, %s)", glName.c_str());
            } else if (softwareDriver) {
                // The CPU rasterizer was let go above.
            } else if (choice == RendererChoice::Gles2) {
                error = "cannot make a GL ES 2 context on the window";
                return false;
            } else {
                why = " (no GL ES 2 context on the window)";
                SDL_DestroyWindow(window_);
                window_ = nullptr;
                SDL_GL_ResetAttributes();
            }
        }
        if (!renderer_) {
            if (!window_ && !openWindow(w, h, 0, error)) return false;
            // Asked for by name or chosen over a CPU rasterizer, software draws with no GL at
            // all; as the fallback of auto where no GL ES 2 context was had, SDL's own choice
            // of driver draws.
            using Driver = platform::SdlRenderer::WindowDriver;
            software_ = platform::SdlRenderer::createForWindow(
                window_, true, log, {}, softwareDriver ? Driver::Software : Driver::Default);
            if (software_) {
                software_->setCaptureFrames(settings_.captureFrames);
                engine::log("Renderer: SDL %s%s", software_->driverName().c_str(), why.c_str());
            }
            renderer_ = software_.get();
        }
        // The device opens on a worker while the first frames are drawn.
        audio_ = std::make_unique<engine::DeferredAudioBackend>(
            [](const engine::DeferredAudioBackend::Log& workerLog)
                -> std::unique_ptr<engine::AudioBackend> {
                return platform::SdlAudioBackend::create(workerLog);
            },
            [] { SDL_TLSCleanup(); });
        urls_ = std::make_unique<platform::DesktopUrlOpener>();
    }
    if (!renderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    codec_ = std::make_unique<platform::SdlImageCodec>(log);
    fonts_ = std::make_unique<platform::SdlFontRasterizer>(log);
    return true;
}

bool Session::launch(const StartHook& startHook, std::string& error) {
    return GameStart::launch(startHook, error, [this](const std::string& title) {
        if (window_) SDL_SetWindowTitle(window_, title.c_str());
    });
}

bool Session::writeShot(const std::string& path) {
    director().drawFrame();
    return codec_->writePng(renderer_->readPixels(), path);
}

}  // namespace host

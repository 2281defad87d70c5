// SDL's OpenGL ES 2.0 context on a window, and a Gles2Renderer drawing into
// the window's framebuffer and presenting it with a buffer swap. The window
// must be made with SDL_WINDOW_OPENGL (windowFlags()) after
// prepareAttributes(), and stays the caller's.
//
//     platform::SdlGlesWindow::prepareAttributes();
//     SDL_Window* w = SDL_CreateWindow("Gloomberry", x, y, 1280, 720,
//                                      SDL_WINDOW_SHOWN | platform::SdlGlesWindow::windowFlags());
//     auto gl = platform::SdlGlesWindow::create(w, true, log);
//     engine::Renderer& renderer = gl->renderer();
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/gles2/Gles2Renderer.h"
#include "platform/sdl/LogFunction.h"

namespace platform {

class SdlGlesWindow {
public:
    // Asks SDL for a GL ES 2.0 context with 8-bit RGBA; before the window is made.
    static void prepareAttributes();
    static Uint32 windowFlags() { return SDL_WINDOW_OPENGL; }
    // nullptr (after one log line) when the window gets no GL ES 2 context or the renderer
    // cannot be made in it.
    static std::unique_ptr<SdlGlesWindow> create(SDL_Window* window, bool vsync,
                                                 LogFunction log = {});
    // The context alone, current, without the renderer: so that a host can read the GL's
    // renderer string (glRenderer) and let the context go before any shader is compiled, which
    // on a CPU rasterizer would leave its compiler's memory behind. nullptr (after one log
    // line) when the window gets no GL ES 2 context.
    static std::unique_ptr<SdlGlesWindow> createContext(SDL_Window* window, bool vsync,
                                                        LogFunction log = {});
    // The renderer in the context createContext made; false (after one log line) if it cannot
    // be made.
    bool makeRenderer(LogFunction log = {});
    // GL_RENDERER of the context ("unknown" if it gives none).
    std::string glRenderer() const;
    ~SdlGlesWindow();
    SdlGlesWindow(const SdlGlesWindow&) = delete;
    SdlGlesWindow& operator=(const SdlGlesWindow&) = delete;

    Gles2Renderer& renderer() { return *renderer_; }

private:
    SdlGlesWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<Gles2Renderer> renderer_;
};

}  // namespace platform

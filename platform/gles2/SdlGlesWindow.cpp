/*
 * Ties an SDL window's GL ES context to the renderer that draws through it. Creation has two
 * stages, context then renderer, and create chains them, while a host may run them separately and
 * inspect the context in between. The window pointer is only borrowed, so the window must outlive
 * this object.
 */
#include "platform/gles2/SdlGlesWindow.h"

#include <string>
#include <tuple>

namespace platform {

void SdlGlesWindow::prepareAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<SdlGlesWindow> SdlGlesWindow::create(SDL_Window* window, bool vsync,
                                                     LogFunction log) {
    auto w = createContext(window, vsync, log);
    if (!w || !w->makeRenderer(log)) return nullptr;
    return w;
}

std::unique_ptr<SdlGlesWindow> SdlGlesWindow::createContext(SDL_Window* window, bool vsync,
                                                            LogFunction log) {
    std::unique_ptr<SdlGlesWindow> w(new SdlGlesWindow());
    w->window_ = window;
    w->context_ = SDL_GL_CreateContext(window);
    if (!w->context_) {
        if (log) log(std::string("SdlGlesWindow: no GL ES 2 context: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window, w->context_) != 0) {
        if (log)
            log(std::string("SdlGlesWindow: cannot make the context current: ") + SDL_GetError());
        // Returning drops w, whose destructor deletes the context just made.
        return nullptr;
    }
    // The interval applies to the current context, hence after SDL_GL_MakeCurrent; its result is
    // ignored, so refused vsync doesn't fail creation.
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    return w;
}

bool SdlGlesWindow::makeRenderer(LogFunction log) {
    SDL_Window* window = window_;
    Gles2Target target;
    // Asks for pixels, not window units: a 1280x720 window at double density gives 2560x1440.
    target.drawableSize = [window] {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        return std::pair<int, int>(width, height);
    };
    target.present = [window] { SDL_GL_SwapWindow(window); };
    // Must precede the std::move below, which gives drawableSize away.
    std::tie(target.width, target.height) = target.drawableSize();
    renderer_ = Gles2Renderer::create(std::move(target), log);
    // After false, renderer_ is null and renderer() must not be called.
    return renderer_ != nullptr;
}

std::string SdlGlesWindow::glRenderer() const {
    // glGetString gives null when no context is current.
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

SdlGlesWindow::~SdlGlesWindow() {
    // The renderer deletes its GL objects while its context is still there.
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
}

}  // namespace platform

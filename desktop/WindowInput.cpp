#include "desktop/WindowInput.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Log.h"

namespace desktop {
namespace {

bool isToggleKey(const SDL_Keysym& key, SDL_Keycode code) {
    // With Ctrl, Alt or the system key held, the key is someone else's shortcut.
    return key.sym == code && (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
}

}  // namespace

int WindowInput::gameKeyCode(const SDL_Keysym& key) {
    if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK) return engine::KeyCode::kBack;
    if (isToggleKey(key, SDLK_F11) || isToggleKey(key, SDLK_m)) return -1;
    return 1000 + static_cast<int>(key.scancode);
}

WindowInput::Result WindowInput::handle(const SDL_Event& e) {
    engine::Director* d = engine::Director::getInstance();
    switch (e.type) {
        case SDL_QUIT:
            d->end();
            return Result::Quit;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                touching_ = true;
                d->touchBegan(toPixel(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (touching_) d->touchMoved(toPixel(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && touching_) {
                touching_ = false;
                d->touchEnded(toPixel(e.button.x, e.button.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const int code = gameKeyCode(e.key.keysym);
            if (code < 0) {
                if (e.type != SDL_KEYDOWN) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    toggleFullscreen();
                } else {
                    d->audio().setMuted(!d->audio().isMuted());
                    engine::log("Sound %s", d->audio().isMuted() ? "muted" : "on");
                }
                break;
            }
            if (e.type == SDL_KEYDOWN)
                d->keyDown(code);
            else
                d->keyUp(code);
            break;
        }
        case SDL_WINDOWEVENT:
            // Uncovered, resized, shown again: what the window showed may be gone.
            d->setNeedsRedraw();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                followWindowSize();
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                engine::Application::getInstance()->applicationDidEnterBackground();
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                engine::Application::getInstance()->applicationWillEnterForeground();
                return Result::Foreground;
            }
            break;
        default:
            break;
    }
    return Result::Handled;
}

void WindowInput::toggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::log("Full screen is not available: %s", SDL_GetError());
    followWindowSize();
}

engine::Vec2 WindowInput::toPixel(int x, int y) const {
    engine::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    int w = 0, h = 0, ow = 0, oh = 0;
    if (!window_) return p;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_Renderer* r = SDL_GetRenderer(window_);
    if (w <= 0 || h <= 0 || !r || SDL_GetRendererOutputSize(r, &ow, &oh) != 0) return p;
    return {p.x * static_cast<float>(ow) / static_cast<float>(w),
            p.y * static_cast<float>(oh) / static_cast<float>(h)};
}

void WindowInput::followWindowSize() {
    engine::Director* d = engine::Director::getInstance();
    if (!window_ || !d->hasView()) return;
    int w = 0, h = 0;
    // The renderer's output is what gets drawn on; it differs from the window's size on
    // high-density screens.
    if (SDL_Renderer* r = SDL_GetRenderer(window_); !r || SDL_GetRendererOutputSize(r, &w, &h) != 0)
        SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) d->view().setFrameSize({static_cast<float>(w), static_cast<float>(h)});
}

}  // namespace desktop

/*
 * Turns SDL events into the director's touches, keys, redraws and close requests, and keeps the
 * cursor, the keyboard grab and full screen in step with the settings. handle() takes one event at
 * a time, and its result tells the caller whether to quit or that the window has come back. The
 * left mouse button and one finger both drive the director's touch, with positions scaled to the
 * renderer's output pixels, the same measure followWindowSize() gives the view. lastInputTouch_
 * remembers which of the two was used last, and so whether the pointer shows.
 */
#include "desktop/WindowInput.h"

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/View.h"

namespace desktop {
namespace {

// Shift, Caps Lock and Num Lock are not looked at, so M still toggles with any of them on.
bool isToggleKey(const SDL_Keysym& key, SDL_Keycode code) {
    // With Ctrl, Alt or the system key held, the key is someone else's shortcut.
    return key.sym == code && (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
}

}  // namespace

static bool isCloseKey(const SDL_Keysym& key) {
    return key.sym == SDLK_F4 && (key.mod & KMOD_ALT) != 0;
}

// -1 marks a key the window handles itself. Escape and the back key are tested first, so they go
// to the game whatever modifiers are held. Other keys are numbered by their place on the keyboard,
// not their letter: Ctrl+M on a US layout is no toggle, has scancode 16 and gives 1016.
int WindowInput::gameKeyCode(const SDL_Keysym& key) {
    if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK) return engine::KeyCode::kBack;
    if (isToggleKey(key, SDLK_F11) || isToggleKey(key, SDLK_m) || isCloseKey(key)) return -1;
    return 1000 + static_cast<int>(key.scancode);
}

WindowInput::Result WindowInput::handle(const SDL_Event& e) {
    engine::Director* d = engine::Director::getInstance();
    switch (e.type) {
        case SDL_QUIT:
            // A signal (the window's close button arrives as SDL_WINDOWEVENT_CLOSE).
            d->end();
            return Result::Quit;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!lastInputTouch_) {
                lastInputTouch_ = true;
                updateCursor();
            }
            handleFinger(e.tfinger);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL copies touches into mouse events too; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            mouseMoved();
            if (e.button.button == SDL_BUTTON_LEFT) {
                touching_ = true;
                d->touchBegan(toPixel(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Tested before mouseMoved(), or the mouse copy of each touch would bring the pointer
            // straight back.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouseMoved();
            if (touching_) d->touchMoved(toPixel(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // A release without a press on record ends nothing, so the director gets no end from
            // the mouse without a beginning.
            if (e.button.button == SDL_BUTTON_LEFT && touching_) {
                touching_ = false;
                d->touchEnded(toPixel(e.button.x, e.button.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats its key-down event; the game hears the first one only.
            if (e.key.repeat) break;
            const int code = gameKeyCode(e.key.keysym);
            if (code < 0) {
                // Window keys act on the press alone: acting on the release as well would undo
                // each toggle at once.
                if (e.type != SDL_KEYDOWN) break;
                if (isCloseKey(e.key.keysym)) {
                    d->requestClose();
                    // Asking is not ending: the caller is told to quit only once the director says
                    // it has ended.
                    if (d->isEnded()) return Result::Quit;
                } else if (e.key.keysym.sym == SDLK_F11) {
                    if (d->settings().kiosk)
                        engine::log("Kiosk mode: F11 keeps full screen");
                    else
                        toggleFullscreen();
                } else if (d->settings().kiosk ||
                           d->settings().isFixed(engine::Settings::Key::Mute)) {
                    // The sound is the grown-ups' to set, behind the lock.
                    engine::log("%s: M leaves the sound as it is",
                                d->settings().kiosk ? "Kiosk mode" : "Set by the school");
                } else {
                    engine::Settings& s = d->settings();
                    s.mute = !s.mute;
                    s.applyTo(d->audio());
                    s.save(d->store(), engine::Settings::Key::Mute);
                    engine::log("Sound %s", s.mute ? "muted" : "on");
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
            // SDL sends this one also for sizes changed through its own calls, where
            // SDL_WINDOWEVENT_RESIZED stays out.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                followWindowSize();
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                d->requestClose();
                if (d->isEnded()) return Result::Quit;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                updateKeyboardGrab();
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                       e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // A hidden window (unmapped, on another workspace) is away as a
                // minimised one is: the clock, and with it the play time, stands.
                setHidden(true);
                engine::Application::getInstance()->applicationDidEnterBackground();
            } else if (e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                setHidden(false);
                engine::Application::getInstance()->applicationWillEnterForeground();
                return Result::Foreground;
            }
            break;
        default:
            break;
    }
    return Result::Handled;
}

void WindowInput::handleFinger(const SDL_TouchFingerEvent& f) {
    engine::Director* d = engine::Director::getInstance();
    // One finger is the touch: the first one down, until it lifts.
    if (f.type == SDL_FINGERDOWN) {
        // A second finger, or one that lands while the mouse button is held, is not recorded, so
        // its later motion and lift are dropped by the test below.
        if (fingerDown_ || touching_) return;
        fingerDown_ = true;
        finger_ = f.fingerId;
    } else if (!fingerDown_ || f.fingerId != finger_) {
        return;
    }
    // Finger positions are fractions of the window; the view's frame is the renderer's pixels.
    const engine::Size size = outputSize();
    // A finger at x 0.25 on an output 1920 pixels wide is at pixel 480.
    const engine::Vec2 pixel{f.x * size.width, f.y * size.height};
    if (f.type == SDL_FINGERDOWN) {
        d->touchBegan(pixel);
    } else if (f.type == SDL_FINGERMOTION) {
        d->touchMoved(pixel);
    } else {
        fingerDown_ = false;
        d->touchEnded(pixel);
    }
}

// The setting is asked only on the way out. Coming back clears the hidden state regardless, so
// turning quietWhenHidden off in between cannot leave the sound paused.
void WindowInput::setHidden(bool hidden) {
    engine::Director* d = engine::Director::getInstance();
    // The scenes go on asking for sound; only the output pauses.
    if (hidden && !d->settings().quietWhenHidden) return;
    d->audio().setHidden(hidden);
}

void WindowInput::setFullscreen(bool full) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        engine::log("Full screen is not available: %s", SDL_GetError());
    else
        engine::log("Window: %s", full ? "full screen" : "windowed");
    updateCursor();
    // The size is read back from the renderer, so the view matches what is there even when SDL
    // refused the switch.
    followWindowSize();
}

// Runs on each motion of a real mouse, so it returns early unless a touch came before and the
// cursor may have to change.
void WindowInput::mouseMoved() {
    if (!lastInputTouch_) return;
    lastInputTouch_ = false;
    updateCursor();
}

void WindowInput::updateCursor() {
    if (!window_) return;
    // A child with a mouse must see where it is, in kiosk mode and full screen too.
    const bool hide = lastInputTouch_ || engine::Director::getInstance()->settings().hidePointer;
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
}

// The grab needs both focus and kiosk mode. When a kiosk window loses focus, grab is false while
// grabbed is still true, so the keyboard is let go; when the two agree, nothing is called or
// logged.
void WindowInput::updateKeyboardGrab() {
    if (!window_) return;
    const bool focused = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    const bool grab = focused && engine::Director::getInstance()->settings().kiosk;
    const bool grabbed = (SDL_GetWindowFlags(window_) & SDL_WINDOW_KEYBOARD_GRABBED) != 0;
    if (grab == grabbed) return;
    SDL_SetWindowKeyboardGrab(window_, grab ? SDL_TRUE : SDL_FALSE);
    engine::log("Kiosk mode: the keyboard is %s", grab ? "grabbed" : "let go");
}

void WindowInput::toggleFullscreen() {
    if (!window_) return;
    // This SDL flag includes the plain full screen bit, so either kind of full screen counts as on
    // and the toggle leaves it.
    setFullscreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0);
}

// Mouse positions come in window units, which a high-density display makes larger than pixels:
// with a window 1280 wide and an output of 2560, x 100 becomes 200. Without a window, a renderer
// or a usable size the position passes unscaled.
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

engine::Size WindowInput::outputSize() const {
    if (!window_) return {};
    int w = 0, h = 0;
    // Without a renderer to ask, the window's own size stands in for the output's.
    if (SDL_Renderer* r = SDL_GetRenderer(window_); !r || SDL_GetRendererOutputSize(r, &w, &h) != 0)
        SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void WindowInput::followWindowSize() {
    engine::Director* d = engine::Director::getInstance();
    if (!window_ || !d->hasView()) return;
    const engine::Size size = outputSize();
    // An empty size is skipped, and the view keeps its last frame.
    if (size.width > 0 && size.height > 0) d->view().setFrameSize(size);
}

}  // namespace desktop

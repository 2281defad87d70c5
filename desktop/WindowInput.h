// What the runner's window does with each SDL event: the mouse, or the first
// finger on a touch screen, is the one touch; keys go to the game (Escape and
// the Android back key as the engine's back key), and the window's own
// conveniences stay with the window: F11 switches full screen (not in kiosk
// mode), M mutes music and effects (and the store remembers it), a new window
// size becomes the view's frame size (the design resolution chosen at launch
// stays), minimising and restoring send the app to the background and back.
// The window's close request and Alt+F4 go to Director::requestClose (kiosk
// mode keeps the game open); while the window is minimised or hidden, the
// sound pauses when the settings say so. The pointer is hidden while the last
// input was a touch and shows again on mouse motion, or always with the
// "hide the pointer" setting (touch-only stations). In kiosk mode M does
// nothing, and the keyboard is grabbed while the window has the focus, so
// that the desktop's shortcuts (Alt+Tab, the Super key) reach the game
// instead, where the windowing system lets a window grab them.
//
//     WindowInput input(window);
//     while (SDL_PollEvent(&e)) if (input.handle(e) == WindowInput::Result::Quit) stop();
#pragma once

#include <SDL.h>

#include "engine/Geometry.h"

namespace desktop {

class WindowInput {
public:
    enum class Result { Handled, Quit, Foreground };

    explicit WindowInput(SDL_Window* window) : window_(window) {}

    // Feeds one event to the running director and application.
    Result handle(const SDL_Event& e);

    // The engine key code of a key the game hears; -1 for the window's own keys.
    static int gameKeyCode(const SDL_Keysym& key);

    // Full screen on or off.
    void setFullscreen(bool full);
    // Shows or hides the pointer by the last input and the settings.
    void updateCursor();
    // Grabs the keyboard in kiosk mode while the window has the focus; lets it go otherwise.
    void updateKeyboardGrab();

private:
    void toggleFullscreen();
    // Mouse input after a touch brings the pointer back.
    void mouseMoved();
    void handleFinger(const SDL_TouchFingerEvent& f);
    void setHidden(bool hidden);
    void followWindowSize();
    // The pixels drawn on: the renderer's output, which differs from the window's size on
    // high-density screens; the window's size where the renderer gives none.
    engine::Size outputSize() const;
    // Mouse positions come in window points; the view's frame is the renderer's pixels.
    engine::Vec2 toPixel(int x, int y) const;

    SDL_Window* window_;
    bool touching_ = false;
    // The finger that is the touch; others are ignored while it is down.
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    bool lastInputTouch_ = false;
};

}  // namespace desktop

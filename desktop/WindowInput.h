// What the runner's window does with each SDL event: the mouse, or the first
// finger on a touch screen, is the one touch; keys go to the game (Escape and
// the Android back key as the engine's back key), and the window's own
// conveniences stay with the window: F11 switches full screen (not in kiosk
// mode), M mutes music and effects (and the store remembers it), a new window
// size becomes the view's frame size (the design resolution chosen at launch
// stays), minimising and restoring send the app to the background and back.
// The window's close request and Alt+F4 go to Director::requestClose (kiosk
// mode keeps the game open); while the window is minimised or hidden, the
// sound pauses when the settings say so. The cursor is hidden in full screen
// and in kiosk mode.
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

    // Full screen on or off, the cursor hidden in full screen and kiosk mode.
    void setFullscreen(bool full);
    // Shows or hides the cursor by the window's state and the settings.
    void updateCursor();

private:
    void toggleFullscreen();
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
};

}  // namespace desktop

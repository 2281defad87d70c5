// What the runner's window does with each SDL event: the mouse is the one
// touch, keys go to the game (Escape and the Android back key as the engine's
// back key), and the window's own conveniences stay with the window: F11
// switches full screen, M mutes music and effects, a new window size becomes
// the view's frame size (the design resolution chosen at launch stays),
// minimising and restoring send the app to the background and back.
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

private:
    void toggleFullscreen();
    void followWindowSize();
    // Mouse positions come in window points; the view's frame is the renderer's pixels.
    engine::Vec2 toPixel(int x, int y) const;

    SDL_Window* window_;
    bool touching_ = false;
};

}  // namespace desktop

// The window's icon: the menu entry's pumpkin (packaging/icons/gloomberry-64.png),
// built into the runner so that the window shows it wherever the binary runs.
//
//     if (!setWindowIcon(window)) engine::log("no window icon");
#pragma once

#include <SDL.h>

namespace desktop {

bool setWindowIcon(SDL_Window* window);

}  // namespace desktop

#include "desktop/WindowIcon.h"

#include <SDL_image.h>

namespace desktop {
namespace {

// The bytes of packaging/icons/gloomberry-64.png, written by CMake at configure time.
constexpr unsigned char kIconPng[] = {
#include "desktop/WindowIconPng.inc"
};

}  // namespace

bool setWindowIcon(SDL_Window* window) {
    if (!window) return false;
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(kIconPng, sizeof kIconPng), 1);
    if (!icon) return false;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return true;
}

}  // namespace desktop

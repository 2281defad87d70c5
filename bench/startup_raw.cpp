// Start-up probe, raw side: a bare SDL2 program that makes the same offscreen
// software renderer, loads the splash picture with SDL2_image and draws it
// once, scaled to the frame with the linear filter the engine's renderer draws with, then prints
// "first_frame_ns T" (CLOCK_MONOTONIC).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchClock.h"

#ifndef GLOOMBERRY_ASSET_ROOT
#define GLOOMBERRY_ASSET_ROOT "assets"
#endif

int main() {
    // As the suite's other raw sides: a texture made from now on scales linearly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // The engine's font backend initialises SDL_ttf at start too.
    TTF_Init();
    const std::string path = std::string(GLOOMBERRY_ASSET_ROOT) + "/2x/mainMenu/bg_splash.webp";
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) return 1;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    const long long t = bench::monotonicNanos();
    std::printf("first_frame_ns %lld\n", t);
    std::fflush(stdout);
    std::_Exit(0);
}

// Window probes, raw side: bare SDL2 programs in a window, beside which
// gloomberry_bench measures the game in a window (under Xvfb, or any display).
//
//     bench_window_raw startup        # window, sound device, the splash drawn once;
//                                     # prints "first_frame_ns T" (CLOCK_MONOTONIC)
//     bench_window_raw still SECONDS  # the picker's backdrop drawn once, then
//                                     # SDL_WaitEventTimeout until the time is up
//     bench_window_raw redraw SECONDS # the main menu's backdrop layers (its four
//                                     # bg_ pictures, full window) drawn every frame at 60 Hz
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchClock.h"

#ifndef GLOOMBERRY_ASSET_ROOT
#define GLOOMBERRY_ASSET_ROOT "assets"
#endif

namespace {

// name: the file as the pack stores it (pictures as WebP).
SDL_Texture* load(SDL_Renderer* r, const std::string& name) {
    const std::string path = std::string(GLOOMBERRY_ASSET_ROOT) + "/2x/" + name;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

void draw(SDL_Renderer* r, const std::vector<SDL_Texture*>& layers) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (SDL_Texture* t : layers) SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "startup";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 5;
    // Pictures scale linearly, as the game's renderers scale them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r) return 1;
    if (mode == "startup") {
        // A plain program opens its sound device before it draws.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
            Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_Texture* splash = load(r, "mainMenu/bg_splash.webp");
        if (!splash) return 1;
        draw(r, {splash});
        std::printf("first_frame_ns %lld\n", static_cast<long long>(bench::monotonicNanos()));
        std::fflush(stdout);
        std::_Exit(0);
    }
    std::vector<SDL_Texture*> layers;
    if (mode == "still") {
        layers.push_back(load(r, "selection/bg_1.webp"));
    } else {
        for (const char* n : {"mainMenu/bg_1.webp", "mainMenu/bg_2.webp", "mainMenu/bg_3.webp",
                              "mainMenu/bg_4.webp"})
            layers.push_back(load(r, n));
    }
    for (SDL_Texture* t : layers)
        if (!t) return 1;
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    draw(r, layers);
    std::printf("ready\n");
    std::fflush(stdout);
    auto next = std::chrono::steady_clock::now();
    while (SDL_GetTicks64() < end) {
        SDL_Event e;
        if (mode == "still") {
            const Uint64 now = SDL_GetTicks64();
            if (SDL_WaitEventTimeout(&e, static_cast<int>(end - now)) && e.type == SDL_QUIT) break;
            continue;
        }
        while (SDL_PollEvent(&e)) {
        }
        draw(r, layers);
        next += std::chrono::microseconds(16667);  // 60 a second
        std::this_thread::sleep_until(next);
    }
    std::_Exit(0);
}

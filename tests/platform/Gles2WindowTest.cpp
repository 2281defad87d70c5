// The GL ES 2 renderer on a real window's framebuffer (SDL's GL ES 2 context
// under Xvfb), whose first row is GL's bottom one, unlike the offscreen target
// of the other GL tests: a table of clip rectangles drawn at two window sizes
// (the viewport follows the drawable), each frame read back as the runner's
// shots read it and held to the renderer contract against the software
// renderer's. (SDL's software renderer starts a clipped, scaled copy at the
// clip's whole texel, so the filtered column at a clip's edge may differ by
// more than a few levels: the contract, not a pixel tolerance.)
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gles2/SdlGlesWindow.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/platform/FrameComparison.h"

#ifndef GLOOMBERRY_COMPARE_DIR
#define GLOOMBERRY_COMPARE_DIR "."
#endif

namespace gloomberry::testing {
namespace {

using engine::Color4B;
using engine::Image;
using engine::RectI;
using engine::Renderer;
using engine::Vec2;

// Four quadrants of different colours: a picture turned upside down or cut in the wrong band
// shows at once.
Image quadrants(int w, int h) {
    static constexpr std::uint8_t kColors[4][3] = {
        {220, 40, 40}, {40, 200, 60}, {50, 70, 230}, {240, 200, 30}};
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            const int q = (x >= w / 2) + 2 * (y >= h / 2);
            for (int c = 0; c < 3; ++c) p[c] = kColors[q][c];
            p[3] = 255;
        }
    }
    return image;
}

std::array<Vec2, 4> rect(float x, float y, float w, float h) {
    return {Vec2{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

struct ClipCase {
    std::string name;
    // The clip, from the output's size.
    std::function<std::optional<RectI>(int w, int h)> clip;
};

// A frame: the picture over the whole output and a translucent fill, both under the case's
// clip, then a small picture at the top-left with no clip (where the read-back's first row is).
Image drawFrame(Renderer& r, engine::TextureId big, engine::TextureId small,
                const std::optional<RectI>& clip) {
    r.beginFrame({20, 30, 40, 255});
    // On a window the output's size is the drawable's, as the frame began.
    const int w = r.outputWidth(), h = r.outputHeight();
    r.setClip(clip);
    r.drawQuad(
        {big, {}, rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {255, 255, 255, 255}});
    r.fillRect({0, 0, w, h / 2}, {255, 255, 255, 96});
    r.setClip(std::nullopt);
    r.drawQuad({small, {}, rect(2, 3, 16, 12), {255, 255, 255, 255}});
    r.endFrame();
    return r.readPixels();
}

TEST(Gles2WindowTest, ClipsViewportsAndReadBacksMatchTheSoftwareRenderer) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    platform::SdlGlesWindow::prepareAttributes();
    SDL_Window* window = SDL_CreateWindow(
        "gles2 window test", 0, 0, 160, 120,
        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | platform::SdlGlesWindow::windowFlags());
    ASSERT_NE(window, nullptr) << SDL_GetError() << " (run under xvfb-run)";
    auto gl = platform::SdlGlesWindow::create(
        window, false, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    ASSERT_NE(gl, nullptr);
    platform::Gles2Renderer& gles2 = gl->renderer();
    gles2.setCaptureFrames(true);

    const std::vector<ClipCase> cases = {
        {"no clip", [](int, int) { return std::nullopt; }},
        {"top band",
         [](int w, int h) {
             return RectI{0, 0, w, h / 4};
         }},
        {"bottom band",
         [](int w, int h) {
             return RectI{0, h - h / 4, w, h / 4};
         }},
        {"off-centre box",
         [](int w, int h) {
             return RectI{w / 5, h / 6, w / 3, h / 5};
         }},
        {"past the top-left",
         [](int w, int h) {
             return RectI{-20, -10, w / 2, h / 3};
         }},
        {"past the bottom-right",
         [](int w, int h) {
             return RectI{w - w / 3, h - h / 4, w, h};
         }},
        {"one row near the top",
         [](int w, int) {
             return RectI{0, 1, w, 1};
         }},
        {"empty",
         [](int w, int h) {
             return RectI{w / 2, h / 2, 0, 10};
         }},
    };
    // Two window sizes: the viewport and the scissor's flip follow the drawable's height.
    for (const auto& [w, h] : {std::pair{160, 120}, std::pair{213, 97}}) {
        SDL_SetWindowSize(window, w, h);
        for (int i = 0; i < 50; ++i) {
            SDL_PumpEvents();
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(window, &dw, &dh);
            if (dw == w && dh == h) break;
            SDL_Delay(10);
        }
        auto software = platform::SdlRenderer::createOffscreen(w, h);
        ASSERT_NE(software, nullptr);
        const Image big = quadrants(40, 30), small = quadrants(8, 6);
        const engine::TextureId glBig = gles2.createTexture(big),
                                glSmall = gles2.createTexture(small);
        const engine::TextureId swBig = software->createTexture(big),
                                swSmall = software->createTexture(small);
        for (const ClipCase& c : cases) {
            const std::string name = c.name + " at " + std::to_string(w) + "x" + std::to_string(h);
            SCOPED_TRACE(name);
            const Image fromWindow = drawFrame(gles2, glBig, glSmall, c.clip(w, h));
            const Image fromSoftware = drawFrame(*software, swBig, swSmall, c.clip(w, h));
            ASSERT_EQ(fromWindow.width, w);
            ASSERT_EQ(fromWindow.height, h);
            const FrameDifference d = compareFrames(fromWindow, fromSoftware);
            std::string base = GLOOMBERRY_COMPARE_DIR "/window_";
            for (char ch : name) base += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
            EXPECT_TRUE(d.withinContract())
                << d.describe() << writeComparison(base, fromWindow, fromSoftware);
        }
        for (engine::TextureId id : {glBig, glSmall}) gles2.destroyTexture(id);
    }
    gl.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace gloomberry::testing

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/sdl/SdlRenderer.h"

namespace {

using engine::Color4B;
using engine::Image;
using engine::Quad;
using engine::Vec2;
using platform::SdlRenderer;
using Path = SdlRenderer::QuadPath;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr int kScreen = 64;

// 8x8, one colour per quadrant: red top left, green top right, blue bottom
// right, yellow bottom left, so every flip and turn is told apart.
Image quadrants(std::uint8_t alpha = 255) {
    Image image(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Color4B c = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kYellow : kBlue);
            std::uint8_t* p = image.pixel(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = alpha;
        }
    }
    return image;
}

Color4B at(const Image& image, Vec2 p) {
    const std::uint8_t* px = image.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return {px[0], px[1], px[2], px[3]};
}

std::string str(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 0) {
    const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "got " << str(actual) << ", expected " << str(expected);
    }
    return ::testing::AssertionSuccess();
}

Quad quadAt(engine::TextureId id, std::array<Vec2, 4> corners, Color4B color = {}) {
    return {id, {0, 0, 8, 8}, corners, color};
}

// Where source point (u, v), in 0..1 of the source rectangle, lands: the
// bilinear map of the corners, which for the affine quads below is exact.
Vec2 mapped(const std::array<Vec2, 4>& c, float u, float v) {
    const Vec2 top = c[0] + (c[1] - c[0]) * u;
    const Vec2 bottom = c[3] + (c[2] - c[3]) * u;
    return top + (bottom - top) * v;
}

std::array<Vec2, 4> rotatedSquare(float degrees, Vec2 centre = {32, 32}, float half = 16) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    const Vec2 ex{std::cos(r) * half, std::sin(r) * half};  // y down: clockwise on screen
    const Vec2 ey{-ex.y, ex.x};
    return {centre - ex - ey, centre + ex - ey, centre + ex + ey, centre - ex + ey};
}

Image drawOne(SdlRenderer& renderer, const Quad& quad, Color4B clear = kBlack) {
    renderer.beginFrame(clear);
    renderer.drawQuad(quad);
    renderer.endFrame();
    return renderer.readPixels();
}

struct PlacementCase {
    const char* name;
    std::array<Vec2, 4> corners;
    Path path;
};

const PlacementCase kPlacements[] = {
    {"plain", {{{8, 8}, {16, 8}, {16, 16}, {8, 16}}}, Path::Copy},
    {"scaled", {{{8, 8}, {40, 8}, {40, 40}, {8, 40}}}, Path::Copy},
    {"stretched", {{{4, 20}, {60, 20}, {60, 44}, {4, 44}}}, Path::Copy},
    {"mirroredX", {{{40, 8}, {8, 8}, {8, 40}, {40, 40}}}, Path::CopyEx},
    {"mirroredY", {{{8, 40}, {40, 40}, {40, 8}, {8, 8}}}, Path::CopyEx},
    {"transposed", {{{8, 8}, {8, 40}, {40, 40}, {40, 8}}}, Path::CopyEx},
    {"quarterTurn", {{{40, 8}, {40, 40}, {8, 40}, {8, 8}}}, Path::CopyEx},
    {"halfTurn", {{{40, 40}, {8, 40}, {8, 8}, {40, 8}}}, Path::CopyEx},
    {"threeQuarterTurn", {{{8, 40}, {8, 8}, {40, 8}, {40, 40}}}, Path::CopyEx},
    {"turned30", rotatedSquare(30), Path::CopyEx},
    {"turned-125", rotatedSquare(-125), Path::CopyEx},
    {"sheared", {{{8, 8}, {40, 8}, {56, 40}, {24, 40}}}, Path::Geometry},
    {"squeezedTop", {{{20, 8}, {44, 8}, {60, 56}, {4, 56}}}, Path::Geometry},
};

class SdlRendererTest : public ::testing::Test {
protected:
    // Nearest texels, so that where each texel lands can be checked pixel by pixel; the
    // renderers these are compared with scale the same way.
    void SetUp() override {
        renderer_ = SdlRenderer::createOffscreen(kScreen, kScreen, {}, {.linearScaling = false});
        geometry_ = SdlRenderer::createOffscreen(kScreen, kScreen, {},
                                                 {.geometryOnly = true, .linearScaling = false});
        ASSERT_TRUE(renderer_ && geometry_);
        texture_ = renderer_->createTexture(quadrants());
        geometryTexture_ = geometry_->createTexture(quadrants());
        ASSERT_NE(texture_, 0u);
    }

    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlRenderer> geometry_;  // draws every quad as triangles
    engine::TextureId texture_ = 0;
    engine::TextureId geometryTexture_ = 0;
};

TEST_F(SdlRendererTest, OffscreenNeedsNoVideoAndReadsBackItsSize) {
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(renderer_->outputWidth(), kScreen);
    EXPECT_EQ(renderer_->outputHeight(), kScreen);
    const Image frame =
        drawOne(*renderer_, quadAt(texture_, kPlacements[0].corners), {1, 2, 3, 255});
    ASSERT_EQ(frame.width, kScreen);
    ASSERT_EQ(frame.height, kScreen);
    EXPECT_TRUE(near(at(frame, {60, 60}), {1, 2, 3, 255}));
    EXPECT_EQ(at(frame, {60, 60}).a, 255);
}

// Each quadrant's centre must land where the corners put it, on both the
// rectangle paths and the triangle path, and the two must agree everywhere
// but along the quad's edges.
TEST_F(SdlRendererTest, QuadrantsLandWhereTheCornersSay) {
    const Color4B colours[2][2] = {{kRed, kYellow}, {kGreen, kBlue}};  // [u][v]
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SdlRenderer::classifyQuad(quadAt(texture_, c.corners)), c.path);
        const Image fast = drawOne(*renderer_, quadAt(texture_, c.corners));
        const Image tri = drawOne(*geometry_, quadAt(geometryTexture_, c.corners));
        for (int u = 0; u < 2; ++u) {
            for (int v = 0; v < 2; ++v) {
                const Vec2 spot = mapped(c.corners, 0.25f + 0.5f * u, 0.25f + 0.5f * v);
                EXPECT_TRUE(near(at(fast, spot), colours[u][v]))
                    << "at " << spot.x << "," << spot.y;
                EXPECT_TRUE(near(at(tri, spot), colours[u][v]))
                    << "triangles at " << spot.x << "," << spot.y;
            }
        }
        EXPECT_TRUE(near(at(fast, {1, 62}), kBlack));
        int differing = 0;
        for (int y = 0; y < kScreen; ++y) {
            for (int x = 0; x < kScreen; ++x) {
                if (!near(at(fast, {float(x), float(y)}), at(tri, {float(x), float(y)})))
                    ++differing;
            }
        }
        // Pixels along the outline and the quadrant borders may round
        // differently; a wrong turn or flip differs in half the quad or more.
        const float edges =
            3 * (c.corners[0].distance(c.corners[1]) + c.corners[0].distance(c.corners[3]));
        EXPECT_LT(differing, 1.5f * edges);
    }
}

TEST_F(SdlRendererTest, SourceRectanglePicksTheTexels) {
    Quad quad = quadAt(texture_, {{{8, 8}, {40, 8}, {40, 40}, {8, 40}}});
    quad.source = {4, 4, 4, 4};  // the blue quadrant alone
    Image frame = drawOne(*renderer_, quad);
    EXPECT_TRUE(near(at(frame, {10, 10}), kBlue));
    EXPECT_TRUE(near(at(frame, {38, 38}), kBlue));
    quad.source = {4, 0, 4, 4};
    quad.corners = {{{8, 40}, {40, 40}, {40, 8}, {8, 8}}};
    frame = drawOne(*geometry_, {geometryTexture_, quad.source, quad.corners, {}});
    EXPECT_TRUE(near(at(frame, {10, 10}), kGreen));
    EXPECT_TRUE(near(at(frame, {38, 38}), kGreen));
}

// Tint multiplies, opacity blends over what is there, and a tint does not
// stick to the texture for the next plain draw, on every path.
TEST_F(SdlRendererTest, TintAndOpacityBlendOverTheBackground) {
    const Color4B background{0, 0, 200, 255};
    const Color4B tint{255, 128, 0, 128};
    // Green tinted by (255,128,0) is (0,128,0); at opacity 128/255 over (0,0,200):
    const Color4B expected{0, 64, 100, 255};
    struct PathCase {
        const char* name;
        std::array<Vec2, 4> corners;
        bool triangles;
    };
    const PathCase cases[] = {
        {"copy", {{{0, 0}, {32, 0}, {32, 32}, {0, 32}}}, false},
        {"copyEx", {{{32, 0}, {0, 0}, {0, 32}, {32, 32}}}, false},
        {"geometry", {{{0, 0}, {32, 0}, {32, 32}, {0, 32}}}, true},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        SdlRenderer& r = c.triangles ? *geometry_ : *renderer_;
        const engine::TextureId id = c.triangles ? geometryTexture_ : texture_;
        const Vec2 greenSpot = mapped(c.corners, 0.75f, 0.25f);
        r.beginFrame(background);
        r.drawQuad(quadAt(id, c.corners, tint));
        r.drawQuad(quadAt(id, {{{40, 40}, {56, 40}, {56, 56}, {40, 56}}}));
        r.endFrame();
        const Image frame = r.readPixels();
        EXPECT_TRUE(near(at(frame, greenSpot), expected, 2));
        EXPECT_TRUE(near(at(frame, {52, 44}), kGreen));
        EXPECT_TRUE(near(at(frame, {44, 52}), kYellow));
    }
}

TEST_F(SdlRendererTest, TextureAlphaIsStraightAndInvisibleQuadsDrawNothing) {
    const engine::TextureId half = renderer_->createTexture(quadrants(128));
    const std::array<Vec2, 4> corners{{{0, 0}, {64, 0}, {64, 64}, {0, 64}}};
    Image frame = drawOne(*renderer_, quadAt(half, corners), {0, 0, 255, 255});
    EXPECT_TRUE(near(at(frame, {8, 8}), {128, 0, 127, 255}, 1));
    frame = drawOne(*renderer_, quadAt(texture_, corners, {255, 255, 255, 0}), {0, 0, 255, 255});
    EXPECT_TRUE(near(at(frame, {8, 8}), {0, 0, 255, 255}));
}

// Opaque textures are copied without blending; over a striped background and
// in every placement the pixels must equal those of the blended path.
TEST_F(SdlRendererTest, OpaqueFastPathGivesTheBlendedPixels) {
    auto blended = SdlRenderer::createOffscreen(kScreen, kScreen, {},
                                                {.opaqueFastPath = false, .linearScaling = false});
    const engine::TextureId slowTexture = blended->createTexture(quadrants());
    const auto drawAll = [&](SdlRenderer& r, engine::TextureId id) {
        r.beginFrame({10, 20, 30, 255});
        for (int x = 0; x < kScreen; x += 8) r.fillRect({x, 0, 4, kScreen}, {200, 100, 50, 255});
        for (const PlacementCase& c : kPlacements) r.drawQuad(quadAt(id, c.corners));
        r.drawQuad(quadAt(id, rotatedSquare(17, {20, 44}, 12), {100, 200, 255, 255}));
        r.endFrame();
        return r.readPixels();
    };
    const Image fast = drawAll(*renderer_, texture_);
    const Image slow = drawAll(*blended, slowTexture);
    EXPECT_EQ(fast.rgba, slow.rgba);
}

TEST_F(SdlRendererTest, ClipRestrictsQuadsAndFillsUntilCleared) {
    const std::array<Vec2, 4> full{{{0, 0}, {64, 0}, {64, 64}, {0, 64}}};
    renderer_->beginFrame(kBlack);
    renderer_->setClip(engine::RectI{16, 16, 16, 16});
    renderer_->drawQuad(quadAt(texture_, full));
    renderer_->fillRect({0, 40, 64, 24}, {255, 255, 255, 255});  // outside the clip
    renderer_->setClip(engine::RectI{40, 40, 0, 10});            // empty: nothing at all
    renderer_->fillRect({0, 0, 64, 64}, {255, 255, 255, 255});
    renderer_->setClip(std::nullopt);
    renderer_->fillRect({48, 0, 16, 8}, {255, 255, 255, 255});
    renderer_->endFrame();
    const Image frame = renderer_->readPixels();
    EXPECT_TRUE(near(at(frame, {20, 20}), kRed));
    EXPECT_TRUE(near(at(frame, {16, 16}), kRed));
    EXPECT_TRUE(near(at(frame, {31, 31}), kRed));
    EXPECT_TRUE(near(at(frame, {15, 20}), kBlack));
    EXPECT_TRUE(near(at(frame, {32, 20}), kBlack));
    EXPECT_TRUE(near(at(frame, {20, 50}), kBlack));
    EXPECT_TRUE(near(at(frame, {56, 4}), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(frame, {40, 4}), kBlack));
}

TEST_F(SdlRendererTest, FillRectBlends) {
    renderer_->beginFrame({0, 0, 200, 255});
    renderer_->fillRect({0, 0, 32, 64}, {255, 255, 255, 128});
    renderer_->endFrame();
    const Image frame = renderer_->readPixels();
    EXPECT_TRUE(near(at(frame, {8, 8}), {128, 128, 228, 255}, 1));
    EXPECT_TRUE(near(at(frame, {40, 8}), {0, 0, 200, 255}));
}

TEST_F(SdlRendererTest, BadTexturesAreRefusedAndUnknownIdsDrawNothing) {
    std::vector<std::string> log;
    auto r = SdlRenderer::createOffscreen(kScreen, kScreen,
                                          [&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(r->createTexture(Image()), 0u);
    Image malformed(4, 4);
    malformed.rgba.resize(3);
    EXPECT_EQ(r->createTexture(malformed), 0u);
    EXPECT_EQ(log.size(), 2u);

    const engine::TextureId id = r->createTexture(quadrants());
    r->destroyTexture(id);
    const Image frame = drawOne(*r, quadAt(id, {{{0, 0}, {64, 0}, {64, 64}, {0, 64}}}));
    EXPECT_TRUE(near(at(frame, {8, 8}), kBlack));
    EXPECT_NE(r->createTexture(quadrants()), id);  // ids are not reused
}

// A window with the software driver must show exactly what the offscreen
// renderer draws, since headless screenshots stand in for the window.
TEST(SdlRendererWindowTest, SoftwareWindowMatchesOffscreenPixels) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a framebuffer in memory; loads no GL
    setenv("SDL_RENDER_DRIVER", "software", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, kScreen, kScreen, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto onWindow = SdlRenderer::createForWindow(window, false);
        auto offscreen = SdlRenderer::createOffscreen(kScreen, kScreen);
        ASSERT_TRUE(onWindow && offscreen);
        onWindow->setCaptureFrames(true);
        EXPECT_EQ(onWindow->outputWidth(), kScreen);
        const auto draw = [](SdlRenderer& r) {
            const engine::TextureId id = r.createTexture(quadrants(200));
            r.beginFrame({30, 60, 90, 255});
            for (const PlacementCase& c : kPlacements) {
                r.drawQuad(quadAt(id, c.corners, {255, 200, 100, 180}));
            }
            r.fillRect({8, 8, 30, 30}, {0, 0, 0, 100});
            r.endFrame();
            return r.readPixels();
        };
        const Image shown = draw(*onWindow);
        const Image shot = draw(*offscreen);
        ASSERT_EQ(shown.width, shot.width);
        ASSERT_EQ(shown.height, shot.height);
        // The window surface may have no alpha channel; colours must match exactly.
        for (size_t i = 0; i < shot.rgba.size(); i += 4) {
            ASSERT_TRUE(near({shown.rgba[i], shown.rgba[i + 1], shown.rgba[i + 2], 255},
                             {shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2], 255}))
                << "pixel " << i / 4;
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// By default a scaled picture is filtered: between a red and a blue texel drawn 20 times their
// size, the pixels at the seam mix the two; nearest texels jump from one to the other.
TEST(SdlRendererScalingTest, ScaledPicturesAreSmoothByDefaultAndNearestOnRequest) {
    Image picture(2, 1);
    const std::uint8_t texels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::copy(texels, texels + 8, picture.rgba.begin());
    for (const bool linear : {true, false}) {
        SCOPED_TRACE(linear ? "linear" : "nearest");
        auto r = linear
                     ? SdlRenderer::createOffscreen(kScreen, kScreen)
                     : SdlRenderer::createOffscreen(kScreen, kScreen, {}, {.linearScaling = false});
        ASSERT_NE(r, nullptr);
        const engine::TextureId id = r->createTexture(picture);
        const Image frame =
            drawOne(*r, {id, {0, 0, 2, 1}, {Vec2{0, 0}, {40, 0}, {40, 20}, {0, 20}}});
        int mixed = 0;
        for (int x = 0; x < 40; ++x) {
            const Color4B c = at(frame, {float(x), 10});
            mixed += c.r > 20 && c.b > 20;
        }
        if (linear) {
            EXPECT_GE(mixed, 10);
        } else {
            EXPECT_EQ(mixed, 0);
        }
        EXPECT_TRUE(near(at(frame, {1, 10}), kRed));
        EXPECT_TRUE(near(at(frame, {38, 10}), kBlue));
    }
}

TEST(SdlRendererCreateTest, OffscreenOfNoSizeFails) {
    int lines = 0;
    EXPECT_EQ(SdlRenderer::createOffscreen(0, 10, [&](const std::string&) { ++lines; }), nullptr);
    EXPECT_EQ(lines, 1);
}

}  // namespace

// A size or position a hair below a whole pixel (float noise of the
// transforms) is drawn as the whole pixel: SDL truncates, and would draw the
// quad a pixel short and stretch it.
TEST_F(SdlRendererTest, FloatNoiseBelowAWholePixelKeepsTheSizeAndPlace) {
    const float n = 7.99999f;
    const Quad plain =
        quadAt(texture_, {{{8, 8}, {8 + 2 * n, 8}, {8 + 2 * n, 8 + 2 * n}, {8, 8 + 2 * n}}});
    const SdlRenderer::Placement p = SdlRenderer::placeQuad(plain);
    EXPECT_EQ(p.path, Path::Copy);
    EXPECT_EQ(p.dst.w, 16.0f);
    EXPECT_EQ(p.dst.h, 16.0f);
    const Image frame = drawOne(*renderer_, plain);
    int covered = 0;
    for (int y = 0; y < kScreen; ++y)
        for (int x = 0; x < kScreen; ++x) covered += !near(at(frame, {float(x), float(y)}), kBlack);
    EXPECT_EQ(covered, 16 * 16);

    const SdlRenderer::Placement turned =
        SdlRenderer::placeQuad(quadAt(texture_, rotatedSquare(30)));
    EXPECT_EQ(turned.path, Path::CopyEx);
    EXPECT_EQ(turned.dst.w, 32.0f);
    EXPECT_EQ(turned.dst.x, 16.0f);
    // Real fractions stay as they are.
    const SdlRenderer::Placement half =
        SdlRenderer::placeQuad(quadAt(texture_, {{{8.5f, 8}, {24, 8}, {24, 24}, {8.5f, 24}}}));
    EXPECT_EQ(half.dst.x, 8.5f);
    EXPECT_EQ(half.dst.w, 15.5f);
}

// Quarter turns of pictures whose sides differ by an odd number (a frame
// stored turned in a sheet, a sprite turned by a right angle) have no
// whole-pixel centre; each texel must still land on the one pixel the
// corners give it: both turns, mirrored or not, unscaled and scaled, with
// the odd side either way round.
TEST_F(SdlRendererTest, QuarterTurnsOfOddSidedPicturesLandOnTheirPixels) {
    enum Turn { kClockwise, kAnticlockwise, kClockwiseMirrored, kAnticlockwiseMirrored };
    for (const auto& [w, h] :
         {std::pair{5, 2}, std::pair{2, 5}, std::pair{4, 7}, std::pair{7, 4}}) {
        Image picture(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = picture.pixel(x, y);
                p[0] = static_cast<std::uint8_t>(40 + 40 * x);
                p[1] = static_cast<std::uint8_t>(40 + 40 * y);
                p[2] = 200;
                p[3] = 255;
            }
        }
        const engine::TextureId id = renderer_->createTexture(picture);
        ASSERT_NE(id, 0u);
        for (const int scale : {1, 3}) {
            for (const Turn turn :
                 {kClockwise, kAnticlockwise, kClockwiseMirrored, kAnticlockwiseMirrored}) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " scale " +
                             std::to_string(scale) + " turn " + std::to_string(turn));
                // The turned picture covers bw x bh pixels from (x0, y0).
                const float x0 = 11, y0 = 9, bw = float(h * scale), bh = float(w * scale);
                const Vec2 tl{x0, y0}, tr{x0 + bw, y0}, br{x0 + bw, y0 + bh}, bl{x0, y0 + bh};
                // Where the picture's top-left, top-right, bottom-right and bottom-left land.
                const std::array<Vec2, 4> corners =
                    turn == kClockwise           ? std::array{tr, br, bl, tl}
                    : turn == kAnticlockwise     ? std::array{bl, tl, tr, br}
                    : turn == kClockwiseMirrored ? std::array{br, tr, tl, bl}
                                                 : std::array{tl, bl, br, tr};
                const Image frame = drawOne(*renderer_, {id, {0, 0, w, h}, corners, {}});
                const Vec2 o = corners[0], eu = (corners[1] - o) * (1.0f / float(w)),
                           ev = (corners[3] - o) * (1.0f / float(h));
                const float det = eu.x * ev.y - eu.y * ev.x;
                int wrong = 0;
                std::string first;
                for (int y = 0; y < kScreen; ++y) {
                    for (int x = 0; x < kScreen; ++x) {
                        // The texel under the pixel's centre, by the inverse of the corners' map.
                        const Vec2 d = Vec2{x + 0.5f, y + 0.5f} - o;
                        const float u = (d.x * ev.y - d.y * ev.x) / det;
                        const float v = (eu.x * d.y - eu.y * d.x) / det;
                        Color4B want = kBlack;
                        if (u >= 0 && v >= 0 && u < float(w) && v < float(h)) {
                            const std::uint8_t* t =
                                picture.pixel(static_cast<int>(u), static_cast<int>(v));
                            want = {t[0], t[1], t[2], 255};
                        }
                        const Color4B got = at(frame, {float(x), float(y)});
                        if (!near(got, want) && wrong++ == 0)
                            first = " first at " + std::to_string(x) + "," + std::to_string(y) +
                                    ": got " + str(got) + ", expected " + str(want);
                    }
                }
                EXPECT_EQ(wrong, 0) << first;
            }
        }
    }
}

// A picture of every kind of texel: clear, opaque and in between, in noise.
// With clear rows above and below and clear columns left and right of the noise, when banded.
Image noise(int w, int h, bool opaque, unsigned seed, bool banded = false) {
    Image image(w, h);
    unsigned state = seed;
    for (std::uint8_t& v : image.rgba) {
        state = state * 1103515245u + 12345u;
        v = static_cast<std::uint8_t>(state >> 16);
    }
    for (int i = 0; i < w * h; ++i) {
        std::uint8_t& a = image.rgba[static_cast<size_t>(i) * 4 + 3];
        a = opaque || i % 5 == 0 ? 255 : i % 7 == 0 ? 0 : a;
        const int x = i % w;
        const int y = i / w;
        if (banded && (y < h / 4 || y >= h - 3 || x < 2 || x >= w - 5)) a = 0;
    }
    return image;
}

std::array<Vec2, 4> rect(float x, float y, float w, float h) {
    return {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
}

// The kept scaled copies stand in for SDL's own scaling wherever they are
// used, so every frame must match a renderer that does not keep them, over a
// background that shows how each texel blended.
TEST_F(SdlRendererTest, PrescaledCopiesGiveTheSamePixelsAsSdlScaling) {
    struct Case {
        const char* name;
        std::array<Vec2, 4> corners;
        engine::RectI source;
    };
    const Case cases[] = {
        {"pastTheTop", rect(-3, -9, 72, 48), {0, 0, 0, 0}},
        {"pastTheLeft", rect(-20, 10, 61, 30), {0, 0, 0, 0}},
        {"pastRightAndBottom", rect(30, 40, 50, 37), {0, 0, 0, 0}},
        {"pastEveryEdge", rect(-5, -7, 80, 90), {0, 0, 0, 0}},
        {"mostlyOffTheRight", rect(60, 0, 72, 64), {0, 0, 0, 0}},
        {"sheetFramePastTheEdge", rect(-6, 20, 40, 30), {3, 2, 12, 9}},
        {"insideTheOutput", rect(4, 6, 37, 29), {0, 0, 0, 0}},
        {"theWholeOutput", rect(0, 0, 64, 64), {0, 0, 0, 0}},
        {"shrunkPastTheEdge", rect(-4, 50, 13, 9), {0, 0, 0, 0}},
        {"halfPixelPlace", rect(-3.5f, 2, 40, 40), {0, 0, 0, 0}},
        // SDL truncates place and size toward zero, each on its own.
        {"fractionalPlaceInside", rect(4.75f, 6.25f, 37, 29), {0, 0, 0, 0}},
        {"fractionalPlacePastTheRight", rect(33.6f, 10.4f, 40, 30), {0, 0, 0, 0}},
        {"fractionalSizePastTheEdge", rect(-6.3f, -2.7f, 50.8f, 41.5f), {0, 0, 0, 0}},
        {"justLeftOfZero", rect(-0.6f, -0.2f, 70.9f, 30), {0, 0, 0, 0}},
        {"fractionalSheetFrame", rect(40.5f, -3.25f, 36, 27), {3, 2, 12, 9}},
    };
    const Color4B colours[] = {
        {255, 255, 255, 255}, {200, 100, 50, 255}, {255, 255, 255, 128}, {90, 200, 255, 77}};
    for (const bool linear : {false, true}) {
        auto plain = SdlRenderer::createOffscreen(
            kScreen, kScreen, {}, {.prescaledCopies = false, .linearScaling = linear});
        auto linearKept =
            SdlRenderer::createOffscreen(kScreen, kScreen, {}, {.linearScaling = true});
        SdlRenderer* const keeping = linear ? linearKept.get() : renderer_.get();
        enum class Kind { Blended, Banded, Opaque };
        for (const Kind kind : {Kind::Blended, Kind::Banded, Kind::Opaque}) {
            const bool opaque = kind == Kind::Opaque;
            const bool banded = kind == Kind::Banded;
            const engine::TextureId kept = keeping->createTexture(noise(24, 16, opaque, 7, banded));
            const engine::TextureId scaled = plain->createTexture(noise(24, 16, opaque, 7, banded));
            for (const bool clipped : {false, true}) {
                for (const Case& c : cases) {
                    for (const Color4B colour : colours) {
                        const auto frame = [&](SdlRenderer& r, engine::TextureId id) {
                            r.beginFrame({10, 20, 30, 255});
                            for (int x = 0; x < kScreen; x += 8)
                                r.fillRect({x, 0, 4, kScreen}, {200, 100, 50, 255});
                            if (clipped) r.setClip(engine::RectI{5, 3, 50, 47});
                            r.drawQuad({id, c.source, c.corners, colour});
                            r.setClip(std::nullopt);
                            r.endFrame();
                            return r.readPixels();
                        };
                        // The first draw at a size is SDL's; the copy is kept from the second on,
                        // and an opaque one's tinted copy from the third.
                        for (int i = 0; i < 4; ++i) {
                            ASSERT_EQ(frame(*keeping, kept).rgba, frame(*plain, scaled).rgba)
                                << c.name
                                << (opaque   ? " opaque"
                                    : banded ? " banded"
                                             : " blended")
                                << (clipped ? " clipped" : "") << (linear ? " linear" : " nearest")
                                << " colour " << str(colour) << " draw " << i + 1;
                        }
                    }
                }
            }
            // Copies were kept (the cases above are not all left to SDL), and released with the
            // picture.
            EXPECT_GT(keeping->prescaledCount(), 0u);
            keeping->destroyTexture(kept);
            EXPECT_EQ(keeping->prescaledCount(), 0u);
            EXPECT_EQ(keeping->prescaledBytes(), 0u);
        }
        EXPECT_EQ(plain->prescaledCount(), 0u);
    }
}

TEST_F(SdlRendererTest, PrescaledCopiesFollowTheSizeAndAreReleasedWhenIdle) {
    const engine::TextureId id = renderer_->createTexture(noise(24, 16, false, 3));
    const auto draw = [&](std::array<Vec2, 4> corners) {
        renderer_->beginFrame(kBlack);
        if (corners[1].x > corners[0].x) renderer_->drawQuad({id, {0, 0, 0, 0}, corners, {}});
        renderer_->endFrame();
    };
    for (int i = 0; i < 2; ++i) draw(rect(-8, -8, 80, 80));
    EXPECT_EQ(renderer_->prescaledBytes(), 80u * 80 * 4);
    // A new size replaces the copy once it is seen twice; one draw at it only drops the old one.
    draw(rect(-8, -8, 70, 70));
    EXPECT_EQ(renderer_->prescaledBytes(), 0u);
    draw(rect(-8, -8, 70, 70));
    EXPECT_EQ(renderer_->prescaledBytes(), 70u * 70 * 4);
    // At a fractional place and size the copy has the size SDL truncates to.
    for (int i = 0; i < 2; ++i) draw(rect(-8.5f, -8.25f, 70.75f, 70.5f));
    EXPECT_EQ(renderer_->prescaledBytes(), 70u * 70 * 4);
    // A third of a second of frames without it releases it, whatever the frame count was: a
    // window that goes still after a fade draws no more frames to release it later.
    for (int i = 0; i < 19; ++i) draw({});
    EXPECT_EQ(renderer_->prescaledBytes(), 70u * 70 * 4);
    draw({});
    EXPECT_EQ(renderer_->prescaledCount(), 0u);
    EXPECT_EQ(renderer_->prescaledBytes(), 0u);
    // So is a copy made after an odd number of frames.
    draw({});
    for (int i = 0; i < 2; ++i) draw(rect(-8, -8, 80, 80));
    EXPECT_EQ(renderer_->prescaledBytes(), 80u * 80 * 4);
    for (int i = 0; i < 20; ++i) draw({});
    EXPECT_EQ(renderer_->prescaledBytes(), 0u);

    // An opaque backdrop dimmed by a steady tint keeps a tinted copy beside the scaled one; a
    // new tint drops it until that tint is seen twice.
    const engine::TextureId backdrop = renderer_->createTexture(noise(24, 16, true, 3));
    const auto dimmed = [&](Color4B tint) {
        renderer_->beginFrame(kBlack);
        renderer_->drawQuad({backdrop, {0, 0, 0, 0}, rect(-8, -8, 80, 80), tint});
        renderer_->endFrame();
    };
    for (int i = 0; i < 3; ++i) dimmed({90, 90, 140, 255});
    EXPECT_EQ(renderer_->prescaledBytes(), 2u * 80 * 80 * 4);
    dimmed({100, 90, 140, 255});
    EXPECT_EQ(renderer_->prescaledBytes(), 80u * 80 * 4);
    dimmed({100, 90, 140, 255});
    EXPECT_EQ(renderer_->prescaledBytes(), 2u * 80 * 80 * 4);
    renderer_->destroyTexture(backdrop);
    EXPECT_EQ(renderer_->prescaledBytes(), 0u);
}

// A full-screen layer with a few things on it keeps only the part of its scaled copy that
// has any texel not clear, and draws as SDL's scaling of the whole picture does.
TEST_F(SdlRendererTest, PrescaledCopyOfAMostlyClearPictureHoldsOnlyItsVisiblePart) {
    Image picture(40, 30);  // clear, but for a 6x4 block
    for (int y = 10; y < 14; ++y) {
        for (int x = 20; x < 26; ++x) {
            std::uint8_t* p = picture.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(40 * x);
            p[1] = static_cast<std::uint8_t>(50 * y);
            p[2] = 90;
            p[3] = x == 20 ? 128 : 255;
        }
    }
    auto plain = SdlRenderer::createOffscreen(kScreen, kScreen, {},
                                              {.prescaledCopies = false, .linearScaling = false});
    const engine::TextureId kept = renderer_->createTexture(picture);
    const engine::TextureId scaled = plain->createTexture(picture);
    const auto frame = [&](SdlRenderer& r, engine::TextureId id) {
        r.beginFrame({10, 20, 30, 255});
        r.drawQuad({id, {0, 0, 0, 0}, rect(-8, -6, 80, 60), {255, 255, 255, 200}});
        r.endFrame();
        return r.readPixels();
    };
    for (int i = 0; i < 3; ++i) ASSERT_EQ(frame(*renderer_, kept).rgba, frame(*plain, scaled).rgba);
    // Twice the picture's size: the block is 12x8 of the 80x60 copy.
    EXPECT_EQ(renderer_->prescaledCount(), 1u);
    EXPECT_EQ(renderer_->prescaledBytes(), 12u * 8 * 4);
}

// The offscreen fill's own loop stands in for SDL's blended fill: every
// alpha, over a background of every kind of pixel, must come out the same.
TEST_F(SdlRendererTest, FastFillsGiveTheSamePixelsAsSdlFills) {
    auto plain = SdlRenderer::createOffscreen(kScreen, kScreen, {},
                                              {.fastFills = false, .linearScaling = false});
    const engine::TextureId fastBg = renderer_->createTexture(noise(kScreen, kScreen, false, 11));
    const engine::TextureId plainBg = plain->createTexture(noise(kScreen, kScreen, false, 11));
    const engine::RectI rects[] = {
        {0, 0, kScreen, kScreen}, {-10, 5, 30, 80}, {50, 50, 40, 40}, {3, 7, 1, 1}};
    const auto frame = [&](SdlRenderer& r, engine::TextureId bg, engine::Color4B colour,
                           engine::RectI area, bool clipped) {
        r.beginFrame({10, 20, 30, 100});  // a translucent clear, so the fills meet every alpha too
        r.drawQuad({bg, {0, 0, 0, 0}, rect(0, 0, kScreen, kScreen), {255, 255, 255, 255}});
        if (clipped) r.setClip(engine::RectI{5, 3, 50, 47});
        r.fillRect(area, colour);
        r.fillRect({20, 20, 10, 10}, {255, 255, 255, 90});  // a second fill over the first
        r.setClip(std::nullopt);
        r.endFrame();
        return r.readPixels();
    };
    for (int a = 1; a <= 255; a += (a < 3 || a > 252) ? 1 : 23) {
        for (const Color4B base : {Color4B{0, 0, 0, 0}, Color4B{250, 128, 3, 0}}) {
            const Color4B colour{base.r, base.g, base.b, static_cast<std::uint8_t>(a)};
            for (const engine::RectI& r : rects) {
                for (const bool clipped : {false, true}) {
                    ASSERT_EQ(frame(*renderer_, fastBg, colour, r, clipped).rgba,
                              frame(*plain, plainBg, colour, r, clipped).rgba)
                        << "alpha " << a << " colour " << str(colour) << " rect " << r.x << ","
                        << r.y << (clipped ? " clipped" : "");
                }
            }
        }
    }
}

// Readying makes the scaled copy before the first draw, within its budget,
// and that first draw has SDL's own pixels.
TEST_F(SdlRendererTest, PreparedQuadsGetTheirScaledCopyBeforeTheFirstDraw) {
    auto plain = SdlRenderer::createOffscreen(kScreen, kScreen, {},
                                              {.prescaledCopies = false, .linearScaling = false});
    const engine::TextureId kept = renderer_->createTexture(noise(24, 16, false, 5, true));
    const engine::TextureId scaled = plain->createTexture(noise(24, 16, false, 5, true));
    const std::array<Vec2, 4> corners = rect(-6, -4, 70, 50);
    const Quad quad{kept, {0, 0, 0, 0}, corners, {255, 255, 255, 200}};
    EXPECT_EQ(renderer_->prepareQuad(quad, 70 * 50 * 4 - 1), 0u) << "over the budget";
    EXPECT_EQ(renderer_->prescaledCount(), 0u);
    EXPECT_EQ(renderer_->prepareQuad(quad, 70 * 50 * 4), 70u * 50 * 4);
    EXPECT_EQ(renderer_->prescaledCount(), 1u);
    EXPECT_EQ(renderer_->prepareQuad(quad, 1 << 20), 0u) << "made once";
    EXPECT_EQ(renderer_->prepareQuad({kept, {0, 0, 0, 0}, rect(4, 4, 30, 20), {}}, 1 << 20), 0u)
        << "inside the output and blended: SDL's to scale";
    EXPECT_EQ(
        drawOne(*renderer_, quad, {10, 20, 30, 255}).rgba,
        drawOne(*plain, {scaled, {0, 0, 0, 0}, corners, {255, 255, 255, 200}}, {10, 20, 30, 255})
            .rgba);
}

// The GL ES 2 renderer on Mesa's EGL (llvmpipe where there is no GPU): a
// table of the cases where a GPU and a software renderer differ most, each
// drawn by both and compared within the tour's tolerance, with the pixels the
// blend arithmetic must give; batching; clips; a lost context.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "engine/Texture.h"
#include "platform/gles2/EglHeadlessContext.h"
#include "platform/gles2/Gles2Renderer.h"
#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/platform/FrameComparison.h"

#ifndef GLOOMBERRY_COMPARE_DIR
#define GLOOMBERRY_COMPARE_DIR "."
#endif
#ifndef GLOOMBERRY_ASSET_ROOT
#define GLOOMBERRY_ASSET_ROOT "assets"
#endif

namespace gloomberry::testing {
namespace {

using engine::Color4B;
using engine::Image;
using engine::Quad;
using engine::RectI;
using engine::Renderer;
using engine::TextureId;
using engine::Vec2;

constexpr int kSize = 96;
constexpr Color4B kClear{40, 60, 80, 255};

Image solid(int w, int h, Color4B c) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return image;
}

// Four quadrants of different colours with a one-texel white frame: scaling,
// rotation and sampling mistakes all show.
Image quadrants(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const int q = (x >= w / 2) + 2 * (y >= h / 2);
            static constexpr std::uint8_t kColors[4][3] = {
                {220, 40, 40}, {40, 200, 60}, {50, 70, 230}, {240, 200, 30}};
            for (int c = 0; c < 3; ++c) p[c] = edge ? 255 : kColors[q][c];
            p[3] = 255;
        }
    }
    return image;
}

std::array<Vec2, 4> rect(float x, float y, float w, float h) {
    return {Vec2{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

std::array<Vec2, 4> turned(float cx, float cy, float w, float h, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    const Vec2 ax{std::cos(a), std::sin(a)}, ay{-std::sin(a), std::cos(a)};
    const Vec2 c{cx, cy};
    const Vec2 hx = ax * (w / 2), hy = ay * (h / 2);
    return {c - hx - hy, c + hx - hy, c + hx + hy, c - hx + hy};
}

// What a case draws, given the textures it asked for (made on each renderer alike).
struct Case {
    std::string name;
    std::vector<Image> textures;
    std::function<void(Renderer&, const std::vector<TextureId>&)> draw;
    // A pixel the blend arithmetic fixes, and its exact value: each renderer within two levels
    // (the software renderer cuts its products to whole levels, the GPU rounds).
    std::optional<std::pair<Vec2, Color4B>> pixel;
    // The tolerance of the comparison with the software renderer (none: not compared).
    std::optional<std::pair<double, double>> tolerance =
        std::pair{FrameDifference::kMaxMean, FrameDifference::kMinWithinShare};
    // Pixels of the GL rendering that must be the clear colour (just outside what is drawn).
    std::vector<Vec2> clear;
};

class Gles2RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { context_ = platform::EglHeadlessContext::create(); }
    static void TearDownTestSuite() { context_.reset(); }

    void SetUp() override {
        ASSERT_NE(context_, nullptr) << "no EGL GL ES 2 context (Mesa's libegl-mesa0)";
        gles2_ =
            platform::Gles2Renderer::create({.offscreen = true, .width = kSize, .height = kSize});
        ASSERT_NE(gles2_, nullptr);
        software_ = platform::SdlRenderer::createOffscreen(kSize, kSize);
        ASSERT_NE(software_, nullptr);
    }

    static Image render(Renderer& r, const Case& c) {
        std::vector<TextureId> ids;
        for (const Image& image : c.textures) ids.push_back(r.createTexture(image));
        r.beginFrame(kClear);
        c.draw(r, ids);
        r.setClip(std::nullopt);
        r.endFrame();
        Image frame = r.readPixels();
        for (TextureId id : ids) r.destroyTexture(id);
        return frame;
    }

    static std::unique_ptr<platform::EglHeadlessContext> context_;
    std::unique_ptr<platform::Gles2Renderer> gles2_;
    std::unique_ptr<platform::SdlRenderer> software_;
};

std::unique_ptr<platform::EglHeadlessContext> Gles2RendererTest::context_;

// Both renderings and their difference, named after the case, beside the test's other output.
std::string written(const std::string& name, const Image& gl, const Image& sw) {
    std::string base = std::string(GLOOMBERRY_COMPARE_DIR) + "/";
    for (char ch : name) base += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return writeComparison(base, gl, sw);
}

void expectNear(const Image& image, Vec2 at, Color4B want, const std::string& who) {
    const auto* p =
        &image.rgba[(static_cast<size_t>(at.y) * image.width + static_cast<size_t>(at.x)) * 4];
    const Color4B got{p[0], p[1], p[2], p[3]};
    const auto text = [](Color4B c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
               std::to_string(c.a);
    };
    EXPECT_TRUE(std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 &&
                std::abs(got.b - want.b) <= 2 && std::abs(got.a - want.a) <= 2)
        << who << ": " << text(got) << " where " << text(want) << " is right";
}

TEST_F(Gles2RendererTest, TheCasesThatDifferMostMatchTheSoftwareRenderer) {
    // A label's picture from the font rasterizer: antialiased, translucent edges.
    platform::SdlFontRasterizer fonts;
    std::optional<Image> label =
        fonts.render({std::string(GLOOMBERRY_ASSET_ROOT) + "/2x/fonts/VogueBold.ttf", 28, "Boo!"});
    ASSERT_TRUE(label && !label->empty());
    // Its calls in the drawing order: the pixels the reordered calls must give.
    const auto inOrder = platform::Gles2Renderer::create(
        {.offscreen = true, .width = kSize, .height = kSize, .reorderBatches = false});
    ASSERT_NE(inOrder, nullptr);

    const std::vector<Case> cases = {
        {"translucent over translucent",
         {solid(8, 8, {255, 0, 0, 128}), solid(8, 8, {0, 0, 255, 128})},
         [](Renderer& r, const auto& t) {
             r.drawQuad({t[0], {}, rect(10, 10, 50, 50), {255, 255, 255, 255}});
             r.drawQuad({t[1], {}, rect(30, 30, 50, 50), {255, 255, 255, 200}});
         },
         // Red at 128/255 over the clear, then blue at 128/255 * 200/255 over that.
         std::pair{Vec2{40, 40}, Color4B{90, 18, 125, 255}}},
        {"opacity 0 draws nothing",
         {quadrants(16, 16)},
         [](Renderer& r, const auto& t) {
             r.drawQuad({t[0], {}, rect(0, 0, kSize, kSize), {255, 255, 255, 0}});
             r.fillRect({0, 0, kSize, kSize}, {255, 255, 255, 0});
         },
         std::pair{Vec2{48, 48}, kClear}},
        {"opacity 255 copies the texels",
         {quadrants(32, 32)},
         [](Renderer& r, const auto& t) {
             r.drawQuad({t[0], {}, rect(20, 20, 32, 32), {255, 255, 255, 255}});
         },
         std::pair{Vec2{25, 25}, Color4B{220, 40, 40, 255}}},
        {"tint and opacity",
         {quadrants(32, 32)},
         [](Renderer& r, const auto& t) {
             r.drawQuad({t[0], {}, rect(20, 20, 32, 32), {128, 255, 255, 160}});
         },
         // Yellow (240, 200, 30) tinted to (120, 200, 30), at 160/255 over the clear.
         std::pair{Vec2{45, 45}, Color4B{90, 148, 49, 255}}},
        {"rotation 45 degrees",
         {quadrants(40, 24)},
         [](Renderer& r, const auto& t) {
             r.drawQuad({t[0], {}, turned(48, 48, 40, 24, 45), {255, 255, 255, 255}});
         },
         std::nullopt},
        {"quarter turn of sides differing by an odd number",
         {quadrants(21, 10)},
         [](Renderer& r, const auto& t) {
             // A rotated sheet frame: the engine gives the corners of its trimmed box exactly.
             r.drawQuad(
                 {t[0], {}, {Vec2{60, 20}, {60, 41}, {50, 41}, {50, 20}}, {255, 255, 255, 255}});
         },
         std::pair{Vec2{50, 20}, Color4B{255, 255, 255, 255}},
         // Compared with the corners the engine gives rather than with the software renderer,
         // whose quarter turn about the centre lands such a picture half a pixel off.
         std::nullopt,
         {Vec2{49, 30}, Vec2{60, 30}, Vec2{55, 19}, Vec2{55, 41}}},
        {"scale 0.5 and 2",
         {quadrants(30, 30)},
         [](Renderer& r, const auto& t) {
             r.drawQuad({t[0], {}, rect(4, 4, 15, 15), {255, 255, 255, 255}});
             r.drawQuad({t[0], {}, rect(30, 30, 60, 60), {255, 255, 255, 255}});
         },
         // The outermost pixel of the frame at 2 x: its centre is nearer the edge than the
         // last texel's, so filtering meets only the edge (clamped) there.
         std::pair{Vec2{89, 89}, Color4B{255, 255, 255, 255}}},
        {"mirrored",
         {quadrants(30, 20)},
         [](Renderer& r, const auto& t) {
             r.drawQuad(
                 {t[0], {}, {Vec2{70, 10}, {40, 10}, {40, 30}, {70, 30}}, {255, 255, 255, 255}});
         },
         std::pair{Vec2{68, 12}, Color4B{220, 40, 40, 255}}},
        {"scissor at the edges",
         {quadrants(16, 16)},
         [](Renderer& r, const auto& t) {
             r.setClip(RectI{-10, -10, 40, 40});
             r.drawQuad({t[0], {}, rect(-8, -8, 60, 60), {255, 255, 255, 255}});
             r.setClip(RectI{kSize - 20, kSize - 20, 40, 40});
             r.fillRect({0, 0, kSize, kSize}, {255, 255, 255, 128});
             r.setClip(RectI{40, 40, 0, 10});  // empty: nothing at all
             r.fillRect({0, 0, kSize, kSize}, {0, 0, 0, 255});
         },
         std::pair{Vec2{35, 35}, kClear}},
        {"a label over a sprite",
         {quadrants(48, 48), *label},
         [](Renderer& r, const auto& t) {
             r.drawQuad({t[0], {}, rect(10, 20, 72, 56), {255, 255, 255, 255}});
             r.drawQuad({t[1], {}, rect(14, 30, 70, 36), {255, 255, 255, 230}});
         },
         std::nullopt},
        {"a fade over a scene",
         {quadrants(24, 24)},
         [](Renderer& r, const auto& t) {
             r.drawQuad({t[0], {}, rect(0, 0, kSize, kSize), {255, 255, 255, 255}});
             r.fillRect({0, 0, kSize, kSize}, {0, 0, 0, 100});
         },
         // Red (220, 40, 40) under black at 100/255.
         std::pair{Vec2{10, 10}, Color4B{134, 24, 24, 255}}},
        {"pictures, fills and clips interleaved, some overlapping",
         {quadrants(12, 12), solid(8, 8, {20, 220, 90, 255}), solid(8, 8, {250, 250, 0, 140})},
         [](Renderer& r, const auto& t) {
             // Rows of a bar and its label, as a list of settings draws them: the bars and the
             // labels each go out in one call.
             for (int row = 0; row < 4; ++row) {
                 const float y = 4 + 20 * static_cast<float>(row);
                 r.drawQuad({t[0], {}, rect(4, y, 30, 12), {255, 255, 255, 255}});
                 r.drawQuad({t[1], {}, rect(40, y, 20, 12), {255, 255, 255, 255}});
                 r.fillRect({64, static_cast<int>(y), 10, 12}, {0, 0, 0, 120});
             }
             // A translucent picture over a bar, then a bar over it again: they keep their
             // order, and so do a clipped fill and what it covers.
             r.drawQuad({t[2], {}, rect(20, 10, 30, 30), {255, 255, 255, 255}});
             r.drawQuad({t[0], {}, rect(30, 30, 12, 12), {255, 255, 255, 255}});
             r.setClip(RectI{50, 50, 30, 30});
             r.fillRect({0, 0, kSize, kSize}, {255, 255, 255, 90});
             r.drawQuad({t[1], {}, rect(60, 60, 30, 30), {255, 255, 255, 255}});
             r.setClip(std::nullopt);
             r.drawQuad({t[0], {}, rect(84, 84, 10, 10), {255, 255, 255, 255}});
         },
         // The translucent yellow over the first row's green label, drawn after it.
         std::pair{Vec2{45, 12}, Color4B{146, 236, 41, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image gl = render(*gles2_, c);
        const Image sw = render(*software_, c);
        // Calls moved past quads they do not overlap: the very pixels of the drawing order.
        EXPECT_TRUE(gl.rgba == render(*inOrder, c).rgba) << "not the pixels of the drawing order";
        const FrameDifference d = compareFrames(gl, sw);
        std::printf("%-50s %s\n", c.name.c_str(), d.describe().c_str());
        if (c.tolerance) {
            EXPECT_TRUE(d.withinTolerance(c.tolerance->first, c.tolerance->second))
                << d.describe() << written(c.name, gl, sw);
        }
        if (c.pixel) {
            expectNear(gl, c.pixel->first, c.pixel->second, "gles2");
            if (c.tolerance) expectNear(sw, c.pixel->first, c.pixel->second, "software");
        }
        for (Vec2 at : c.clear) expectNear(gl, at, kClear, "gles2 outside");
    }
}

TEST_F(Gles2RendererTest, QuadsOfOneTextureAndClipGoOutInOneDrawCall) {
    const TextureId a = gles2_->createTexture(quadrants(8, 8));
    const TextureId b = gles2_->createTexture(quadrants(8, 8));
    auto frame = [&](const std::function<void()>& draw) {
        gles2_->beginFrame(kClear);
        draw();
        gles2_->setClip(std::nullopt);
        gles2_->endFrame();
        return gles2_->lastFrameDrawCalls();
    };
    EXPECT_EQ(frame([&] {
                  for (int i = 0; i < 500; ++i)
                      gles2_->drawQuad({a, {}, rect(i % 80, i % 70, 8, 8), {255, 255, 255, 255}});
              }),
              1);
    EXPECT_EQ(frame([&] {
                  for (int i = 0; i < 6; ++i)
                      gles2_->drawQuad({i % 2 ? a : b, {}, rect(i, i, 8, 8), {255, 255, 255, 255}});
              }),
              6);
    // Interleaved but apart (a list's bars and labels): a call of each picture.
    EXPECT_EQ(
        frame([&] {
            for (int i = 0; i < 6; ++i)
                gles2_->drawQuad({i % 2 ? a : b, {}, rect(10 * i, 0, 8, 8), {255, 255, 255, 255}});
        }),
        2);
    // A clip starts a batch; clearing it starts another; fills share one white texture.
    EXPECT_EQ(frame([&] {
                  gles2_->drawQuad({a, {}, rect(0, 0, 8, 8), {255, 255, 255, 255}});
                  gles2_->setClip(RectI{0, 0, 20, 20});
                  gles2_->drawQuad({a, {}, rect(4, 4, 8, 8), {255, 255, 255, 255}});
                  gles2_->setClip(std::nullopt);
                  gles2_->fillRect({0, 0, 10, 10}, {0, 0, 0, 100});
                  gles2_->fillRect({20, 20, 10, 10}, {0, 0, 0, 100});
              }),
              3);
    EXPECT_EQ(gles2_->lastFrameQuads(), 4);
}

TEST_F(Gles2RendererTest, ALostContextIsMadeAgainAndTexturesComeBackFromTheirSources) {
    int decodes = 0;
    engine::Texture fromFile("pictures/a.png", quadrants(16, 16));
    fromFile.setSource([&]() -> std::optional<Image> {
        ++decodes;
        return quadrants(16, 16);
    });
    engine::Texture withoutSource("made", solid(16, 16, {10, 200, 10, 255}));
    auto draw = [&] {
        gles2_->beginFrame(kClear);
        gles2_->drawQuad({fromFile.idFor(*gles2_), {}, rect(0, 0, 32, 32), {255, 255, 255, 255}});
        gles2_->drawQuad(
            {withoutSource.idFor(*gles2_), {}, rect(40, 40, 16, 16), {255, 255, 255, 255}});
        gles2_->endFrame();
        return gles2_->readPixels();
    };
    const Image before = draw();
    EXPECT_EQ(decodes, 0);
    EXPECT_EQ(gles2_->textureCount(), 2u);

    gles2_->contextLost();
    EXPECT_FALSE(gles2_->hasContext());
    EXPECT_EQ(gles2_->createTexture(quadrants(4, 4)), 0u) << "no texture without a context";
    ASSERT_TRUE(context_->recreate());
    ASSERT_TRUE(gles2_->contextRestored());
    engine::Texture::forgetUploadsTo(*gles2_);

    const Image after = draw();
    EXPECT_EQ(decodes, 1) << "the picture with a source is decoded again, once";
    EXPECT_EQ(gles2_->textureCount(), 2u) << "the one without kept its pixels";
    EXPECT_TRUE(compareFrames(before, after).withinTolerance());
    EXPECT_EQ(before.rgba, after.rgba);
    draw();
    EXPECT_EQ(decodes, 1);
}

TEST_F(Gles2RendererTest, RefusesWhatItCannotMake) {
    EXPECT_EQ(gles2_->createTexture(Image{}), 0u);
    Image huge;
    huge.width = 1 << 16;
    huge.height = 1;
    huge.rgba.resize(static_cast<size_t>(huge.width) * 4);
    EXPECT_EQ(gles2_->createTexture(huge), 0u);
    // Unknown and destroyed ids draw nothing.
    const TextureId id = gles2_->createTexture(quadrants(8, 8));
    gles2_->destroyTexture(id);
    gles2_->beginFrame(kClear);
    gles2_->drawQuad({id, {}, rect(0, 0, kSize, kSize), {255, 255, 255, 255}});
    gles2_->drawQuad({999, {}, rect(0, 0, kSize, kSize), {255, 255, 255, 255}});
    gles2_->endFrame();
    const Image frame = gles2_->readPixels();
    EXPECT_EQ(frame.pixel(0, 0)[0], kClear.r);
    EXPECT_EQ(gles2_->lastFrameDrawCalls(), 0);
    EXPECT_EQ(platform::Gles2Renderer::create({.offscreen = true, .width = 0, .height = 10}),
              nullptr);
}

// As the Android library draws: into the framebuffer of the context the caller made current
// (a pbuffer here, the activity's GL view there), and again in a new one.
TEST(Gles2CallerContextTest, DrawsIntoTheCurrentFramebufferAndFollowsANewContext) {
    auto first = platform::EglHeadlessContext::create({}, 64, 48);
    ASSERT_NE(first, nullptr);
    auto gles2 = platform::Gles2Renderer::create({.width = 64, .height = 48});
    ASSERT_NE(gles2, nullptr);
    auto drawAndRead = [&](int w, int h) {
        engine::Texture picture("pictures/q.png", quadrants(16, 16));
        gles2->beginFrame({0, 0, 0, 255});
        gles2->drawQuad({picture.idFor(*gles2), {}, rect(0, 0, 32, 32), {255, 255, 255, 255}});
        gles2->endFrame();
        Image read(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, read.rgba.data());
        return read;
    };
    // The window's first row is at the bottom: the picture's top-left corner is white, its
    // first quadrant red below it.
    Image read = drawAndRead(64, 48);
    EXPECT_EQ(read.pixel(0, 47)[0], 255);
    EXPECT_EQ(read.pixel(4, 43)[0], 220);
    EXPECT_EQ(read.pixel(40, 10)[0], 0);
    EXPECT_TRUE(gles2->objectsAreCurrent());

    first.reset();
    auto second = platform::EglHeadlessContext::create({}, 80, 60);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(gles2->objectsAreCurrent());
    gles2->contextLost();
    ASSERT_TRUE(gles2->contextRestored());
    ASSERT_TRUE(gles2->resize(80, 60));
    read = drawAndRead(80, 60);
    EXPECT_EQ(read.pixel(0, 59)[0], 255);
    EXPECT_EQ(read.pixel(4, 55)[0], 220);
}

}  // namespace
}  // namespace gloomberry::testing

#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using enginetest::EngineTest;

// A GL-like renderer: its textures can be lost; keeps what each upload got.
class LosingRenderer : public enginetest::NullRenderer {
public:
    LosingRenderer() : NullRenderer(64, 64) {}
    bool texturesCanBeLost() const override { return true; }
    engine::TextureId createTexture(const engine::Image& image) override {
        uploads.push_back(image.rgba);
        return static_cast<engine::TextureId>(uploads.size());
    }
    void destroyTexture(engine::TextureId) override { ++destroyed; }

    std::vector<engine::PixelBytes> uploads;
    int destroyed = 0;
};

class LostTexturesTest : public EngineTest {
protected:
    void configure(engine::Platform& platform) override { platform.renderer = &renderer_; }
    LosingRenderer renderer_;
};

// What a scene loaded is read back from the cache by name (the benchmarks
// decode the same files again); missing files are not held.
TEST_F(EngineTest, TextureCacheNamesWhatItHoldsSortedAndForgetsOnClear) {
    writePicture("b/two.png", 4, 2);
    writePicture("a/one.png", 2, 2);
    engine::TextureCache& cache = director().textureCache();
    ASSERT_TRUE(cache.get("b/two.png"));
    ASSERT_TRUE(cache.get("a/one.png"));
    EXPECT_FALSE(cache.get("a/missing.png"));
    ASSERT_TRUE(cache.get("b/two.png"));
    EXPECT_EQ(cache.names(), (std::vector<std::string>{"a/one.png", "b/two.png"}));
    EXPECT_EQ(cache.byteSize(), static_cast<size_t>((4 * 2 + 2 * 2) * 4));
    cache.clear();
    EXPECT_TRUE(cache.names().empty());
}

// Past the budget, pictures nobody else holds go, least recently asked for
// first; pictures in use stay whatever the budget; one asked for again after
// it went is read anew.
TEST_F(EngineTest, TextureCacheBudgetReleasesIdlePicturesLeastRecentFirst) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) writePicture(name, 16, 16);
    constexpr size_t kOne = 16 * 16 * 4;
    engine::TextureCache& cache = director().textureCache();
    cache.setByteBudget(3 * kOne);
    engine::TexturePtr inUse = cache.get("a.png");
    cache.get("b.png");
    cache.get("c.png");
    cache.get("b.png");  // b is now more recent than c
    EXPECT_EQ(cache.evictions(), 0u);

    cache.get("d.png");
    EXPECT_EQ(cache.names(), (std::vector<std::string>{"a.png", "b.png", "d.png"}))
        << "c was the least recent idle picture";
    cache.setByteBudget(0);
    EXPECT_EQ(cache.names(), std::vector<std::string>{"a.png"}) << "a is in use";
    EXPECT_EQ(cache.evictions(), 3u);

    const std::uint64_t before = inUse->serial();
    inUse.reset();
    EXPECT_EQ(cache.trim(), 1u);
    EXPECT_EQ(cache.fileLoads(), 4u) << "pictures asked for again while held are not read again";
    const engine::TexturePtr again = cache.get("a.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width(), 16);
    EXPECT_NE(again->serial(), before) << "read anew";
    EXPECT_EQ(cache.fileLoads(), 5u);

    cache.setByteBudget(SIZE_MAX);
    for (const char* name : {"b.png", "c.png", "d.png"}) cache.get(name);
    EXPECT_EQ(cache.count(), 4u);
}

// After a lost context every texture is made again with the same pixels: a
// picture from its file (its pixels were let go after the upload), text from
// the pixels kept for it, since it has no file.
TEST_F(LostTexturesTest, TexturesAreMadeAgainFromTheirFilesOrTheirKeptPixels) {
    writePicture("bg.png", 6, 4);
    engine::TexturePtr picture = director().textureCache().get("bg.png");
    engine::TexturePtr text = enginetest::solidTexture("label:font", 3, 2, {10, 20, 30, 255});
    for (const engine::TexturePtr& t : {picture, text})
        layer()->add(engine::Sprite::create())->setTexture(t);
    director().drawFrame();
    ASSERT_EQ(renderer_.uploads.size(), 2u);
    EXPECT_FALSE(picture->hasPixelsInMemory());
    EXPECT_TRUE(text->hasPixelsInMemory());

    director().texturesLost();
    EXPECT_TRUE(director().needsRedraw());
    director().drawFrame();
    ASSERT_EQ(renderer_.uploads.size(), 4u);
    EXPECT_EQ(renderer_.destroyed, 0) << "the lost handles are not freed";
    // Sprites draw in the order they were added, on both frames.
    EXPECT_EQ(renderer_.uploads[2], renderer_.uploads[0]);
    EXPECT_EQ(renderer_.uploads[3], renderer_.uploads[1]);
    EXPECT_FALSE(picture->hasPixelsInMemory());
    director().drawFrame();
    EXPECT_EQ(renderer_.uploads.size(), 4u);
}

}  // namespace

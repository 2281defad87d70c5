#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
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
    EXPECT_EQ(cache.byteBudget(), engine::TextureCache::kDefaultByteBudget)
        << "a host that sets no budget";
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

// The budget a host hands in (a phone's smaller one) is the one the
// director's cache keeps idle pictures to.
class HostBudgetTest : public EngineTest {
protected:
    static constexpr size_t kOne = 16 * 16 * 4;
    void configure(engine::Platform& platform) override { platform.pictureBudget = 2 * kOne; }
};

TEST_F(HostBudgetTest, ThePlatformsBudgetIsTheCachesOwn) {
    for (const char* name : {"a.png", "b.png", "c.png"}) writePicture(name, 16, 16);
    engine::TextureCache& cache = director().textureCache();
    EXPECT_EQ(cache.byteBudget(), 2 * kOne);
    for (const char* name : {"a.png", "b.png", "c.png"}) cache.get(name);
    EXPECT_EQ(cache.names(), (std::vector<std::string>{"b.png", "c.png"}));
}

// Pictures in use count against the ceiling too: one that would pass it is
// refused with one line naming it and its size (once, however often it is
// asked for), idle pictures go first to make room, and once some in use are
// let go the refused one loads.
TEST_F(EngineTest, TextureCacheCeilingRefusesAPictureThatWouldPassItWithOneLine) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) writePicture(name, 16, 16);
    constexpr size_t kOne = 16 * 16 * 4;
    engine::TextureCache& cache = director().textureCache();
    EXPECT_EQ(cache.byteCeiling(), 2 * engine::TextureCache::kDefaultByteBudget);
    cache.setByteCeiling(2 * kOne);
    enginetest::LogRecorder log;
    engine::TexturePtr a = cache.get("a.png");
    cache.get("b.png");  // idle: it goes to make room for c
    engine::TexturePtr c = cache.get("c.png");
    ASSERT_TRUE(a && c);
    EXPECT_EQ(cache.names(), (std::vector<std::string>{"a.png", "c.png"}));
    EXPECT_TRUE(log.lines().empty());

    EXPECT_FALSE(cache.get("d.png"));
    EXPECT_FALSE(cache.get("d.png"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "TextureCache: picture \"d.png\" (16 x 16, 0.0 MiB decoded) refused: the pictures in "
              "use hold 0.0 MiB of the ceiling of 0.0 MiB");
    EXPECT_EQ(cache.refusals(), 2u);
    EXPECT_LE(cache.byteSize(), 2 * kOne);

    a.reset();
    EXPECT_TRUE(cache.get("d.png")) << "room once a is no longer in use";
    EXPECT_EQ(cache.names(), (std::vector<std::string>{"c.png", "d.png"}));
    EXPECT_EQ(log.lines().size(), 1u);
}

// A button whose picture cannot be shown keeps the size its file declares, so
// a child can still press it (with every picture broken the game must still
// leave the main menu).
TEST_F(EngineTest, AButtonWhosePictureDoesNotDecodeKeepsItsTouchArea) {
    // A PNG signature and header claiming 120 x 60 pixels, then nothing decodable.
    std::string broken("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x78\0\0\0\x3c\x08\x06\0\0\0", 29);
    broken += std::string(40, '\x5a');
    assets_.write("broken.png", broken);
    enginetest::LogRecorder log;
    int taps = 0;
    auto item =
        engine::MenuItemImage::create("broken.png", "broken.png", [&](engine::Node*) { ++taps; });
    item->setPosition(200, 150);
    engine::MenuItemImage* button = item.get();
    layer()->addChild(engine::Menu::create({item}));
    EXPECT_EQ(button->currentTexture(), nullptr);
    EXPECT_EQ(button->getContentSize(), engine::Size(120, 60));
    EXPECT_EQ(log.count("does not decode"), 1);
    tapAt({250, 170});  // inside the 120 x 60 box, away from its centre
    tapAt({270, 150});  // outside it
    EXPECT_EQ(taps, 1);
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

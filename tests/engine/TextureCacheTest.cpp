#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

namespace {

using enginetest::EngineTest;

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
    const engine::TexturePtr again = cache.get("a.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width(), 16);
    EXPECT_NE(again->serial(), before) << "read anew";

    cache.setByteBudget(SIZE_MAX);
    for (const char* name : {"b.png", "c.png", "d.png"}) cache.get(name);
    EXPECT_EQ(cache.count(), 4u);
}

}  // namespace

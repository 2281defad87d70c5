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

}  // namespace

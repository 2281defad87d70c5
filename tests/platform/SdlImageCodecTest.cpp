#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/SdlImageCodec.h"

namespace {

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every channel varies independently, alpha included, with colour kept under
// fully transparent pixels, so a premultiplying or channel-swapping codec shows.
engine::Image sample(int width = 5, int height = 3) {
    engine::Image image(width, height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(40 * x + 3);
            p[1] = static_cast<std::uint8_t>(70 * y + 5);
            p[2] = static_cast<std::uint8_t>(250 - 30 * x);
            p[3] = static_cast<std::uint8_t>((x + 5 * y) * 17);
        }
    }
    return image;
}

class SdlImageCodecTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return ::testing::TempDir() + name; }
    std::vector<std::string> log_;
    platform::SdlImageCodec codec_{[this](const std::string& line) { log_.push_back(line); }};
};

TEST_F(SdlImageCodecTest, PngRoundTripKeepsEveryPixel) {
    const engine::Image original = sample();
    ASSERT_TRUE(codec_.writePng(original, path("roundtrip.png")));
    const std::vector<std::uint8_t> bytes = readFile(path("roundtrip.png"));
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");

    const std::optional<engine::Image> decoded = codec_.decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, original.width);
    EXPECT_EQ(decoded->height, original.height);
    EXPECT_EQ(decoded->rgba, original.rgba);
    EXPECT_TRUE(log_.empty());
}

TEST_F(SdlImageCodecTest, GarbageAndTruncatedBytesGiveNothing) {
    // Big enough that the cuts below fall inside the compressed pixel data.
    ASSERT_TRUE(codec_.writePng(sample(64, 64), path("whole.png")));
    const std::vector<std::uint8_t> png = readFile(path("whole.png"));
    std::vector<std::uint8_t> noise(512);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 131 + 7);
    std::vector<std::uint8_t> corrupt = png;
    for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5a;

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"noise", noise},
        {"signature only", {png.begin(), png.begin() + 8}},
        {"header only", {png.begin(), png.begin() + 33}},
        {"half", {png.begin(), png.begin() + png.size() / 2}},
        {"cut in the last pixel rows", {png.begin(), png.end() - 40}},
        {"corrupt data", corrupt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(codec_.decode(c.bytes));
    }
}

TEST_F(SdlImageCodecTest, UnwritableOrEmptyImagesAreRefusedWithALogLine) {
    EXPECT_FALSE(codec_.writePng(sample(), "/nonexistent-dir/shot.png"));
    EXPECT_FALSE(codec_.writePng(engine::Image(), path("empty.png")));
    EXPECT_EQ(log_.size(), 2u);
}

}  // namespace

/*
 * Renders short strings with an installed system font and inspects the pixels: white colour with
 * coverage in alpha, image sizes for broken and wrapped text, and where the ink falls inside a
 * box. Heights are compared with a line measured by the same rasterizer, and ink positions get
 * some slack, so the tests do not depend on exact glyph shapes. Failed fonts are checked through
 * the missing result and the number of log lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlFontRasterizer.h"

namespace {

using engine::TextHAlign;
using engine::TextRequest;
using engine::TextVAlign;

const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The bounding box of the pixels with any coverage.
struct Ink {
    // Starts inside out, so the first inked pixel sets all four bounds; maxX stays -1 when there
    // is none.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

// The bounds are inclusive: ink in columns 3 to 7 gives maxX - minX = 4, one less than its width.
Ink inkOf(const engine::Image& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.pixel(x, y)[3] == 0) continue;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

class SdlFontRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so without the font no test here
        // passes or fails.
        if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }

    engine::Image render(const TextRequest& request) {
        std::optional<engine::Image> image = fonts_.render(request);
        // Not an ASSERT, because those return void and this function has a result; after a failure
        // the caller goes on with an empty image.
        EXPECT_TRUE(image);
        return image.value_or(engine::Image());
    }

    int lineHeight() { return render({.fontPath = kFont, .fontSize = 24, .text = "Hg"}).height; }

    std::vector<std::string> log_;
    // Declared after log_, which its callback writes to, so the log is still there while the
    // rasterizer is destroyed.
    platform::SdlFontRasterizer fonts_{[this](const std::string& line) { log_.push_back(line); }};
};

TEST_F(SdlFontRasterizerTest, GlyphsAreWhiteWithCoverageInAlpha) {
    const engine::Image image = render({.fontPath = kFont, .fontSize = 24, .text = "Hello"});
    ASSERT_FALSE(image.empty());
    bool solid = false;
    bool partial = false;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            // The AND of the three is 255 only if each one is. Pixels with zero alpha are held to
            // it as well, so blending at glyph edges cannot pull in a dark colour.
            ASSERT_EQ(p[0] & p[1] & p[2], 255) << x << "," << y;
            solid |= p[3] == 255;
            partial |= p[3] > 0 && p[3] < 255;
        }
    }
    EXPECT_TRUE(solid);
    EXPECT_TRUE(partial);  // antialiased edges
    const Ink ink = inkOf(image);
    EXPECT_LE(ink.maxX - ink.minX, image.width);
    EXPECT_GT(ink.maxX - ink.minX, image.width / 2);
}

TEST_F(SdlFontRasterizerTest, NewlinesAndWrappingMakeLines) {
    const int line = lineHeight();
    // Stops here on a failed render, whose height of 0 would make the modulo below divide by zero.
    ASSERT_GT(line, 20);
    // Exactly three times one line, so no extra spacing is added between lines.
    EXPECT_EQ(render({.fontPath = kFont, .fontSize = 24, .text = "one\ntwo\nthree"}).height,
              3 * line);

    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    const engine::Image unwrapped = render({.fontPath = kFont, .fontSize = 24, .text = sentence});
    EXPECT_EQ(unwrapped.height, line);
    const engine::Image wrapped =
        render({.fontPath = kFont, .fontSize = 24, .text = sentence, .boxWidth = 120});
    EXPECT_EQ(wrapped.width, 120);
    // A fixed minimum shows that wrapping took place, and the remainder of 0 that only whole lines
    // were added.
    EXPECT_GE(wrapped.height, 4 * line);
    EXPECT_EQ(wrapped.height % line, 0);
    // Wrapping only breaks at spaces: the same text never needs more lines
    // than it has words.
    EXPECT_LE(wrapped.height, 9 * line);

    // A word wider than the box is not split.
    const engine::Image longWord =
        render({.fontPath = kFont, .fontSize = 24, .text = "Supercalifragilistic", .boxWidth = 30});
    EXPECT_EQ(longWord.height, line);
    // The image keeps the width of the box even though the word needs more.
    EXPECT_EQ(longWord.width, 30);
}

TEST_F(SdlFontRasterizerTest, AlignmentMovesTheInk) {
    const auto inkFor = [&](TextHAlign h, TextVAlign v) {
        const engine::Image image = render({.fontPath = kFont,
                                            .fontSize = 24,
                                            .text = "Hi",
                                            .boxWidth = 200,
                                            .boxHeight = 150,
                                            .hAlign = h,
                                            .vAlign = v});
        EXPECT_EQ(image.width, 200);
        EXPECT_EQ(image.height, 150);
        return inkOf(image);
    };
    const Ink topLeft = inkFor(TextHAlign::Left, TextVAlign::Top);
    const Ink centre = inkFor(TextHAlign::Center, TextVAlign::Center);
    const Ink bottomRight = inkFor(TextHAlign::Right, TextVAlign::Bottom);
    // An empty Ink holds 1 << 30 and -1, which would make the comparisons below meaningless.
    ASSERT_FALSE(topLeft.empty() || centre.empty() || bottomRight.empty());

    EXPECT_LT(topLeft.minX, 6);
    // The last column is 199, so this allows about the same 6 pixels at the right edge as the
    // check above does at the left.
    EXPECT_GT(bottomRight.maxX, 193);
    EXPECT_NEAR((centre.minX + centre.maxX) / 2.0, 100, 4);
    EXPECT_LT(topLeft.maxY, 30);
    // The mirror of the check above: 150 - 30 = 120, so the line sits against the bottom of the
    // box.
    EXPECT_GT(bottomRight.minY, 120);
    EXPECT_NEAR((centre.minY + centre.maxY) / 2.0, 75, 8);
    // Same glyphs, only moved.
    EXPECT_EQ(topLeft.maxX - topLeft.minX, bottomRight.maxX - bottomRight.minX);
}

TEST_F(SdlFontRasterizerTest, EmptyTextIsOneBlankLine) {
    const int line = lineHeight();
    const engine::Image bare = render({.fontPath = kFont, .fontSize = 24, .text = ""});
    // A picture of no width but one line's height is a valid result here, unlike the missing
    // result of a failed font.
    EXPECT_EQ(bare.width, 0);
    EXPECT_EQ(bare.height, line);
    const engine::Image boxed =
        render({.fontPath = kFont, .fontSize = 24, .text = "", .boxWidth = 50, .boxHeight = 70});
    EXPECT_EQ(boxed.width, 50);
    EXPECT_EQ(boxed.height, 70);
    EXPECT_TRUE(inkOf(boxed).empty());
}

TEST_F(SdlFontRasterizerTest, MissingFontGivesNothingAndOneLogLine) {
    const TextRequest request{.fontPath = "/nonexistent/Font.ttf", .fontSize = 24, .text = "Hi"};
    EXPECT_FALSE(fonts_.render(request));
    EXPECT_FALSE(fonts_.render(request));
    // The second request for the same path fails silently.
    EXPECT_EQ(log_.size(), 1u);
    const std::string garbage = ::testing::TempDir() + "not-a-font.ttf";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // font is opened.
    std::ofstream(garbage) << "this is not a TrueType font";
    TextRequest notAFont = request;
    notAFont.fontPath = garbage;
    EXPECT_FALSE(fonts_.render(notAFont));
    // A different path gets a line of its own, so failures are remembered by font and not once for
    // all.
    EXPECT_EQ(log_.size(), 2u);
}

}  // namespace

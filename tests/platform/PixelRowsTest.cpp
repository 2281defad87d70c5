// The SDL backends' own pixel loops stand in for SDL_ConvertPixels: every byte
// must come out as SDL's conversion writes it, on rows with padding and widths
// that do not fill a vector.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/PixelRows.h"

namespace {

// The same seed gives the same bytes on each run, so a failing shape fails again with the same
// data.
std::vector<std::uint8_t> noise(std::size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> out(bytes);
    for (std::uint8_t& b : out) b = static_cast<std::uint8_t>(random());
    return out;
}

struct Shape {
    int width, height, padding;  // padding: bytes past each row of the wider layout
};
// Of these widths only 64 is a multiple of four; 1, 7, 33 and 131 leave pixels over for a loop's
// tail. With {7, 3, 4} an ARGB row is 28 bytes of pixels and 4 of padding, a pitch of 32.
constexpr Shape kShapes[] = {{1, 1, 0}, {7, 3, 4}, {33, 5, 0}, {64, 2, 12}, {131, 9, 1}};

TEST(PixelRows, RgbaToArgbWritesWhatSdlWritesAndTellsOpaquePictures) {
    for (const Shape& s : kShapes) {
        for (const bool opaque : {false, true}) {
            std::vector<std::uint8_t> rgba = noise(static_cast<std::size_t>(s.width) * s.height * 4,
                                                   static_cast<unsigned>(s.width));
            // Without this step the picture must hold at least one alpha below 255. At 1x1 that
            // rests on a single noise byte, so a changed seed can turn the expected answer round.
            if (opaque)
                for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
            const int pitch = s.width * 4 + s.padding;
            // Both outputs start from the same filler, so the comparison covers the padding too: a
            // loop that writes past the row's width shows up.
            std::vector<std::uint8_t> ours(static_cast<std::size_t>(pitch) * s.height, 0xab);
            std::vector<std::uint8_t> sdl = ours;
            const bool said =
                platform::PixelRows::rgbaToArgb(rgba.data(), s.width, s.height, ours.data(), pitch);
            ASSERT_EQ(SDL_ConvertPixels(s.width, s.height, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                        s.width * 4, SDL_PIXELFORMAT_ARGB8888, sdl.data(), pitch),
                      0);
            EXPECT_EQ(ours, sdl) << s.width << "x" << s.height << " padding " << s.padding;
            EXPECT_EQ(said, opaque) << s.width << "x" << s.height;
        }
    }
    // One see-through pixel, the last, makes a picture not opaque.
    std::vector<std::uint8_t> rgba(5 * 4, 255);
    // Byte 19 is the alpha of the fifth pixel, which a loop taking four pixels at a time leaves to
    // its tail.
    rgba.back() = 254;
    std::vector<std::uint8_t> out(rgba.size());
    EXPECT_FALSE(platform::PixelRows::rgbaToArgb(rgba.data(), 5, 1, out.data(), 5 * 4));
}

TEST(PixelRows, RgbToRgbaWritesWhatSdlWrites) {
    for (const Shape& s : kShapes) {
        // Here the padding lies on the source rows: 7 pixels take 21 bytes and the next row starts
        // at 25. It holds noise as well, so reading on without skipping it shifts the colours.
        const int pitch = s.width * 3 + s.padding;
        const std::vector<std::uint8_t> rgb =
            noise(static_cast<std::size_t>(pitch) * s.height, static_cast<unsigned>(s.height));
        // Starts at zero, so the alpha bytes match only if the loop writes them itself: RGB24 has
        // none to copy.
        std::vector<std::uint8_t> ours(static_cast<std::size_t>(s.width) * s.height * 4);
        std::vector<std::uint8_t> sdl(ours.size());
        platform::PixelRows::rgbToRgba(rgb.data(), pitch, s.width, s.height, ours.data());
        ASSERT_EQ(SDL_ConvertPixels(s.width, s.height, SDL_PIXELFORMAT_RGB24, rgb.data(), pitch,
                                    SDL_PIXELFORMAT_RGBA32, sdl.data(), s.width * 4),
                  0);
        EXPECT_EQ(ours, sdl) << s.width << "x" << s.height << " padding " << s.padding;
    }
}

}  // namespace

#include "platform/sdl/PixelRows.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace platform::PixelRows {
namespace {

// R, G, B, A bytes read as one word: the ARGB word has R and B swapped.
std::uint32_t argbOf(std::uint32_t bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        // Memory R,G,B,A reads as A<<24 | B<<16 | G<<8 | R.
        return (bytes & 0xff00ff00u) | (bytes >> 16 & 0xffu) | (bytes & 0xffu) << 16;
    } else {
        // Reads as R<<24 | G<<16 | B<<8 | A.
        return bytes >> 8 | bytes << 24;
    }
}

std::uint32_t alphaOf(std::uint32_t bytes) {
    return std::endian::native == std::endian::little ? bytes >> 24 : bytes & 0xffu;
}

}  // namespace

bool rgbaToArgb(const std::uint8_t* rgba, int width, int height, void* argb, int pitch) {
    std::uint32_t alphas = 0xff;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = rgba + static_cast<std::size_t>(y) * width * 4;
        auto* out = static_cast<std::uint8_t*>(argb) + static_cast<std::size_t>(y) * pitch;
        // Whole words through memcpy (no alignment assumed): the compiler makes
        // the loop a few vector operations for several pixels at once.
        for (int x = 0; x < width; ++x) {
            std::uint32_t bytes;
            std::memcpy(&bytes, in + 4 * x, 4);
            const std::uint32_t word = argbOf(bytes);
            std::memcpy(out + 4 * x, &word, 4);
            alphas &= alphaOf(bytes);
        }
    }
    return alphas == 0xff;
}

void rgbToRgba(const void* rgb, int pitch, int width, int height, std::uint8_t* rgba) {
    constexpr std::uint32_t kOpaque = 0xff000000u;  // alpha's byte, the fourth in memory
    for (int y = 0; y < height; ++y) {
        const auto* in =
            static_cast<const std::uint8_t*>(rgb) + static_cast<std::size_t>(y) * pitch;
        std::uint8_t* out = rgba + static_cast<std::size_t>(y) * width * 4;
        int x = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Four pixels at a time: three words in (R0G0B0R1 G1B1R2G2 B2R3G3B3), four out.
            for (; x + 4 <= width; x += 4, in += 12, out += 16) {
                std::uint32_t w[3];
                std::memcpy(w, in, 12);
                const std::uint32_t px[4] = {w[0] | kOpaque, (w[0] >> 24 | w[1] << 8) | kOpaque,
                                             (w[1] >> 16 | w[2] << 16) | kOpaque,
                                             w[2] >> 8 | kOpaque};
                std::memcpy(out, px, 16);
            }
        }
        for (; x < width; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 0xff;
        }
    }
}

}  // namespace platform::PixelRows

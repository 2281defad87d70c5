/*
 * Reads a PNG's width and height from raw bytes without decoding pixels. pngDimensions walks the
 * chain of chunks and answers only on reaching IEND, while pngClaimedSize looks at the first 24
 * bytes alone. Both refuse a zero side.
 */
#include "engine/PngHeader.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t kMaxSide = 32768;

std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

}  // namespace

std::optional<PngDimensions> pngDimensions(const std::vector<std::uint8_t>& bytes) {
    const size_t size = bytes.size();
    // The smallest whole file has 45 bytes: the signature, an IHDR of 12 + 13 and an empty IEND of
    // 12.
    if (size < 8 + 25 + 12 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;
    const std::uint8_t* p = bytes.data();
    size_t at = 8;
    bool first = true;
    PngDimensions dims;
    while (at + 12 <= size) {
        const std::uint32_t length = bigEndian(p + at);
        const std::uint8_t* type = p + at + 4;
        // The loop condition keeps this subtraction from wrapping below zero; adding length to at
        // instead could overflow a 32-bit size_t.
        if (length > size - at - 12) return std::nullopt;  // runs past the end of the file
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return std::nullopt;
            const std::uint32_t w = bigEndian(p + at + 8);
            const std::uint32_t h = bigEndian(p + at + 12);
            if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
            dims = {static_cast<int>(w), static_cast<int>(h)};
            first = false;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            return dims;
        }
        // The 12 bytes are length, type and CRC, the last not checked here. An IHDR at 8 leads to
        // 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return std::nullopt;  // no IEND: cut short
}

std::optional<PngDimensions> pngClaimedSize(const std::uint8_t* bytes, std::size_t size) {
    if (size < 8 + 8 + 8 || std::memcmp(bytes, kSignature, 8) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const std::uint32_t w = bigEndian(bytes + 16), h = bigEndian(bytes + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return PngDimensions{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace engine

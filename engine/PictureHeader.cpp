#include "engine/PictureHeader.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t kMaxSide = 32768;

// WebP: "RIFF", the size of what follows, "WEBP", then chunks of a four-letter
// type, a little-endian payload length and the payload, padded to an even length.
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
constexpr std::uint8_t kVp8xAnimation = 0x02;

std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

std::uint32_t littleEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

bool isType(const std::uint8_t* type, const char (&name)[5]) {
    return std::memcmp(type, name, 4) == 0;
}

bool sidesAllowed(std::uint32_t w, std::uint32_t h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

bool isPng(const std::uint8_t* bytes, std::size_t size) {
    return size >= 8 && std::memcmp(bytes, kPngSignature, 8) == 0;
}

bool isWebP(const std::uint8_t* bytes, std::size_t size) {
    return size >= kRiffHeader && std::memcmp(bytes, "RIFF", 4) == 0 &&
           std::memcmp(bytes + 8, "WEBP", 4) == 0;
}

// The size the start of an image chunk's payload gives: a lossless (VP8L) or
// a lossy key frame (VP8); std::nullopt for another chunk or a payload that
// does not start as one of them. Sides up to 16384, as both store them.
std::optional<PictureSize> imageChunkSize(const std::uint8_t* type, const std::uint8_t* payload,
                                          std::size_t length) {
    std::uint32_t w = 0, h = 0;
    if (isType(type, "VP8L")) {
        // A signature byte, then 14 bits of width - 1, 14 of height - 1, an
        // alpha hint and a 3-bit version that is 0.
        if (length < 5 || payload[0] != 0x2f) return std::nullopt;
        const std::uint32_t bits = littleEndian(payload + 1, 4);
        if ((bits >> 29) != 0) return std::nullopt;
        w = (bits & 0x3fff) + 1;
        h = ((bits >> 14) & 0x3fff) + 1;
    } else if (isType(type, "VP8 ")) {
        // A 3-byte frame tag (bit 0 clear on a key frame), the start code, then
        // 14 bits of width and 14 of height, each with 2 bits of scaling above.
        if (length < 10 || (payload[0] & 1) != 0 || payload[3] != 0x9d || payload[4] != 0x01 ||
            payload[5] != 0x2a)
            return std::nullopt;
        w = littleEndian(payload + 6, 2) & 0x3fff;
        h = littleEndian(payload + 8, 2) & 0x3fff;
        if (w == 0 || h == 0) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

// The extended header's canvas: a flags byte, three reserved, then 24 bits
// each of width - 1 and height - 1.
PictureSize canvasSize(const std::uint8_t* payload) {
    return {static_cast<int>(littleEndian(payload + 4, 3) + 1),
            static_cast<int>(littleEndian(payload + 7, 3) + 1)};
}

std::optional<PictureSize> wholePng(const std::vector<std::uint8_t>& bytes) {
    const size_t size = bytes.size();
    if (size < 8 + 25 + 12) return std::nullopt;
    const std::uint8_t* p = bytes.data();
    size_t at = 8;
    bool first = true;
    PictureSize dims;
    while (at + 12 <= size) {
        const std::uint32_t length = bigEndian(p + at);
        const std::uint8_t* type = p + at + 4;
        if (length > size - at - 12) return std::nullopt;  // runs past the end of the file
        if (first) {
            if (!isType(type, "IHDR") || length != 13) return std::nullopt;
            const std::uint32_t w = bigEndian(p + at + 8);
            const std::uint32_t h = bigEndian(p + at + 12);
            if (!sidesAllowed(w, h)) return std::nullopt;
            dims = {static_cast<int>(w), static_cast<int>(h)};
            first = false;
        } else if (isType(type, "IEND")) {
            return dims;
        }
        at += 12 + length;
    }
    return std::nullopt;  // no IEND: cut short
}

std::optional<PictureSize> wholeWebP(const std::vector<std::uint8_t>& bytes) {
    const std::uint8_t* p = bytes.data();
    const std::uint32_t riffSize = littleEndian(p + 4, 4);
    // Bytes after the RIFF's end are ignored, as a decoder does; a RIFF longer
    // than the file is cut short.
    if (riffSize < 4 || riffSize > bytes.size() - 8) return std::nullopt;
    const size_t end = 8 + size_t{riffSize};
    std::optional<PictureSize> canvas;  // from VP8X, when the file starts with one
    bool first = true;
    for (size_t at = kRiffHeader; at + kChunkHeader <= end;) {
        const std::uint8_t* type = p + at;
        const std::uint32_t length = littleEndian(p + at + 4, 4);
        if (length > end - at - kChunkHeader) return std::nullopt;  // runs past the RIFF's end
        const std::uint8_t* payload = p + at + kChunkHeader;
        if (first && isType(type, "VP8X")) {
            if (length < 10 || (payload[0] & kVp8xAnimation) != 0) return std::nullopt;
            canvas = canvasSize(payload);
        } else if (isType(type, "VP8L") || isType(type, "VP8 ")) {
            const auto dims = imageChunkSize(type, payload, length);
            if (!dims || !sidesAllowed(dims->width, dims->height)) return std::nullopt;
            // A still picture fills its canvas exactly.
            if (canvas && (canvas->width != dims->width || canvas->height != dims->height))
                return std::nullopt;
            return dims;
        } else if (first) {
            return std::nullopt;  // neither an image nor the extended header first
        }
        first = false;
        at += kChunkHeader + length + (length & 1);
    }
    return std::nullopt;  // no image chunk
}

}  // namespace

std::optional<PictureSize> pictureDimensions(const std::vector<std::uint8_t>& bytes) {
    if (isPng(bytes.data(), bytes.size())) return wholePng(bytes);
    if (isWebP(bytes.data(), bytes.size())) return wholeWebP(bytes);
    return std::nullopt;
}

std::optional<PictureSize> pictureClaimedSize(const std::uint8_t* bytes, std::size_t size) {
    if (isPng(bytes, size)) {
        if (size < 8 + 8 + 8 || !isType(bytes + 12, "IHDR")) return std::nullopt;
        const std::uint32_t w = bigEndian(bytes + 16), h = bigEndian(bytes + 20);
        if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
        return PictureSize{static_cast<int>(w), static_cast<int>(h)};
    }
    if (isWebP(bytes, size) && size >= kRiffHeader + kChunkHeader) {
        const std::uint8_t* type = bytes + kRiffHeader;
        const std::uint8_t* payload = type + kChunkHeader;
        const size_t available = size - kRiffHeader - kChunkHeader;
        if (isType(type, "VP8X"))
            return available >= 10 ? std::optional(canvasSize(payload)) : std::nullopt;
        return imageChunkSize(type, payload, available);
    }
    return std::nullopt;
}

}  // namespace engine

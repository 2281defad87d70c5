// The picture header reader on hand-made PNG and WebP files: whole files give
// their size, anything cut, misplaced or out of bounds gives none.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/PictureHeader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- PNG: big-endian chunks of length, type, data and a (here unchecked) CRC.
void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, 0);
}

Bytes ihdr(std::uint32_t w, std::uint32_t h) {
    Bytes d;
    put32(d, w);
    put32(d, h);
    d.insert(d.end(), {8, 6, 0, 0, 0});
    return d;
}

Bytes png(std::uint32_t w, std::uint32_t h) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    chunk(out, "IHDR", ihdr(w, h));
    chunk(out, "IDAT", Bytes(40, 7));
    chunk(out, "IEND", {});
    return out;
}

// ---- WebP: a RIFF of little-endian chunks, each padded to an even length.
void putLe(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Bytes riffChunk(const char* type, const Bytes& payload) {
    Bytes out(type, type + 4);
    putLe(out, static_cast<std::uint32_t>(payload.size()), 4);
    out.insert(out.end(), payload.begin(), payload.end());
    if (payload.size() % 2) out.push_back(0);
    return out;
}

Bytes webp(const std::vector<Bytes>& chunks) {
    Bytes body = {'W', 'E', 'B', 'P'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out = {'R', 'I', 'F', 'F'};
    putLe(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Lossless: a signature byte, 14 bits of width - 1 and of height - 1, an alpha
// hint and a 3-bit version; then (here meaningless) bitstream bytes.
Bytes vp8l(std::uint32_t w, std::uint32_t h, std::uint32_t version = 0) {
    Bytes p = {0x2f};
    putLe(p, (w - 1) | ((h - 1) << 14) | (1u << 28) | (version << 29), 4);
    p.insert(p.end(), 20, 0x55);  // odd length: the chunk is padded
    return riffChunk("VP8L", p);
}

// Lossy: a 3-byte frame tag (bit 0 clear: a key frame), the start code, the sides.
Bytes vp8(std::uint32_t w, std::uint32_t h, bool keyFrame = true) {
    Bytes p = {static_cast<std::uint8_t>(keyFrame ? 0x10 : 0x11), 0x02, 0x00, 0x9d, 0x01, 0x2a};
    putLe(p, w, 2);
    putLe(p, h, 2);
    p.insert(p.end(), 30, 0x33);
    return riffChunk("VP8 ", p);
}

// Extended: flags, three reserved bytes, the canvas's width - 1 and height - 1 in 24 bits each.
Bytes vp8x(std::uint32_t w, std::uint32_t h, std::uint8_t flags = 0x10) {
    Bytes p = {flags, 0, 0, 0};
    putLe(p, w - 1, 3);
    putLe(p, h - 1, 3);
    return riffChunk("VP8X", p);
}

struct Case {
    const char* name;
    Bytes bytes;
    bool whole;
};

void expectWholeAre300By20(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const auto dims = engine::pictureDimensions(c.bytes);
        EXPECT_EQ(dims.has_value(), c.whole) << c.name;
        if (dims && c.whole) {
            EXPECT_EQ(dims->width, 300) << c.name;
            EXPECT_EQ(dims->height, 20) << c.name;
        }
    }
}

TEST(PictureDimensionsTest, ReadsTheSizeOfWholePngFilesOnly) {
    const Bytes whole = png(300, 20);
    Bytes trailing = whole;
    trailing.insert(trailing.end(), {1, 2, 3});
    Bytes noSignature = whole;
    noSignature[1] = 'X';
    Bytes idatFirst(whole.begin(), whole.begin() + 8);
    chunk(idatFirst, "IDAT", Bytes(40, 7));
    chunk(idatFirst, "IHDR", ihdr(300, 20));
    chunk(idatFirst, "IEND", {});
    Bytes hugeLength = whole;
    std::memset(&hugeLength[8 + 25], 0xff, 4);  // the IDAT chunk claims 4 GiB
    Bytes noEnd(whole.begin(), whole.end() - 12);
    expectWholeAre300By20({
        {"whole", whole, true},
        {"bytesAfterTheEnd", trailing, true},
        {"lastByteCut", Bytes(whole.begin(), whole.end() - 1), false},
        {"cutInsideTheData", Bytes(whole.begin(), whole.begin() + 50), false},
        {"cutInsideTheHeader", Bytes(whole.begin(), whole.begin() + 20), false},
        {"noSignature", noSignature, false},
        {"headerNotFirst", idatFirst, false},
        {"chunkPastTheEnd", hugeLength, false},
        {"noEndChunk", noEnd, false},
        {"zeroWidth", png(0, 20), false},
        {"sideOver32768", png(40000, 2), false},
        {"empty", {}, false},
    });
}

TEST(PictureDimensionsTest, ReadsTheSizeOfWholeStillWebPFilesOnly) {
    const Bytes lossless = webp({vp8l(300, 20)});
    Bytes trailing = lossless;
    trailing.insert(trailing.end(), {1, 2, 3});
    Bytes riffTooLong = lossless;
    riffTooLong[4] += 2;  // the RIFF claims two bytes the file lacks
    Bytes chunkPastRiff = lossless;
    chunkPastRiff[16] += 40;  // the VP8L chunk claims more than the RIFF holds
    Bytes notWebP = lossless;
    notWebP[11] = 'X';  // "WEBX"
    Bytes badSignature = lossless;
    badSignature[20] = 0x2e;
    const Bytes iccp = riffChunk("ICCP", Bytes(7, 1));
    const Bytes alph = riffChunk("ALPH", Bytes(12, 2));
    expectWholeAre300By20({
        {"lossless", lossless, true},
        {"lossy", webp({vp8(300, 20)}), true},
        {"extendedLossless", webp({vp8x(300, 20, 0x20), iccp, vp8l(300, 20)}), true},
        {"extendedLossyWithAlpha", webp({vp8x(300, 20), alph, vp8(300, 20)}), true},
        {"bytesAfterTheRiff", trailing, true},
        {"lastByteCut", Bytes(lossless.begin(), lossless.end() - 1), false},
        {"cutInsideTheImageChunk", Bytes(lossless.begin(), lossless.begin() + 30), false},
        {"cutInsideTheChunkHeader", Bytes(lossless.begin(), lossless.begin() + 16), false},
        {"riffLongerThanTheFile", riffTooLong, false},
        {"chunkPastTheRiff", chunkPastRiff, false},
        {"notWebP", notWebP, false},
        {"losslessSignatureWrong", badSignature, false},
        {"losslessVersionNotZero", webp({vp8l(300, 20, 1)}), false},
        {"lossyNotAKeyFrame", webp({vp8(300, 20, false)}), false},
        {"lossyZeroWidth", webp({vp8(0, 20)}), false},
        {"animated", webp({vp8x(300, 20, 0x12), vp8l(300, 20)}), false},
        {"canvasNotThePictureSize", webp({vp8x(300, 21), vp8l(300, 20)}), false},
        {"extendedWithoutAPicture", webp({vp8x(300, 20), iccp}), false},
        {"otherChunkFirst", webp({iccp, vp8l(300, 20)}), false},
        {"riffOnly", webp({}), false},
    });
}

// What the size caps see: the size claimed by the first bytes, however large.
TEST(PictureClaimedSizeTest, ReadsTheClaimOfEachKindFromItsFirstBytes) {
    struct Claim {
        const char* name;
        Bytes bytes;
        size_t keep;        // bytes given, from the start
        int width, height;  // 0: no claim
    };
    const Claim claims[] = {
        {"png", png(40000, 3), 24, 40000, 3},
        {"pngCutBeforeTheSides", png(40000, 3), 23, 0, 0},
        {"lossless", webp({vp8l(16384, 16384)}), 25, 16384, 16384},
        {"losslessCut", webp({vp8l(16384, 16384)}), 24, 0, 0},
        {"lossy", webp({vp8(16383, 9)}), 30, 16383, 9},
        {"extended", webp({vp8x(1u << 24, 7), vp8l(5, 7)}), 30, 1 << 24, 7},
        {"extendedCut", webp({vp8x(1u << 24, 7), vp8l(5, 7)}), 29, 0, 0},
        {"unknownFirstChunk", webp({riffChunk("ICCP", Bytes(20, 1))}), 30, 0, 0},
        {"neither", Bytes(64, 'x'), 64, 0, 0},
    };
    for (const Claim& c : claims) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.keep, c.bytes.size());
        const auto claimed = engine::pictureClaimedSize(c.bytes.data(), c.keep);
        ASSERT_EQ(claimed.has_value(), c.width != 0);
        if (!claimed) continue;
        EXPECT_EQ(claimed->width, c.width);
        EXPECT_EQ(claimed->height, c.height);
    }
    EXPECT_FALSE(engine::Image::sizeAllowed(16384, 16384)) << "a lossless claim the caps refuse";
}

}  // namespace

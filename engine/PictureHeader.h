// The size of a PNG or WebP picture read from its header, once the file's
// chunks are seen to be whole. Cheap (no pixel is decoded); a file that passes
// can still fail to decode if a chunk's contents are damaged.
//
// PNG: the signature, an IHDR first, every chunk inside the file, and an IEND.
// WebP: a RIFF "WEBP" file whose chunks lie inside its RIFF size, holding one
// still picture: a lossless (VP8L) or lossy (VP8) image chunk, first or after
// an extended header (VP8X) whose canvas is the image chunk's size.
// Animated WebP is refused: the game's pictures are still.
//
//     if (auto size = pictureDimensions(bytes)) makePending(size->width, size->height);
//     if (auto claimed = pictureClaimedSize(p, n); claimed && claimed->width > 8192) refuse();
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// std::nullopt when the bytes are not a whole PNG or WebP file, or a side is
// over 32768.
std::optional<PictureSize> pictureDimensions(const std::vector<std::uint8_t>& bytes);

// The size the header claims, looking at nothing past it: for refusing a
// picture too big to decode before a decoder takes memory for it. std::nullopt
// when the bytes do not start as a PNG or WebP file; sides up to 2^31 - 1.
std::optional<PictureSize> pictureClaimedSize(const std::uint8_t* bytes, std::size_t size);

}  // namespace engine

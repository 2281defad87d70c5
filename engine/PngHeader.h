// The size of a PNG picture read from its header, once the file's chunks are
// seen to be whole: the signature, an IHDR first, every chunk inside the
// file, and an IEND. Cheap (no pixel is decoded); a file that passes can still
// fail to decode if a chunk's contents are damaged.
//
//     if (auto size = pngDimensions(bytes)) makePending(size->width, size->height);
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct PngDimensions {
    int width = 0;
    int height = 0;
};

// std::nullopt when the bytes are not a whole PNG file, or a side is over 32768.
std::optional<PngDimensions> pngDimensions(const std::vector<std::uint8_t>& bytes);

// The size the header claims, looking at nothing past it: for refusing a
// picture too big to decode before a decoder takes memory for it. std::nullopt
// when the bytes do not start as a PNG file; sides up to 2^31 - 1.
std::optional<PngDimensions> pngClaimedSize(const std::uint8_t* bytes, std::size_t size);

}  // namespace engine

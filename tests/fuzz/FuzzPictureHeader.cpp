// Fuzz target: the picture header reader (PNG and WebP), which sees every
// picture file before a decoder does. It never reads outside the bytes (the
// sanitizers watch), a whole file's size is within the reader's caps, and the
// size the first bytes claim is the size the whole file gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Copied so that a read past the end is past a heap block of exactly this size.
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto claimed = engine::pictureClaimedSize(bytes.data(), bytes.size());
    if (claimed && (claimed->width <= 0 || claimed->height <= 0)) std::abort();
    const auto whole = engine::pictureDimensions(bytes);
    if (!whole) return 0;
    if (whole->width <= 0 || whole->height <= 0 || whole->width > 32768 || whole->height > 32768)
        std::abort();
    if (!claimed || claimed->width != whole->width || claimed->height != whole->height)
        std::abort();
    return 0;
}

// Lossless WebP files made in memory from a picture, for tests of the readers:
// every pixel kept, colours under clear pixels included (libwebp's "exact").
//
//     std::vector<std::uint8_t> bytes = testsupport::losslessWebP(image);
//     EXPECT_EQ(codec.decode(bytes)->rgba, image.rgba);
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Image.h"

namespace testsupport {

// Empty when libwebp refuses the picture (an empty one).
std::vector<std::uint8_t> losslessWebP(const engine::Image& image);

}  // namespace testsupport

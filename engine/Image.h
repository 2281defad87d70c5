// A decoded picture in memory: 8-bit RGBA with straight (not premultiplied)
// alpha, rows from the top down. Produced by the image codec and the font
// rasterizer, consumed by the renderer when a texture is made.
//
//     engine::Image img(2, 2);
//     img.pixel(1, 0)[3] = 255;  // make the top-right pixel opaque
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

}  // namespace engine

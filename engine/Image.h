// A decoded picture in memory: 8-bit RGBA with straight (not premultiplied)
// alpha, rows from the top down. Produced by the image codec and the font
// rasterizer, consumed by the renderer when a texture is made.
//
//     engine::Image img(2, 2);  // transparent black
//     img.pixel(1, 0)[3] = 255;  // make the top-right pixel opaque
//     auto frame = engine::Image::uninitialized(w, h);  // for a decoder that writes every byte
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// An allocator that leaves new bytes as they are unless given a value, so a
// picture that a decoder fills whole is not cleared first (a pass over every
// byte, and on a large picture most of the cost of the copy).
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelBytes = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

struct Image {
    // The largest picture made: at most this many pixels a side and in all
    // (128 MiB of pixels). A file that claims more is refused before any
    // memory is taken for it.
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 32LL << 20;
    static constexpr bool sizeAllowed(long long w, long long h) {
        return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
    }

    int width = 0;
    int height = 0;
    PixelBytes rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(byteCount(w, h), 0) {}
    // Bytes left as the allocator found them: every one must be written.
    static Image uninitialized(int w, int h) {
        Image image;
        image.width = w;
        image.height = h;
        image.rgba.resize(byteCount(w, h));
        return image;
    }

    bool empty() const { return width <= 0 || height <= 0; }
    // Every pixel at full alpha (and so an empty picture too).
    bool allOpaque() const {
        for (size_t i = 3; i < rgba.size(); i += 4) {
            if (rgba[i] != 255) return false;
        }
        return true;
    }
    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }

private:
    static size_t byteCount(int w, int h) {
        return w > 0 && h > 0 ? static_cast<size_t>(w) * h * 4 : 0;
    }
};

}  // namespace engine

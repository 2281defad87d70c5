// The two pixel conversions every picture goes through on the SDL backends, as
// plain loops over whole rows: SDL_ConvertPixels takes its generic per-pixel
// blitter for both (reading each pixel's masks and shifts), which cost about as
// much as decoding a large opaque background, and a renderer then read every
// alpha byte once more to learn whether the picture is opaque.
//
//     bool opaque = platform::PixelRows::rgbaToArgb(image.rgba.data(), w, h, pixels, pitch);
//     platform::PixelRows::rgbToRgba(surface->pixels, surface->pitch, w, h, image.rgba.data());
#pragma once

#include <cstdint>

namespace platform::PixelRows {

// Straight RGBA bytes (width * 4 a row) into ARGB8888 words (pitch bytes a row),
// the same values SDL_ConvertPixels writes. Returns whether every alpha is 255.
bool rgbaToArgb(const std::uint8_t* rgba, int width, int height, void* argb, int pitch);

// R, G, B bytes (pitch bytes a row, as SDL_PIXELFORMAT_RGB24) into RGBA bytes
// (width * 4 a row), every alpha 255.
void rgbToRgba(const void* rgb, int pitch, int width, int height, std::uint8_t* rgba);

}  // namespace platform::PixelRows

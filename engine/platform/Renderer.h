// What the engine asks of a drawing backend: textures made from decoded
// pictures, textured quads with any affine placement, blended rectangles, a
// clip rectangle and a read-back of the finished frame.
//
// All coordinates here are screen pixels of the output (origin top left,
// y down). The engine has already applied the view's design-to-screen mapping.
//
// clang-format off
//     const TextureId id = renderer.createTexture(image);
//     renderer.beginFrame({0, 0, 0, 255});
//     renderer.drawQuad({id, {0, 0, 64, 64}, {{{0, 0}, {64, 0}, {64, 64}, {0, 64}}}, {}});
//     renderer.endFrame();
// clang-format on
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace engine {

using TextureId = std::uint32_t;  // 0 is never a valid texture

struct RectI {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool operator==(const RectI&) const = default;
};

// One textured quad. The source rectangle is in texels (top-left origin).
// corners[0..3] are where the source's top-left, top-right, bottom-right and
// bottom-left corners land on screen, so mirroring, rotation (including the
// quarter turn of a rotated sheet frame) and scaling are all expressed by
// the corners alone. color multiplies the texels; color.a is the opacity.
struct Quad {
    TextureId texture = 0;
    RectI source;
    std::array<Vec2, 4> corners;
    Color4B color;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the output in pixels (the window's drawable or the offscreen surface).
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    // Whether textures made here can be lost while the renderer lives (a GL
    // context lost with the app in the background). The engine then keeps
    // what it needs to make them again: the pixels of pictures that have no
    // file to be read again (text), nothing for the others.
    virtual bool texturesCanBeLost() const { return false; }
    // Returns 0 if the texture could not be made (the backend logs why).
    virtual TextureId createTexture(const Image& image) = 0;
    virtual void destroyTexture(TextureId id) = 0;

    virtual void beginFrame(Color4B clear) = 0;
    virtual void drawQuad(const Quad& quad) = 0;
    // A quad a later frame will draw: makes ready whatever the backend keeps
    // for drawing it (without drawing anything), if that takes at most
    // budgetBytes, and returns the bytes of that work (0: none done). Called
    // between frames.
    virtual size_t prepareQuad(const Quad& quad, size_t budgetBytes) { return 0; }
    // An alpha-blended solid rectangle (fade transitions, colour layers).
    virtual void fillRect(const RectI& rect, Color4B color) = 0;
    // Restricts drawing to rect until cleared with std::nullopt.
    virtual void setClip(const std::optional<RectI>& rect) = 0;
    // Shows the frame (window) or keeps it for readPixels (offscreen).
    virtual void endFrame() = 0;

    // The last finished frame as RGBA, outputWidth() x outputHeight().
    virtual Image readPixels() = 0;
};

}  // namespace engine

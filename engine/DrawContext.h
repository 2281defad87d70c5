// What a node needs while it is drawn: the renderer, the design-to-screen
// mapping of the view, and a clip stack. Counts the quads of a frame.
//
// A readying context draws nothing: it visits a scene that will soon be shown
// and, up to a budget of bytes, uploads its pictures and lets the renderer
// make ready what it keeps for its quads, so that the scene's first frame
// does not pay for all of it at once.
//
// Every context also sums up what it draws (textures, texels, corners,
// colours, clips) into a fingerprint; a fingerprinting context only does that,
// without drawing or uploading, so the director can tell whether a frame
// would look like the last one without drawing it.
//
//     DrawContext ctx(renderer, view.designToScreen());
//     scene->visit(ctx, Affine::identity(), 255);
//     DrawContext ready = DrawContext::readying(renderer, view.designToScreen(), 6 << 20);
//     incoming->visit(ready, Affine::identity(), 255);
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Affine.h"
#include "engine/Texture.h"
#include "engine/platform/Renderer.h"

namespace engine {

class DrawContext {
public:
    DrawContext(Renderer& renderer, const Affine& designToScreen)
        : renderer_(renderer), designToScreen_(designToScreen) {}
    static DrawContext readying(Renderer& renderer, const Affine& designToScreen,
                                size_t budgetBytes);
    static DrawContext fingerprinting(Renderer& renderer, const Affine& designToScreen);

    Renderer& renderer() { return renderer_; }
    const Affine& designToScreen() const { return designToScreen_; }

    // Draws texels `source` of the texture onto the node-space rectangle
    // `local`; corners are given for the source's TL, TR, BR, BL in node space.
    void drawTexture(Texture& texture, const RectI& source, const std::array<Vec2, 4>& localCorners,
                     const Affine& world, float opacity, Color3B color);

    // Draws a whole texture centred in a node's content box (pictures of
    // buttons and labels, which may differ in size from the box).
    void drawCentred(Texture& texture, Size box, const Affine& world, float opacity, Color3B color);
    // The same with the picture drawn at `drawn` design units whatever its
    // own size (a text rasterised at the output's scale, laid out at its own).
    void drawCentred(Texture& texture, Size drawn, Size box, const Affine& world, float opacity,
                     Color3B color);

    // Clips to a rectangle in world (design) coordinates until popClip.
    void pushClip(const Rect& worldRect);
    void popClip();

    int quads() const { return quads_; }
    // The same for two visits that would draw the same pixels.
    std::uint64_t fingerprint() const { return hash_; }
    // Folds a value the caller draws itself (the fade overlay) into the fingerprint.
    void mix(std::uint64_t value);

private:
    void ready(Texture& texture, const Quad& quad);
    void mixFloat(float value);

    Renderer& renderer_;
    Affine designToScreen_;
    std::vector<RectI> clips_;
    int quads_ = 0;
    bool readying_ = false;
    bool fingerprinting_ = false;
    std::uint64_t hash_ = 1469598103934665603ull;
    bool readied_ = false;  // some work was done this frame
    long long budget_ = 0;  // bytes of readying work left
};

}  // namespace engine

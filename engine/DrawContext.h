// What a node needs while it is drawn: the renderer, the design-to-screen
// mapping of the view, and a clip stack. Counts the quads of a frame.
//
//     DrawContext ctx(renderer, view.designToScreen());
//     scene->visit(ctx, Affine::identity(), 255);
#pragma once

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

    Renderer& renderer() { return renderer_; }
    const Affine& designToScreen() const { return designToScreen_; }

    // Draws texels `source` of the texture onto the node-space rectangle
    // `local`; corners are given for the source's TL, TR, BR, BL in node space.
    void drawTexture(Texture& texture, const RectI& source, const std::array<Vec2, 4>& localCorners,
                     const Affine& world, float opacity, Color3B color);

    // Draws a whole texture centred in a node's content box (pictures of
    // buttons and labels, which may differ in size from the box).
    void drawCentred(Texture& texture, Size box, const Affine& world, float opacity, Color3B color);

    // Clips to a rectangle in world (design) coordinates until popClip.
    void pushClip(const Rect& worldRect);
    void popClip();

    int quads() const { return quads_; }

private:
    Renderer& renderer_;
    Affine designToScreen_;
    std::vector<RectI> clips_;
    int quads_ = 0;
};

}  // namespace engine

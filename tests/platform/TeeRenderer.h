// Draws every call on two renderers at once, the GL ES 2 renderer and a
// reference (the software renderer), so that one run of the game gives both
// renderings of every frame. Textures are made on both under one id of the
// tee's own. A hook after each finished frame can read both back.
//
// loseContext() does to the GL side what an Android pause or a dropped WebGL
// context does: the context is destroyed and a new one made (the reference's
// copies go too); the caller then tells the director (Director::texturesLost).
//
//     TeeRenderer tee(*gles2, software);
//     tee.setFrameHook([&] { compareFrames(gles2->readPixels(), software.readPixels()); });
#pragma once

#include <functional>
#include <unordered_map>

#include "engine/platform/Renderer.h"
#include "platform/gles2/EglHeadlessContext.h"
#include "platform/gles2/Gles2Renderer.h"

namespace gloomberry::testing {

class TeeRenderer : public engine::Renderer {
public:
    TeeRenderer(platform::Gles2Renderer& gles2, engine::Renderer& reference)
        : gles2_(gles2), reference_(reference) {}

    void setFrameHook(std::function<void()> hook) { hook_ = std::move(hook); }
    // False when the new context or the renderer's objects in it cannot be made.
    bool loseContext(platform::EglHeadlessContext& context);
    // Textures made since the start (both sides count one).
    int texturesMade() const { return made_; }

    int outputWidth() const override { return gles2_.outputWidth(); }
    int outputHeight() const override { return gles2_.outputHeight(); }
    engine::TextureId createTexture(const engine::Image& image) override;
    void destroyTexture(engine::TextureId id) override;
    void beginFrame(engine::Color4B clear) override;
    void drawQuad(const engine::Quad& quad) override;
    size_t prepareQuad(const engine::Quad& quad, size_t budgetBytes) override;
    void fillRect(const engine::RectI& rect, engine::Color4B color) override;
    void setClip(const std::optional<engine::RectI>& rect) override;
    void endFrame() override;
    engine::Image readPixels() override { return gles2_.readPixels(); }
    bool texturesCanBeLost() const override { return true; }

private:
    struct Pair {
        engine::TextureId gles2 = 0;
        engine::TextureId reference = 0;
    };
    engine::Quad on(const engine::Quad& quad, bool gles2Side) const;

    platform::Gles2Renderer& gles2_;
    engine::Renderer& reference_;
    std::function<void()> hook_;
    std::unordered_map<engine::TextureId, Pair> textures_;
    engine::TextureId nextId_ = 1;
    int made_ = 0;
};

}  // namespace gloomberry::testing

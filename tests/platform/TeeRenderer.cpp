/*
 * Passes each drawing call to the GL side first, then to the reference, with the same arguments
 * except for texture ids. Those go through textures_, which maps the tee's own id to the pair made
 * by createTexture, and on() swaps in the right one per side. loseContext empties that map, so
 * earlier ids stop resolving.
 */
#include "tests/platform/TeeRenderer.h"

namespace gloomberry::testing {

bool TeeRenderer::loseContext(platform::EglHeadlessContext& context) {
    gles2_.contextLost();
    // The reference keeps its textures when the context goes, so they are freed here one by one.
    // nextId_ is not reset, so a stale id can't match a newer texture.
    for (auto& [id, pair] : textures_) reference_.destroyTexture(pair.reference);
    textures_.clear();
    // The renderer is restored only if recreate() succeeded.
    return context.recreate() && gles2_.contextRestored();
}

engine::TextureId TeeRenderer::createTexture(const engine::Image& image) {
    const Pair pair{gles2_.createTexture(image), reference_.createTexture(image)};
    // If either side fails, neither texture is kept, and no id or count is used up.
    if (!pair.gles2 || !pair.reference) {
        gles2_.destroyTexture(pair.gles2);
        reference_.destroyTexture(pair.reference);
        return 0;
    }
    ++made_;
    const engine::TextureId id = nextId_++;
    textures_[id] = pair;
    return id;
}

void TeeRenderer::destroyTexture(engine::TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    gles2_.destroyTexture(it->second.gles2);
    reference_.destroyTexture(it->second.reference);
    textures_.erase(it);
}

engine::Quad TeeRenderer::on(const engine::Quad& quad, bool gles2Side) const {
    engine::Quad q = quad;
    auto it = textures_.find(quad.texture);
    // An id not in the map becomes 0 on both sides.
    q.texture = it == textures_.end() ? 0 : gles2Side ? it->second.gles2 : it->second.reference;
    return q;
}

void TeeRenderer::beginFrame(engine::Color4B clear) {
    gles2_.beginFrame(clear);
    reference_.beginFrame(clear);
}

void TeeRenderer::drawQuad(const engine::Quad& quad) {
    gles2_.drawQuad(on(quad, true));
    reference_.drawQuad(on(quad, false));
}

size_t TeeRenderer::prepareQuad(const engine::Quad& quad, size_t budgetBytes) {
    gles2_.prepareQuad(on(quad, true), budgetBytes);
    // The caller gets only the reference's result.
    return reference_.prepareQuad(on(quad, false), budgetBytes);
}

void TeeRenderer::fillRect(const engine::RectI& rect, engine::Color4B color) {
    gles2_.fillRect(rect, color);
    reference_.fillRect(rect, color);
}

void TeeRenderer::setClip(const std::optional<engine::RectI>& rect) {
    gles2_.setClip(rect);
    reference_.setClip(rect);
}

void TeeRenderer::endFrame() {
    gles2_.endFrame();
    reference_.endFrame();
    if (hook_) hook_();
}

}  // namespace gloomberry::testing

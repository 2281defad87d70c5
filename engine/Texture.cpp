#include "engine/Texture.h"

namespace engine {

Texture::Texture(std::string name, Image image)
    : name_(std::move(name)), width_(image.width), height_(image.height), pixels_(std::move(image)) {}

Texture::~Texture() {
    if (renderer_ && id_) renderer_->destroyTexture(id_);
}

TextureId Texture::idFor(Renderer& renderer) {
    if (renderer_ == &renderer) return id_;
    if (renderer_ && id_) renderer_->destroyTexture(id_);
    renderer_ = &renderer;
    id_ = pixels_.empty() ? 0 : renderer.createTexture(pixels_);
    // A later switch to another renderer would need the pixels again; the
    // game has one renderer per process, so memory wins.
    pixels_ = Image();
    return id_;
}

}  // namespace engine

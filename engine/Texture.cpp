#include "engine/Texture.h"

#include <atomic>

#include "engine/Log.h"

namespace engine {
namespace {

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Texture::Texture(std::string name, Image image)
    : name_(std::move(name)),
      serial_(nextSerial()),
      width_(image.width),
      height_(image.height),
      pixels_(std::move(image)) {}

Texture::Texture(std::string name, int width, int height, std::shared_ptr<PendingImage> pending)
    : name_(std::move(name)),
      serial_(nextSerial()),
      width_(width),
      height_(height),
      pending_(std::move(pending)) {}

Texture::~Texture() {
    if (renderer_ && id_) renderer_->destroyTexture(id_);
}

TextureId Texture::idFor(Renderer& renderer) {
    const std::uint64_t generation = renderer.textureGeneration();
    if (renderer_ == &renderer && generation_ == generation) return id_;
    // Pixels decoded outside the program come back between frames: draw
    // nothing until then, and upload them on the first draw after.
    if (pending_ && !pending_->canWait() && !pending_->done()) return 0;
    takePending();
    // A texture of an earlier generation went with the renderer's context: nothing to release.
    if (renderer_ && renderer_ != &renderer && id_) renderer_->destroyTexture(id_);
    if (pixels_.empty() && source_ && renderer_) {
        std::optional<Image> again = source_();
        if (again && again->width == width_ && again->height == height_) {
            pixels_ = std::move(*again);
        } else {
            log("Texture \"%s\" cannot be made again from its source", name_.c_str());
        }
    }
    renderer_ = &renderer;
    generation_ = generation;
    id_ = pixels_.empty() ? 0 : renderer.createTexture(pixels_);
    // Pixels the source can make again are not kept: memory wins.
    if (source_) pixels_ = Image();
    return id_;
}

void Texture::takePending() {
    if (!pending_ || (!pending_->canWait() && !pending_->done())) return;
    std::optional<Image> image = pending_->take();
    decodeSeconds_ = pending_->cpuSeconds();
    pending_.reset();
    if (image && image->width == width_ && image->height == height_) {
        pixels_ = std::move(*image);
    } else {
        log("Damaged asset: picture \"%s\" does not decode", name_.c_str());
    }
}

}  // namespace engine

#include "engine/Texture.h"

#include "engine/Log.h"

namespace engine {

Texture::Texture(std::string name, Image image)
    : name_(std::move(name)),
      width_(image.width),
      height_(image.height),
      pixels_(std::move(image)) {}

Texture::Texture(std::string name, int width, int height, std::shared_ptr<PendingImage> pending,
                 std::shared_ptr<AssetReports> reports)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      pending_(std::move(pending)),
      reports_(std::move(reports)) {}

Texture::~Texture() {
    if (renderer_ && id_) renderer_->destroyTexture(id_);
}

TextureId Texture::idFor(Renderer& renderer) {
    if (renderer_ == &renderer) return id_;
    takePending();
    if (renderer_ && id_) renderer_->destroyTexture(id_);
    renderer_ = &renderer;
    id_ = pixels_.empty() ? 0 : renderer.createTexture(pixels_);
    // A later switch to another renderer would need the pixels again; the
    // game has one renderer per process, so memory wins.
    pixels_ = Image();
    return id_;
}

void Texture::takePending() {
    if (!pending_) return;
    std::optional<Image> image = pending_->take();
    decodeSeconds_ = pending_->cpuSeconds();
    pending_.reset();
    if (image && image->width == width_ && image->height == height_) {
        pixels_ = std::move(*image);
    } else if (reports_) {
        reports_->damaged("picture", name_, "does not decode");
    } else {
        log("Damaged asset: picture \"%s\" does not decode", name_.c_str());
    }
}

}  // namespace engine

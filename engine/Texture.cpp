#include "engine/Texture.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

#include "engine/AssetReports.h"
#include "engine/DecodeQueue.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Every live texture, for a lost context.
struct Registry {
    std::mutex mutex;
    std::unordered_set<Texture*> textures;
};
Registry& registry() {
    static Registry r;
    return r;
}
void enlist(Texture* t) {
    std::lock_guard lock(registry().mutex);
    registry().textures.insert(t);
}

}  // namespace

Texture::Texture(std::string name, Image image)
    : name_(std::move(name)),
      serial_(nextSerial()),
      width_(image.width),
      height_(image.height),
      pixels_(std::move(image)) {
    enlist(this);
}

Texture::Texture(std::string name, int width, int height, std::shared_ptr<PendingImage> pending,
                 std::shared_ptr<AssetReports> reports)
    : name_(std::move(name)),
      serial_(nextSerial()),
      width_(width),
      height_(height),
      pending_(std::move(pending)),
      reports_(std::move(reports)) {
    enlist(this);  // pictures decoded in the background are lost with a context too
}

Texture::~Texture() {
    {
        std::lock_guard lock(registry().mutex);
        registry().textures.erase(this);
    }
    if (renderer_ && id_) renderer_->destroyTexture(id_);
}

void Texture::forgetUploadsTo(const Renderer& renderer) {
    std::lock_guard lock(registry().mutex);
    for (Texture* t : registry().textures) {
        if (t->renderer_ != &renderer) continue;
        t->renderer_ = nullptr;
        t->id_ = 0;
    }
}

void Texture::releasePixelsAfterUpload(const Renderer& renderer) {
    // A later switch to another renderer, or a lost context, needs the
    // pixels again: kept only where a loss could happen and no file can give
    // them back. (The game has one renderer per process, so memory wins.)
    if (renderer.texturesCanBeLost() && !source_ && !pendingSource_) return;
    pixels_ = Image();
}

TextureId Texture::idFor(Renderer& renderer) {
    if (renderer_ == &renderer) return id_;
    // Pixels let go after an upload that a loss took, to be decoded outside the program again.
    if (pixels_.empty() && !pending_ && !failed_ && pendingSource_) {
        pending_ = pendingSource_();
        if (!pending_) {
            failed_ = true;
            log("Texture \"%s\" cannot be read again", name_.c_str());
        }
    }
    // Pixels decoded outside the program come back between frames: draw
    // nothing until then, and upload them on the first draw after.
    if (pending_ && !pending_->canWait() && !pending_->done()) return 0;
    takePending();
    if (renderer_ && id_) renderer_->destroyTexture(id_);
    if (pixels_.empty() && source_ && !failed_) {
        if (std::optional<Image> again = source_();
            again && again->width == width_ && again->height == height_) {
            pixels_ = std::move(*again);
        } else {
            log("Damaged asset: picture \"%s\" does not decode", name_.c_str());
            failed_ = true;
        }
    }
    renderer_ = &renderer;
    id_ = pixels_.empty() ? 0 : renderer.createTexture(pixels_);
    releasePixelsAfterUpload(renderer);
    return id_;
}

bool Texture::isDecoded() const {
    return !pending_ || pending_->done();
}

void Texture::takePending() {
    if (!pending_ || (!pending_->canWait() && !pending_->done())) return;
    std::optional<Image> image = pending_->take();
    decodeSeconds_ = pending_->cpuSeconds();
    pending_.reset();
    if (image && image->width == width_ && image->height == height_) {
        pixels_ = std::move(*image);
    } else {
        failed_ = true;
        if (reports_)
            reports_->damaged("picture", name_, "does not decode");
        else
            log("Damaged asset: picture \"%s\" does not decode", name_.c_str());
    }
}

}  // namespace engine

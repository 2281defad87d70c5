#include "engine/TextureCache.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PictureHeader.h"

namespace engine {

TexturePtr TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) {
        it->second.lastUse = ++clock_;
        return it->second.texture;
    }
    // A bad picture is said once and not read again: a scene may ask for it every visit.
    if (reports_->known(name)) return nullptr;
    const FileUtils::Lookup file = FileUtils::get().findAsset(name);
    if (!file.problem.empty()) {
        reports_->unreadable("picture", name, file.problem);
        return nullptr;
    }
    if (file.path.empty()) {
        reports_->missing("picture", name);
        return nullptr;
    }
    std::string why;
    ++fileLoads_;
    auto bytes = FileUtils::readFile(file.path, FileUtils::kMaxAssetBytes, &why);
    if (!bytes) {
        reports_->damaged("picture", name, "cannot be read: " + why);
        return nullptr;
    }
    const auto claimed = pictureClaimedSize(bytes->data(), bytes->size());
    if (claimed && !Image::sizeAllowed(claimed->width, claimed->height)) {
        reports_->damaged("picture", name,
                          "is " + std::to_string(claimed->width) + " x " +
                              std::to_string(claimed->height) + " pixels, over the limit of " +
                              std::to_string(Image::kMaxSide) + " a side and " +
                              std::to_string(Image::kMaxPixels) + " in all");
        return nullptr;
    }
    if (claimed) claimedSizes_[name] = {claimed->width, claimed->height};
    if (claimed && !roomFor(name, claimed->width, claimed->height)) return nullptr;
    // The size from whole chunks: none for a picture cut short, or of a format the header
    // reader does not know.
    const auto dims = pictureDimensions(*bytes);
    if (queue_ && dims) {
        auto texture = std::make_shared<Texture>(name, dims->width, dims->height,
                                                 queue_->submit(std::move(*bytes)), reports_);
        decoding_.push_back(texture);
        return keep(name, std::move(texture));
    }
    // A picture cut short is never handed to the codec: the image library can loop for ever
    // re-reading the last chunk of a PNG it got (a cut inside a tRNS chunk).
    if (claimed && !dims) {
        reports_->damaged("picture", name, "does not decode: the file is cut short");
        return nullptr;
    }
    std::optional<Image> image = codec_ ? codec_->decode(*bytes) : std::nullopt;
    if (!image || image->empty()) {
        reports_->damaged("picture", name, "does not decode");
        return nullptr;
    }
    // Another format than PNG is measured once decoded.
    if (!claimed && !roomFor(name, image->width, image->height)) return nullptr;
    return keep(name, std::make_shared<Texture>(name, std::move(*image)));
}

TexturePtr TextureCache::keep(const std::string& name, TexturePtr texture) {
    texture->setContentScale(contentScale_);
    // After a lost context the picture is read from its file again (and
    // decoded where the first one was: outside the program, it comes back later).
    if (queue_ && codec_ && codec_->decodesAsynchronously()) {
        // The queue is held weakly, so textures do not keep it alive: once the cache has dropped
        // it and it is gone, this source returns nullptr.
        texture->setPendingSource(
            [queue = std::weak_ptr<DecodeQueue>(queue_), name]() -> std::shared_ptr<PendingImage> {
                auto q = queue.lock();
                auto bytes = FileUtils::get().readAsset(name);
                return q && bytes ? q->submit(std::move(*bytes)) : nullptr;
            });
    } else {
        texture->setSource([codec = codec_, name]() -> std::optional<Image> {
            auto bytes = FileUtils::get().readAsset(name);
            if (!bytes || !codec) return std::nullopt;
            return codec->decode(*bytes);
        });
    }
    textures_[name] = Entry{texture, ++clock_};
    // The parameter still shares the texture, so its use count is at least 2 and this trim cannot
    // release the picture just loaded, even when it alone exceeds the budget.
    trim();
    return texture;
}

void TextureCache::setByteBudget(size_t bytes) {
    budget_ = bytes;
    trim();
}

size_t TextureCache::trim() {
    return releaseIdleDownTo(budget_);
}

size_t TextureCache::releaseIdleDownTo(size_t limit) {
    size_t total = byteSize();
    if (total <= limit) return 0;
    std::vector<std::pair<std::uint64_t, const std::string*>> idle;
    for (const auto& [name, e] : textures_)
        if (e.texture.use_count() == 1) idle.emplace_back(e.lastUse, &name);
    std::sort(idle.begin(), idle.end());
    size_t released = 0;
    for (const auto& [lastUse, name] : idle) {
        if (total <= limit) break;
        auto it = textures_.find(*name);
        total -= it->second.texture->byteSize();
        textures_.erase(it);
        ++released;
    }
    evictions_ += released;
    return released;
}

bool TextureCache::roomFor(const std::string& name, int width, int height) {
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (bytes <= ceiling_) releaseIdleDownTo(ceiling_ - bytes);
    const size_t held = byteSize();
    if (bytes <= ceiling_ && held <= ceiling_ - bytes) return true;
    // Said once per picture: a scene asks for its pictures again at every visit.
    if (refused_.insert(name).second) {
        constexpr double kMiB = 1 << 20;
        log("TextureCache: picture \"%s\" (%d x %d, %.1f MiB decoded) refused: the pictures in "
            "use hold %.1f MiB of the ceiling of %.1f MiB",
            name.c_str(), width, height, static_cast<double>(bytes) / kMiB,
            static_cast<double>(held) / kMiB, static_cast<double>(ceiling_) / kMiB);
    }
    ++refusals_;
    return false;
}

Size TextureCache::claimedSize(const std::string& name) const {
    const auto it = claimedSizes_.find(name);
    if (it == claimedSizes_.end()) return {};
    return {static_cast<float>(it->second.width) / contentScale_,
            static_cast<float>(it->second.height) / contentScale_};
}

void TextureCache::setBackgroundDecoding(unsigned threads) {
    queue_.reset();
    if (threads > 0 && codec_) queue_ = std::make_shared<DecodeQueue>(*codec_, threads);
}

void TextureCache::collectDecoded() {
    std::erase_if(decoding_, [this](const std::weak_ptr<Texture>& weak) {
        const TexturePtr texture = weak.lock();
        if (!texture) return true;
        // Unless waiting is on, an unfinished picture is left for a later call, because
        // finishDecoding() would wait for it.
        if (!waitEachFrame_ && !texture->isDecoded()) return false;
        texture->finishDecoding();
        return texture->isDecoded();  // a decoder that cannot be waited for may still have it
    });
}

void TextureCache::setContentScale(float scale) {
    if (scale <= 0) scale = 1;
    if (scale == contentScale_) return;
    contentScale_ = scale;
    textures_.clear();
}

void TextureCache::finishDecoding() {
    for (auto& [name, e] : textures_) e.texture->finishDecoding();
}

size_t TextureCache::byteSize() const {
    size_t total = 0;
    for (const auto& [name, e] : textures_) total += e.texture->byteSize();
    return total;
}

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> out;
    out.reserve(textures_.size());
    for (const auto& [name, e] : textures_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine

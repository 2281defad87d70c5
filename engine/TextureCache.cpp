#include "engine/TextureCache.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PngHeader.h"

namespace engine {

TexturePtr TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    // A bad picture is said once and not read again: a scene may ask for it every visit.
    if (reports_->known(name)) return nullptr;
    const std::string path = FileUtils::get().fullPathFor(name);
    if (path.empty()) {
        reports_->missing("picture", name);
        return nullptr;
    }
    std::string why;
    auto bytes = FileUtils::readFile(path, FileUtils::kMaxAssetBytes, &why);
    if (!bytes) {
        reports_->damaged("picture", name, "cannot be read: " + why);
        return nullptr;
    }
    if (const auto claimed = pngClaimedSize(bytes->data(), bytes->size());
        claimed && !Image::sizeAllowed(claimed->width, claimed->height)) {
        reports_->damaged("picture", name,
                          "is " + std::to_string(claimed->width) + " x " +
                              std::to_string(claimed->height) + " pixels, over the limit of " +
                              std::to_string(Image::kMaxSide) + " a side and " +
                              std::to_string(Image::kMaxPixels) + " in all");
        return nullptr;
    }
    if (queue_) {
        if (const auto dims = pngDimensions(*bytes)) {
            auto texture = std::make_shared<Texture>(name, dims->width, dims->height,
                                                     queue_->submit(std::move(*bytes)), reports_);
            textures_[name] = texture;
            decoding_.push_back(texture);
            return texture;
        }
    }
    std::optional<Image> image = codec_ ? codec_->decode(*bytes) : std::nullopt;
    if (!image || image->empty()) {
        reports_->damaged("picture", name, "does not decode");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(name, std::move(*image));
    textures_[name] = texture;
    return texture;
}

void TextureCache::setBackgroundDecoding(unsigned threads) {
    queue_.reset();
    if (threads > 0 && codec_) queue_ = std::make_unique<DecodeQueue>(*codec_, threads);
}

void TextureCache::collectDecoded() {
    std::erase_if(decoding_, [this](const std::weak_ptr<Texture>& weak) {
        const TexturePtr texture = weak.lock();
        if (!texture) return true;
        if (!waitEachFrame_ && !texture->isDecoded()) return false;
        texture->finishDecoding();
        return true;
    });
}

void TextureCache::finishDecoding() {
    for (auto& [name, texture] : textures_) texture->finishDecoding();
}

size_t TextureCache::byteSize() const {
    size_t total = 0;
    for (const auto& [name, tex] : textures_) total += tex->byteSize();
    return total;
}

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> out;
    out.reserve(textures_.size());
    for (const auto& [name, tex] : textures_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine

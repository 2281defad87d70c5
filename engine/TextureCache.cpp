#include "engine/TextureCache.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PngHeader.h"

namespace engine {

namespace {

// The asset file decoded again, for a renderer that lost its textures.
Texture::Source fileSource(const std::string& name, ImageCodec* codec) {
    return [name, codec]() -> std::optional<Image> {
        auto bytes = FileUtils::get().readAsset(name);
        if (!bytes || !codec) return std::nullopt;
        return codec->decode(*bytes);
    };
}

}  // namespace

TexturePtr TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    auto bytes = FileUtils::get().readAsset(name);
    if (!bytes) {
        logMissingAsset("picture", name);
        return nullptr;
    }
    if (queue_) {
        if (const auto dims = pngDimensions(*bytes)) {
            auto texture = std::make_shared<Texture>(name, dims->width, dims->height,
                                                     queue_->submit(std::move(*bytes)));
            texture->setSource(fileSource(name, codec_));
            textures_[name] = texture;
            return texture;
        }
    }
    std::optional<Image> image = codec_ ? codec_->decode(*bytes) : std::nullopt;
    if (!image || image->empty()) {
        log("Damaged asset: picture \"%s\" does not decode", name.c_str());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(name, std::move(*image));
    texture->setSource(fileSource(name, codec_));
    textures_[name] = texture;
    return texture;
}

void TextureCache::setBackgroundDecoding(unsigned threads) {
    queue_.reset();
    if (threads > 0 && codec_) queue_ = std::make_unique<DecodeQueue>(*codec_, threads);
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

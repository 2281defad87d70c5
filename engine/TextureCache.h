// Loads pictures by asset name and keeps them for the rest of the process, so
// that a scene shown again does not decode its pictures again.
//
//     TexturePtr bg = director.textureCache().get("mainMenu/bg_1.png");
//     if (!bg) { /* missing or damaged: already logged */ }
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Texture.h"
#include "engine/platform/ImageCodec.h"

namespace engine {

class TextureCache {
public:
    explicit TextureCache(ImageCodec* codec) : codec_(codec) {}

    // nullptr (and one log line) when the file is missing or does not decode.
    TexturePtr get(const std::string& name);
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    void clear() { textures_.clear(); }
    size_t count() const { return textures_.size(); }
    size_t byteSize() const;
    // The asset names held, sorted (what a scene loaded, for the benchmarks).
    std::vector<std::string> names() const;

private:
    ImageCodec* codec_;
    std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace engine

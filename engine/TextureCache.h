// Loads pictures by asset name and keeps them for the rest of the process, so
// that a scene shown again does not decode its pictures again. With
// background decoding on, get() reads the file and its size and hands the
// pixels to worker threads; the texture's first draw collects them.
//
//     TexturePtr bg = director.textureCache().get("mainMenu/bg_1.png");
//     if (!bg) { /* missing or damaged: already logged */ }
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DecodeQueue.h"
#include "engine/Texture.h"
#include "engine/platform/ImageCodec.h"

namespace engine {

class TextureCache {
public:
    explicit TextureCache(ImageCodec* codec) : codec_(codec) {}

    // nullptr (and one log line) when the file is missing or does not decode;
    // when decoded in the background, a file that is whole but whose pixels do
    // not decode logs at its first draw and draws nothing.
    TexturePtr get(const std::string& name);
    // Decode PNG pictures on this many worker threads (0: in get(), the
    // default). The codec must be thread-safe, or decode asynchronously (then
    // it does the work and the count only turns it on). Turning it off waits
    // for the pictures already handed to worker threads.
    void setBackgroundDecoding(unsigned threads);
    bool decodesInBackground() const { return queue_ != nullptr; }
    DecodeStats decodeStats() const { return queue_ ? queue_->stats() : DecodeStats{}; }
    // Waits until every picture held is decoded, e.g. before memory is measured.
    void finishDecoding();
    // Pictures still out with a decoder that cannot be waited for (the
    // browser's): a host that needs every picture (a screenshot) waits for 0.
    size_t pendingDecodes() const { return queue_ ? queue_->asyncPending() : 0; }
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    void clear() { textures_.clear(); }
    size_t count() const { return textures_.size(); }
    size_t byteSize() const;
    // The asset names held, sorted (what a scene loaded, for the benchmarks).
    std::vector<std::string> names() const;

private:
    ImageCodec* codec_;
    std::unique_ptr<DecodeQueue> queue_;
    std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace engine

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

#include "engine/AssetReports.h"
#include "engine/DecodeQueue.h"
#include "engine/Texture.h"
#include "engine/platform/ImageCodec.h"

namespace engine {

class TextureCache {
public:
    explicit TextureCache(ImageCodec* codec) : codec_(codec) {}

    // nullptr when the file is missing, too big (see Image::kMaxSide) or does
    // not decode, with one log line the first time only;
    // when decoded in the background, a file that is whole but whose pixels do
    // not decode logs at its first draw and draws nothing.
    TexturePtr get(const std::string& name);
    // Decode PNG pictures on this many worker threads (0: in get(), the
    // default). The codec must be thread-safe. Turning it off waits for the
    // pictures already handed over.
    void setBackgroundDecoding(unsigned threads);
    bool decodesInBackground() const { return queue_ != nullptr; }
    DecodeStats decodeStats() const { return queue_ ? queue_->stats() : DecodeStats{}; }
    // Waits until every picture held is decoded, e.g. before memory is measured.
    void finishDecoding();
    // Takes the pixels of every picture whose background decode has finished,
    // so that a picture that failed is reported even in a run that never
    // draws. The director calls it each frame. It waits for the others too
    // when set to (a headless run, which draws only for a screenshot, then
    // reports a damaged picture in the frame after it was asked for, every run alike).
    void collectDecoded();
    void setWaitForDecodesEachFrame(bool wait) { waitEachFrame_ = wait; }
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    void clear() { textures_.clear(); }
    size_t count() const { return textures_.size(); }
    size_t byteSize() const;
    // The asset names held, sorted (what a scene loaded, for the benchmarks).
    std::vector<std::string> names() const;
    // The bad assets said so far (the frame cache reports its sheets here too).
    AssetReports& reports() { return *reports_; }

private:
    ImageCodec* codec_;
    std::unique_ptr<DecodeQueue> queue_;
    std::unordered_map<std::string, TexturePtr> textures_;
    std::vector<std::weak_ptr<Texture>> decoding_;  // handed to the workers, not collected yet
    bool waitEachFrame_ = false;
    std::shared_ptr<AssetReports> reports_ = std::make_shared<AssetReports>();
};

}  // namespace engine

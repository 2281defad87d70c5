// Loads pictures by asset name and keeps them, so that a scene shown again
// soon does not decode its pictures again. With background decoding on, get()
// reads the file and its size and hands the pixels to worker threads; the
// texture's first draw collects them.
//
// The decoded pixels held have a byte budget. Pictures in use (held by a node
// of the running scene or of the one being readied, or by anyone else) are
// always kept; once the total passes the budget, pictures nothing else holds
// are released, least recently asked for first. A released picture asked for
// again is read and decoded again (in the background when that is on).
// Pictures in use have a hard ceiling (twice the default budget): a picture
// that would take the total past it, even once idle ones are released, is
// refused with one log line naming it and its size, and draws nothing, as a
// missing one does; asked for again once there is room, it loads.
//
//     TexturePtr bg = director.textureCache().get("mainMenu/bg_1.png");
//     if (!bg) { /* missing or damaged: already logged */ }
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/AssetReports.h"
#include "engine/DecodeQueue.h"
#include "engine/Geometry.h"
#include "engine/PictureHeader.h"
#include "engine/Texture.h"
#include "engine/platform/ImageCodec.h"

namespace engine {

class TextureCache {
public:
    static constexpr size_t kDefaultByteBudget = size_t{96} << 20;
    static constexpr size_t kDefaultByteCeiling = 2 * kDefaultByteBudget;

    explicit TextureCache(ImageCodec* codec) : codec_(codec) {}

    // nullptr when the file is missing, too big (see Image::kMaxSide) or does
    // not decode, with one log line the first time only;
    // when decoded in the background, a file that is whole but whose pixels do
    // not decode logs at its first draw and draws nothing.
    TexturePtr get(const std::string& name);
    // Decode pictures (PNG, WebP) on this many worker threads (0: in get(), the
    // default). The codec must be thread-safe, or decode asynchronously (then
    // it does the work and the count only turns it on). Turning it off waits
    // for the pictures already handed to worker threads.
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
    // Pictures still out with a decoder that cannot be waited for (the
    // browser's): a host that needs every picture (a screenshot) waits for 0.
    size_t pendingDecodes() const { return queue_ ? queue_->asyncPending() : 0; }
    // Pixels per design unit of every picture loaded from now on (see
    // Texture::contentScale). A change forgets the pictures held, which were
    // measured at the old scale.
    void setContentScale(float scale);
    float contentScale() const { return contentScale_; }
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    void clear() { textures_.clear(); }
    // Drops the pictures held under the names for which moved() is true (their
    // files changed, e.g. with the language): the next get() reads the file
    // again, while nodes that hold the old picture keep it. Returns the count.
    template <typename Pred>
    size_t forgetIf(Pred moved) {
        return std::erase_if(textures_, [&](const auto& entry) { return moved(entry.first); });
    }
    size_t count() const { return textures_.size(); }
    // Decoded bytes of the pictures held (in use or not).
    size_t byteSize() const;

    // The budget of decoded bytes; SIZE_MAX keeps everything.
    void setByteBudget(size_t bytes);
    size_t byteBudget() const { return budget_; }
    // The most decoded bytes held at once, pictures in use included.
    void setByteCeiling(size_t bytes) { ceiling_ = bytes; }
    size_t byteCeiling() const { return ceiling_; }
    // Pictures refused because the ceiling was reached, since the cache was made.
    std::uint64_t refusals() const { return refusals_; }
    // The size a picture's file declares (its PNG header, in pixels), also for
    // a picture that was refused or did not decode, in design units at the
    // content scale: an empty size when its file had no readable header or was never read.
    Size claimedSize(const std::string& name) const;

    // Releases pictures nobody else holds, least recently asked for first,
    // until the total is within the budget (done by get() and after a scene
    // is released). Returns the number released.
    size_t trim();
    // Pictures released to keep to the budget since the cache was made.
    std::uint64_t evictions() const { return evictions_; }
    // Pictures read from their files since the cache was made: every get() of
    // a picture not held, so a released picture asked for again counts again.
    std::uint64_t fileLoads() const { return fileLoads_; }
    // The asset names held, sorted (what a scene loaded, for the benchmarks).
    std::vector<std::string> names() const;
    // The bad assets said so far (the frame cache reports its sheets here too).
    AssetReports& reports() { return *reports_; }

private:
    struct Entry {
        TexturePtr texture;
        std::uint64_t lastUse = 0;
    };
    TexturePtr keep(const std::string& name, TexturePtr texture);
    size_t releaseIdleDownTo(size_t limit);
    // Whether a picture of that size fits under the ceiling (releasing idle
    // ones to make room); logs the first refusal of each name.
    bool roomFor(const std::string& name, int width, int height);

    ImageCodec* codec_;
    std::shared_ptr<DecodeQueue> queue_;  // shared: textures ask it again after a loss
    float contentScale_ = 1;
    std::unordered_map<std::string, Entry> textures_;
    size_t budget_ = kDefaultByteBudget;
    size_t ceiling_ = kDefaultByteCeiling;
    std::uint64_t refusals_ = 0;
    std::unordered_set<std::string> refused_;
    std::unordered_map<std::string, PictureSize> claimedSizes_;
    std::uint64_t clock_ = 0;
    std::uint64_t evictions_ = 0;
    std::uint64_t fileLoads_ = 0;
    std::vector<std::weak_ptr<Texture>> decoding_;  // handed to the workers, not collected yet
    bool waitEachFrame_ = false;
    std::shared_ptr<AssetReports> reports_ = std::make_shared<AssetReports>();
};

}  // namespace engine

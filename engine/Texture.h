// A picture that can be drawn. The pixels stay in memory until the first
// draw uploads them to the renderer; the renderer's copy is released with the
// texture. On a renderer whose textures can be lost (GL), a texture with a
// source (its file read and decoded again, a label's text rendered again) lets its pixels go once
// uploaded; one without keeps them, so that either can be made again after a loss. A texture may be
// made while its pixels are still being decoded (its size is known from the file's header): the
// first draw waits for them. Shared by every sprite that shows it (std::shared_ptr).
//
//     auto tex = std::make_shared<Texture>("game_4/hat_1.png", std::move(image));
//     Size s = tex->size();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/platform/Renderer.h"

namespace engine {

// Held by pointer only: the decode queue's threads and locks stay out of
// every file that draws a picture.
class AssetReports;
class PendingImage;

class Texture {
public:
    Texture(std::string name, Image image);
    // Pixels of width x height still being decoded; a failed decode is
    // reported through reports (once per asset).
    Texture(std::string name, int width, int height, std::shared_ptr<PendingImage> pending,
            std::shared_ptr<AssetReports> reports = nullptr);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    // Unique in the process: two textures never share one, even at one address.
    std::uint64_t serial() const { return serial_; }
    // Pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Size in design units: the pixel size divided by the content scale.
    Size size() const {
        return {static_cast<float>(width_) / contentScale_,
                static_cast<float>(height_) / contentScale_};
    }
    // Pixels per design unit: 2 for a double-density picture laid out at a
    // half-size design resolution, 1 otherwise.
    float contentScale() const { return contentScale_; }
    void setContentScale(float scale) { contentScale_ = scale > 0 ? scale : 1; }
    // Bytes the picture takes in memory, for the benchmarks.
    size_t byteSize() const { return static_cast<size_t>(width_) * height_ * 4; }

    // The renderer's handle, uploading the pixels on first use (0 on failure,
    // and for a picture whose decode failed, which logs one line).
    TextureId idFor(Renderer& renderer);
    // Waits until the pixels are decoded (at once if they are); pixels
    // decoded outside the program cannot be waited for and stay pending.
    void finishDecoding() { takePending(); }
    // Whether the pixels are decoded (idFor would not wait), and whether they are on this renderer.
    bool isDecoded() const;
    bool isUploadedTo(const Renderer& renderer) const { return renderer_ == &renderer; }
    // How to get the pixels again (the file read and decoded once more).
    using Source = std::function<std::optional<Image>()>;
    void setSource(Source source) { source_ = std::move(source); }
    // How to get the pixels again from a decoder outside the program (the
    // browser's): handed out pending, they are drawn once they are back.
    using PendingSource = std::function<std::shared_ptr<PendingImage>()>;
    void setPendingSource(PendingSource source) { pendingSource_ = std::move(source); }
    bool hasPixelsInMemory() const { return !pixels_.empty(); }
    // The renderer's textures are gone (a lost context): every texture made
    // on it forgets its handle without freeing it, and is made again at its
    // next draw.
    static void forgetUploadsTo(const Renderer& renderer);
    // CPU time a decode worker spent on the pixels (0 if they were decoded in place).
    double decodeSeconds() const { return decodeSeconds_; }

private:
    void takePending();
    void releasePixelsAfterUpload(const Renderer& renderer);

    std::string name_;
    std::uint64_t serial_;
    int width_ = 0;
    int height_ = 0;
    float contentScale_ = 1;
    Image pixels_;  // emptied once uploaded
    std::shared_ptr<PendingImage> pending_;
    std::shared_ptr<AssetReports> reports_;
    double decodeSeconds_ = 0;
    Source source_;
    PendingSource pendingSource_;
    bool failed_ = false;  // the pixels did not decode (logged once)
    Renderer* renderer_ = nullptr;
    TextureId id_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine

// A picture that can be drawn. The pixels stay in memory until the first
// draw uploads them to the renderer; the renderer's copy is released with the
// texture. A texture may be made while its pixels are still being decoded
// (its size is known from the file's header): the first draw waits for them.
// Shared by every sprite that shows it (std::shared_ptr).
//
//     auto tex = std::make_shared<Texture>("game_4/hat_1.png", std::move(image));
//     Size s = tex->size();
#pragma once

#include <memory>
#include <string>

#include "engine/AssetReports.h"
#include "engine/DecodeQueue.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/platform/Renderer.h"

namespace engine {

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
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Bytes the picture takes in memory, for the benchmarks.
    size_t byteSize() const { return static_cast<size_t>(width_) * height_ * 4; }

    // The renderer's handle, uploading the pixels on first use (0 on failure,
    // and for a picture whose decode failed, which logs one line).
    TextureId idFor(Renderer& renderer);
    // Waits until the pixels are decoded (at once if they are).
    void finishDecoding() { takePending(); }
    // Whether the pixels are decoded (idFor would not wait), and whether they are on this renderer.
    bool isDecoded() const { return !pending_ || pending_->done(); }
    bool isUploadedTo(const Renderer& renderer) const { return renderer_ == &renderer; }
    // CPU time a decode worker spent on the pixels (0 if they were decoded in place).
    double decodeSeconds() const { return decodeSeconds_; }

private:
    void takePending();

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    Image pixels_;  // emptied once uploaded
    std::shared_ptr<PendingImage> pending_;
    std::shared_ptr<AssetReports> reports_;
    double decodeSeconds_ = 0;
    Renderer* renderer_ = nullptr;
    TextureId id_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine

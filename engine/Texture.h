// A picture that can be drawn. The pixels stay in memory until the first
// draw uploads them to the renderer; the renderer's copy is released with the
// texture. A texture with a source (the asset file it was decoded from, the
// text a label rendered) lets its pixels go after the upload and makes them
// again from the source when the renderer has lost its textures (a GPU
// context gone with an app pause); one without keeps them. A texture may be made while its pixels
// are still being decoded (its size is known from the file's header): the first draw waits for
// them. Shared by every sprite that shows it (std::shared_ptr).
//
//     auto tex = std::make_shared<Texture>("game_4/hat_1.png", std::move(image));
//     Size s = tex->size();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/DecodeQueue.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/platform/Renderer.h"

namespace engine {

class Texture {
public:
    // Makes the pixels again (nullopt: they cannot be had any more).
    using Source = std::function<std::optional<Image>()>;

    Texture(std::string name, Image image);
    // Pixels of width x height still being decoded.
    Texture(std::string name, int width, int height, std::shared_ptr<PendingImage> pending);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void setSource(Source source) { source_ = std::move(source); }
    bool hasSource() const { return static_cast<bool>(source_); }

    const std::string& name() const { return name_; }
    // Unique in the process: two textures never share one, even at one address.
    std::uint64_t serial() const { return serial_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Bytes the picture takes in memory, for the benchmarks.
    size_t byteSize() const { return static_cast<size_t>(width_) * height_ * 4; }

    // The renderer's handle, uploading the pixels on first use and again after
    // the renderer lost its textures (0 on failure, and for a picture whose
    // decode failed, which logs one line).
    TextureId idFor(Renderer& renderer);
    // Waits until the pixels are decoded (at once if they are); pixels
    // decoded outside the program cannot be waited for and stay pending.
    void finishDecoding() { takePending(); }
    // Whether the pixels are decoded (idFor would not wait), and whether they are on this renderer.
    bool isDecoded() const { return !pending_ || pending_->done(); }
    bool isUploadedTo(const Renderer& renderer) const {
        return renderer_ == &renderer && generation_ == renderer.textureGeneration();
    }
    // CPU time a decode worker spent on the pixels (0 if they were decoded in place).
    double decodeSeconds() const { return decodeSeconds_; }

private:
    void takePending();

    std::string name_;
    std::uint64_t serial_;
    int width_ = 0;
    int height_ = 0;
    Image pixels_;  // emptied once uploaded, if the source can make them again
    Source source_;
    std::shared_ptr<PendingImage> pending_;
    double decodeSeconds_ = 0;
    Renderer* renderer_ = nullptr;
    TextureId id_ = 0;
    std::uint64_t generation_ = 0;  // the renderer's texture generation at the upload
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine

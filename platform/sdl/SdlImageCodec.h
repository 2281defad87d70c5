// engine::ImageCodec on SDL_image: decodes any format SDL_image reads (PNG,
// WebP, JPEG, ...) from memory into straight-alpha RGBA and writes PNG files.
// Pictures over engine::Image's size limits do not decode. Holds no resources.
// The constructor readies SDL_image's PNG and WebP support, so decodes may then
// run on several threads at once (each on its own bytes).
//
//     platform::SdlImageCodec codec;
//     std::optional<engine::Image> image = codec.decode(bytes);
#pragma once

#include "engine/platform/ImageCodec.h"
#include "platform/sdl/LogFunction.h"

namespace platform {

class SdlImageCodec : public engine::ImageCodec {
public:
    // log receives one line per picture that cannot be written; undecodable
    // bytes are the caller's to report, since only it knows the file's name.
    explicit SdlImageCodec(LogFunction log = {});

    std::optional<engine::Image> decode(const std::vector<std::uint8_t>& bytes) override;
    bool writePng(const engine::Image& image, const std::string& path) override;
    bool threadSafe() const override { return true; }
    // Whether this SDL_image reads WebP (the pack's pictures); when not, the
    // constructor logged it and WebP bytes do not decode.
    bool readsWebP() const { return readsWebP_; }
    // SDL keeps an error message per thread (a failed decode sets one).
    void threadEnding() override;

private:
    LogFunction log_;
    bool readsWebP_ = false;
};

}  // namespace platform

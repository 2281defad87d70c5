// Pictures decoded by the browser: the bytes go to the page's image decoder
// (createImageBitmap) and the pixels come back later, from the browser's
// event loop, to the engine's decode queue. Shots are encoded by a canvas
// and kept for the page's driver under their path (web/host.js).
//
//     platform::WebImageCodec codec;   // Platform::images
//     codec.decodeAsync(bytes, [](std::optional<engine::Image> image) { ... });
#pragma once

#include <functional>
#include <map>

#include "engine/platform/ImageCodec.h"

namespace platform {

class WebImageCodec : public engine::ImageCodec {
public:
    // One codec at a time receives the page's answers.
    WebImageCodec();
    ~WebImageCodec() override;

    // The browser has no synchronous decoder: always std::nullopt (logged once).
    std::optional<engine::Image> decode(const std::vector<std::uint8_t>& bytes) override;
    bool writePng(const engine::Image& image, const std::string& path) override;
    bool decodesAsynchronously() const override { return true; }
    void decodeAsync(std::vector<std::uint8_t> bytes, DecodeDone done) override;

    // Called by the page: the picture of request id is width x height; returns
    // where its RGBA bytes go (nullptr for a size no picture can have).
    std::uint8_t* pixelsFor(int id, int width, int height);
    // Called by the page when request id is over, decoded or not.
    void finish(int id);
    // Called after each picture came back: the host has the frame drawn again,
    // since a picture that was not there drew nothing.
    void setOnFinished(std::function<void()> onFinished) { onFinished_ = std::move(onFinished); }

    static WebImageCodec* instance();

private:
    struct Request {
        DecodeDone done;
        std::optional<engine::Image> image;
    };
    std::map<int, Request> requests_;
    std::function<void()> onFinished_;
    int nextId_ = 1;
    bool warned_ = false;
};

}  // namespace platform

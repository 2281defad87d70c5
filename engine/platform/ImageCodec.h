// Decoding and encoding of picture files, implemented by a platform backend.
//
//     std::optional<Image> img = codec.decode(bytes);
//     if (img) codec.writePng(*img, "shot.png");
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace engine {

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // Any format the backend reads (PNG at least). std::nullopt when the bytes
    // are not a picture it can read; never throws.
    virtual std::optional<Image> decode(const std::vector<std::uint8_t>& bytes) = 0;
    virtual bool writePng(const Image& image, const std::string& path) = 0;
    // Whether decode may run on several threads at once.
    virtual bool threadSafe() const { return false; }
    // Called on a thread that decoded, as it ends: frees what the backend keeps per thread.
    virtual void threadEnding() {}

    // A backend that decodes outside the program (the browser) says so here
    // and calls done later from the host's event loop, on the same thread,
    // never from inside decodeAsync. The default decodes at once.
    virtual bool decodesAsynchronously() const { return false; }
    using DecodeDone = std::function<void(std::optional<Image>)>;
    virtual void decodeAsync(std::vector<std::uint8_t> bytes, DecodeDone done) {
        done(decode(bytes));
    }
};

}  // namespace engine

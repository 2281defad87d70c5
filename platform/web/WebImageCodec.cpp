/*
 * Runs picture decoding as a conversation with the page, keyed by a request number. The bytes go
 * out with the number, the page asks for memory of the right size and fills it, then reports the
 * end, and only then does the caller's callback run. The page's answers enter through the two C
 * functions at the bottom, which find the codec through one shared pointer and do nothing when
 * there is none.
 */
#include "platform/web/WebImageCodec.h"

#include <emscripten.h>

#include "engine/Log.h"

namespace platform {
namespace {

WebImageCodec* current = nullptr;

// clang-format off
EM_JS(void, gbDecodePicture, (int id, const std::uint8_t* bytes, int size), {
    Module.gbImages.decode(id, HEAPU8.slice(bytes, bytes + size));
});
EM_JS(int, gbEncodeShot, (const char* path, const std::uint8_t* rgba, int width, int height), {
    return Module.gbImages.keepShot(UTF8ToString(path), HEAPU8.subarray(rgba, rgba + width * height * 4),
                                    width, height) ? 1 : 0;
});
// clang-format on

}  // namespace

WebImageCodec::WebImageCodec() {
    current = this;
}

WebImageCodec::~WebImageCodec() {
    // A codec made later may have taken over the pointer, and the death of an older one must not
    // cut it off.
    if (current == this) current = nullptr;
}

WebImageCodec* WebImageCodec::instance() {
    return current;
}

std::optional<engine::Image> WebImageCodec::decode(const std::vector<std::uint8_t>&) {
    if (!warned_) engine::log("WebImageCodec: the browser decodes pictures only asynchronously");
    warned_ = true;
    return std::nullopt;
}

bool WebImageCodec::writePng(const engine::Image& image, const std::string& path) {
    if (image.empty()) return false;
    return gbEncodeShot(path.c_str(), image.rgba.data(), image.width, image.height) != 0;
}

void WebImageCodec::decodeAsync(std::vector<std::uint8_t> bytes, DecodeDone done) {
    const int id = nextId_++;
    // The request is stored before the page hears of it, so an answer always finds its number. The
    // bridge copies the bytes with slice, so the vector may go when this returns.
    requests_[id].done = std::move(done);
    gbDecodePicture(id, bytes.data(), static_cast<int>(bytes.size()));
}

std::uint8_t* WebImageCodec::pixelsFor(int id, int width, int height) {
    auto it = requests_.find(id);
    // A picture over the engine's limits is refused, as a damaged one is.
    if (it == requests_.end() || !engine::Image::sizeAllowed(width, height)) return nullptr;
    // The pixels are not cleared, so the page has to write all of them before it ends the request.
    it->second.image = engine::Image::uninitialized(width, height);
    return it->second.image->rgba.data();
}

void WebImageCodec::finish(int id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    // Taken out of the map before the callback runs, so the callback may start another decode and
    // a second finish for this number does nothing. An image never asked for or refused arrives as
    // std::nullopt.
    Request request = std::move(it->second);
    requests_.erase(it);
    request.done(std::move(request.image));
    if (onFinished_) onFinished_();
}

}  // namespace platform

extern "C" {

EMSCRIPTEN_KEEPALIVE std::uint8_t* gbImagePixels(int id, int width, int height) {
    platform::WebImageCodec* codec = platform::WebImageCodec::instance();
    return codec ? codec->pixelsFor(id, width, height) : nullptr;
}

EMSCRIPTEN_KEEPALIVE void gbImageDone(int id) {
    if (platform::WebImageCodec* codec = platform::WebImageCodec::instance()) codec->finish(id);
}
}

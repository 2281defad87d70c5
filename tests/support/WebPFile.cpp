/*
 * Encodes an RGBA picture as lossless WebP in memory through libwebp, giving back an empty vector
 * when a step fails.
 */
#include "tests/support/WebPFile.h"

#include <webp/encode.h>

namespace testsupport {

std::vector<std::uint8_t> losslessWebP(const engine::Image& image) {
    WebPConfig config;
    WebPPicture picture;
    if (image.empty() || !WebPConfigInit(&config) || !WebPPictureInit(&picture)) return {};
    config.lossless = 1;
    config.exact = 1;
    config.method = 0;  // the fastest: the tests want the format, not the size
    picture.use_argb = 1;
    picture.width = image.width;
    picture.height = image.height;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    std::vector<std::uint8_t> out;
    // The stride is in bytes, four per pixel with no row padding: a picture 3 wide passes 12. The
    // import relies on the size and use_argb set above.
    if (WebPPictureImportRGBA(&picture, image.rgba.data(), image.width * 4) &&
        WebPEncode(&config, &picture))
        out.assign(writer.mem, writer.mem + writer.size);
    WebPPictureFree(&picture);
    WebPMemoryWriterClear(&writer);
    return out;
}

}  // namespace testsupport

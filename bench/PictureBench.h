// The pack's pictures decoded as they ship (lossless WebP) and as PNG, by the
// engine's codec on one thread: what storing them as WebP costs or saves in
// decoding. The pixels are the same either way, so the textures made and drawn
// from them are too.
//
//     PictureFormatCosts c = comparePictureFormats("", 3);  // PNGs written by libpng
//     report.info("pictures", "decode WebP / PNG", ms(c.webpSeconds) + " / " + ms(c.pngSeconds));
#pragma once

#include <cstddef>
#include <string>

namespace bench {

struct PictureFormatCosts {
    int pictures = 0;
    std::size_t webpBytes = 0, pngBytes = 0;
    double webpSeconds = 0, pngSeconds = 0;  // all pictures once, the median of the repeats
    bool samePixels = true;
    std::string pngSource;  // where the PNGs came from
};

// Every WebP picture of the pack under FileUtils' root and search path. The
// PNG of each comes from pngPack (a pack's "2x" folder, e.g. one written by
// `generate.py --png`) when it holds it, else it is written by libpng from the
// decoded WebP. At most limit pictures (0: all).
PictureFormatCosts comparePictureFormats(const std::string& pngPack, int repeats, int limit = 0);

}  // namespace bench

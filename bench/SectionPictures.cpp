// 8. Pictures: the pack's WebP pictures decoded against the same pictures as
// PNG (GLOOMBERRY_PNG_PACK, e.g. a pack written by `generate.py --png`, or
// PNGs written by libpng from the decoded WebP).
#include <cstdlib>

#include "bench/BenchGame.h"
#include "bench/PictureBench.h"
#include "bench/Suite.h"

namespace bench {

void sectionPictures(const Settings& s, Report& report) {
    useGameAssets();
    const char* pngPack = std::getenv("GLOOMBERRY_PNG_PACK");
    const PictureFormatCosts c =
        comparePictureFormats(pngPack ? pngPack : "", s.smoke ? 1 : 5, s.smoke ? 20 : 0);
    if (c.pictures == 0) {
        report.add("pictures", "WebP pictures ran", "none found", "the pack's", false);
        return;
    }
    report.add("pictures", "WebP and PNG decode to the same pixels", c.samePixels ? "yes" : "no",
               "yes", c.samePixels);
    report.info("pictures", fmt("bytes of %d pictures WebP / PNG", c.pictures),
                fmt("%.2f MB / %.2f MB (PNG %s)", c.webpBytes / 1e6, c.pngBytes / 1e6,
                    c.pngSource.c_str()));
    report.info("pictures", "decode all, one thread, WebP / PNG",
                fmt("%.2f (%s / %s)", c.webpSeconds / c.pngSeconds, ms(c.webpSeconds).c_str(),
                    ms(c.pngSeconds).c_str()));
}

}  // namespace bench

/*
 * Weighs the WebP pictures of the asset pack against PNG twins by size and decoding time. One pass
 * loads both encodings of each picture into memory, adds up their bytes and checks that they
 * decode to the same pixels. Repeated timed passes then decode the loaded lists through the same
 * codec, and the median pass of each format is reported.
 */
#include "bench/PictureBench.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "bench/BenchClock.h"
#include "engine/FileUtils.h"
#include "platform/sdl/SdlImageCodec.h"

namespace bench {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Picture {
    Bytes webp, png;
};

// A file that cannot be read comes back as empty bytes, not as an error.
Bytes read(const fs::path& p) {
    auto bytes = engine::FileUtils::readFile(p.string(), engine::FileUtils::kMaxAssetBytes);
    return bytes ? std::move(*bytes) : Bytes{};
}

// The member pointer picks the encoding, so both formats run through the same loop. The bytes are
// already in memory, so no file reading is timed.
double decodeAll(platform::SdlImageCodec& codec, const std::vector<Picture>& pictures,
                 Bytes Picture::*format) {
    const double t0 = threadSeconds();
    for (const Picture& p : pictures) codec.decode(p.*format);
    return threadSeconds() - t0;
}

}  // namespace

PictureFormatCosts comparePictureFormats(const std::string& pngPack, int repeats, int limit) {
    const engine::FileUtils& files = engine::FileUtils::get();
    const fs::path pack = fs::path(files.assetRoot()) /
                          (files.searchPaths().empty() ? "" : files.searchPaths().front());
    std::vector<fs::path> names;
    for (const auto& e : fs::recursive_directory_iterator(pack))
        if (e.is_regular_file() && e.path().extension() == ".webp")
            names.push_back(fs::relative(e.path(), pack));
    // Directory iteration has no set order; sorting first makes a limit keep the same pictures on
    // each run. A limit of 0 or less keeps them all.
    std::sort(names.begin(), names.end());
    if (limit > 0 && names.size() > static_cast<size_t>(limit)) names.resize(limit);

    platform::SdlImageCodec codec;
    PictureFormatCosts costs;
    costs.pngSource = pngPack.empty() ? "written by libpng" : pngPack;
    // The process id keeps runs side by side from overwriting each other's scratch file.
    const fs::path scratch =
        fs::temp_directory_path() / ("gloomberry_bench_png_" + std::to_string(getpid()) + ".png");
    std::vector<Picture> pictures;
    for (const fs::path& name : names) {
        Picture p;
        p.webp = read(pack / name);
        const std::optional<engine::Image> pixels = codec.decode(p.webp);
        // A picture that does not decode counts in neither the sizes nor the timings.
        if (!pixels) continue;
        // For example, a/b.webp is looked up as a/b.png under pngPack.
        const fs::path given = fs::path(pngPack) / fs::path(name).replace_extension(".png");
        if (!pngPack.empty() && fs::exists(given)) {
            p.png = read(given);
        } else if (codec.writePng(*pixels, scratch.string())) {
            p.png = read(scratch);
            if (!pngPack.empty()) costs.pngSource = pngPack + " (some written by libpng)";
        }
        const std::optional<engine::Image> again = codec.decode(p.png);
        // Once one picture differs, the result stays false.
        costs.samePixels = costs.samePixels && again && again->width == pixels->width &&
                           again->height == pixels->height && again->rgba == pixels->rgba;
        costs.webpBytes += p.webp.size();
        costs.pngBytes += p.png.size();
        pictures.push_back(std::move(p));
    }
    fs::remove(scratch);
    costs.pictures = static_cast<int>(pictures.size());

    // Alternated, so that a machine slowing down or speeding up weighs on both alike.
    std::vector<double> webp, png;
    // At least one round runs, so the medians have a sample; three rounds go webp, png, png, webp,
    // webp, png.
    for (int r = 0; r < std::max(1, repeats); ++r) {
        const bool webpFirst = r % 2 == 0;
        if (webpFirst) webp.push_back(decodeAll(codec, pictures, &Picture::webp));
        png.push_back(decodeAll(codec, pictures, &Picture::png));
        if (!webpFirst) webp.push_back(decodeAll(codec, pictures, &Picture::webp));
    }
    costs.webpSeconds = median(webp);
    costs.pngSeconds = median(png);
    return costs;
}

}  // namespace bench

/*
 * Measures how far two RGBA images differ and reports it as numbers, a line of text and PNG files.
 * compareFrames only measures; the verdict is left to withinTolerance, where callers can pass
 * limits of their own. differenceImage marks pixels by the same kNearLevels limit that
 * compareFrames counts with.
 */
#include "tests/platform/FrameComparison.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/sdl/SdlImageCodec.h"

namespace gloomberry::testing {

// Takes the largest mean rather than their average, so an error in one channel is not diluted by
// three good ones.
double FrameDifference::worstMean() const {
    return *std::max_element(std::begin(meanAbs), std::end(meanAbs));
}

std::string FrameDifference::describe() const {
    if (!sameSize) return "frames of different sizes";
    char text[128];
    std::snprintf(text, sizeof text, "mean |d| %.3f %.3f %.3f %.3f, %.3f %% within %d", meanAbs[0],
                  meanAbs[1], meanAbs[2], meanAbs[3], withinShare * 100, kNearLevels);
    return text;
}

FrameDifference compareFrames(const engine::Image& a, const engine::Image& b) {
    FrameDifference d;
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        // The means stay 0 and the share 1, as for a perfect match, so only this flag tells the
        // two cases apart.
        d.sameSize = false;
        return d;
    }
    const size_t pixels = static_cast<size_t>(a.width) * a.height;
    // Avoids dividing by zero below; two empty images count as equal.
    if (pixels == 0) return d;
    unsigned long long sums[4] = {0, 0, 0, 0};
    size_t within = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            const int diff = std::abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]);
            sums[c] += static_cast<unsigned>(diff);
            worst = std::max(worst, diff);
        }
        // Adds 1 or 0: differences of 3, 8, 0, 0 count as within, 3, 9, 0, 0 do not.
        within += worst <= FrameDifference::kNearLevels;
    }
    for (int c = 0; c < 4; ++c) d.meanAbs[c] = static_cast<double>(sums[c]) / pixels;
    d.withinShare = static_cast<double>(within) / pixels;
    return d;
}

engine::Image differenceImage(const engine::Image& a, const engine::Image& b) {
    const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
    engine::Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &a.rgba[(static_cast<size_t>(y) * a.width + x) * 4];
            const std::uint8_t* q = &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
            std::uint8_t* o = out.pixel(x, y);
            int worst = 0;
            // Alpha counts here but is not drawn below: a pixel differing only in alpha stays
            // black up to 8 levels and turns red beyond. A colour difference of 5 shows as 40.
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(p[c] - q[c]));
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<std::uint8_t>(std::min(255, std::abs(p[c] - q[c]) * 8));
            if (worst > FrameDifference::kNearLevels) {
                o[0] = 255;
                o[1] = 0;
                o[2] = 0;
            }
            o[3] = 255;
        }
    }
    return out;
}

std::string writeComparison(const std::string& base, const engine::Image& gles2,
                            const engine::Image& software) {
    std::error_code ignored;
    std::filesystem::create_directory(std::filesystem::path(base).parent_path(), ignored);
    platform::SdlImageCodec codec;
    // Stops at the first failure, so files written before it remain although the note is empty.
    const bool ok = codec.writePng(gles2, base + "_gles2.png") &&
                    codec.writePng(software, base + "_software.png") &&
                    codec.writePng(differenceImage(gles2, software), base + "_diff.png");
    return ok ? "; written to " + base + "_{gles2,software,diff}.png" : "";
}

}  // namespace gloomberry::testing

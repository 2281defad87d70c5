/*
 * Measures how far two renderings of one frame differ and leaves evidence for people to look at.
 * The comparison yields each channel's mean difference, the share of pixels that nearly match and
 * a structural similarity (SSIM) score, which can then be put into one line of text. Separately,
 * both frames and a picture of their differences can be written as PNG files. Frames of different
 * sizes are not measured, though a difference picture can still be made of the area they share.
 */
#include "tests/platform/FrameComparison.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/sdl/SdlImageCodec.h"

namespace gloomberry::testing {

// Alpha counts here as a fourth channel, unlike in the SSIM score, which looks at colour only.
double FrameDifference::worstMean() const {
    return *std::max_element(std::begin(meanAbs), std::end(meanAbs));
}

std::string FrameDifference::describe() const {
    if (!sameSize) return "frames of different sizes";
    char text[128];
    std::snprintf(text, sizeof text, "mean |d| %.3f %.3f %.3f %.3f, %.3f %% within %d, SSIM %.4f",
                  meanAbs[0], meanAbs[1], meanAbs[2], meanAbs[3], withinShare * 100, kNearLevels,
                  ssim);
    return text;
}

namespace {

constexpr int kWindow = 8;
// Windows overlap by half, so a flaw on the border of one lies inside a neighbour. In a frame 20
// wide they start at 0, 4, 8 and 12.
constexpr int kStride = kWindow / 2;

// The mean SSIM of one channel over the windows that fit in the frame (the whole frame as one
// window when it is smaller than one).
double channelSsim(const engine::Image& a, const engine::Image& b, int channel) {
    // The usual SSIM constants for 8-bit levels. They keep the division defined for flat windows,
    // where the variances are 0: black against black gives 1, black against white about 0.0001.
    constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    const int ww = std::min(kWindow, a.width), wh = std::min(kWindow, a.height);
    double total = 0;
    int windows = 0;
    for (int y0 = 0; y0 + wh <= a.height; y0 += kStride) {
        for (int x0 = 0; x0 + ww <= a.width; x0 += kStride) {
            double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
            for (int y = y0; y < y0 + wh; ++y) {
                const size_t row = static_cast<size_t>(y) * a.width;
                for (int x = x0; x < x0 + ww; ++x) {
                    const double p = a.rgba[(row + x) * 4 + channel];
                    const double q = b.rgba[(row + x) * 4 + channel];
                    sa += p;
                    sb += q;
                    saa += p * p;
                    sbb += q * q;
                    sab += p * q;
                }
            }
            const double n = static_cast<double>(ww) * wh;
            const double ma = sa / n, mb = sb / n;
            // Variance and covariance come from the running sums, as the mean of the products less
            // the product of the means, so one pass over the window is enough.
            const double va = saa / n - ma * ma, vb = sbb / n - mb * mb, cov = sab / n - ma * mb;
            total +=
                ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            ++windows;
        }
    }
    return windows ? total / windows : 1.0;
}

}  // namespace

FrameDifference compareFrames(const engine::Image& a, const engine::Image& b) {
    FrameDifference d;
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        d.sameSize = false;
        return d;
    }
    const size_t pixels = static_cast<size_t>(a.width) * a.height;
    // An empty frame keeps the default results; going on would divide by a pixel count of 0.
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
        // A pixel is near only if its worst channel is, alpha included; the comparison adds 1 or
        // 0.
        within += worst <= FrameDifference::kNearLevels;
    }
    for (int c = 0; c < 4; ++c) d.meanAbs[c] = static_cast<double>(sums[c]) / pixels;
    d.withinShare = static_cast<double>(within) / pixels;
    // The lowest channel is kept rather than an average, so damage to one colour is not hidden by
    // the other two.
    for (int c = 0; c < 3; ++c) d.ssim = std::min(d.ssim, channelSsim(a, b, c));
    return d;
}

engine::Image differenceImage(const engine::Image& a, const engine::Image& b) {
    // Only the shared top left area is drawn when the sizes differ, and each source row is then
    // found by its own image's width.
    const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
    engine::Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &a.rgba[(static_cast<size_t>(y) * a.width + x) * 4];
            const std::uint8_t* q = &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
            std::uint8_t* o = out.pixel(x, y);
            int worst = 0;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(p[c] - q[c]));
            // Differences are made eight times stronger to be visible: 3 levels show as 24, and 32
            // or more as 255.
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<std::uint8_t>(std::min(255, std::abs(p[c] - q[c]) * 8));
            // Solid red marks the pixels compareFrames() does not count as near, including those
            // that differ in alpha alone.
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

// Returns text to append to a failure message, or nothing if any of the three files could not be
// written; the first failure stops the rest.
std::string writeComparison(const std::string& base, const engine::Image& gles2,
                            const engine::Image& software) {
    // The error is dropped because a folder that cannot be made shows up as a failed write below.
    // Only the last folder of the path is created, so its parent must exist.
    std::error_code ignored;
    std::filesystem::create_directory(std::filesystem::path(base).parent_path(), ignored);
    platform::SdlImageCodec codec;
    const bool ok = codec.writePng(gles2, base + "_gles2.png") &&
                    codec.writePng(software, base + "_software.png") &&
                    codec.writePng(differenceImage(gles2, software), base + "_diff.png");
    return ok ? "; written to " + base + "_{gles2,software,diff}.png" : "";
}

}  // namespace gloomberry::testing

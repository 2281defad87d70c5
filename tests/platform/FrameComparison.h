// Two renderings of one frame compared: the mean absolute difference of each
// channel, the share of pixels whose every channel is within 8 levels, and the
// structural similarity (SSIM) of the colour channels, the lowest of the three.
// The renderer contract (docs/engine.md): every channel's mean at most 1.5
// levels and SSIM at least 0.98.
//
//     FrameDifference d = compareFrames(gles2Frame, softwareFrame);
//     if (!d.withinContract()) codec.writePng(differenceImage(a, b), "diff.png");
#pragma once

#include <string>

#include "engine/Image.h"

namespace gloomberry::testing {

struct FrameDifference {
    double meanAbs[4] = {0, 0, 0, 0};  // R, G, B, A
    double withinShare = 1;            // pixels with every channel within kNearLevels
    double ssim = 1;                   // the lowest of R, G and B (see compareFrames)
    bool sameSize = true;

    static constexpr int kNearLevels = 8;
    static constexpr double kMaxMean = 1.0;
    static constexpr double kMinWithinShare = 0.995;
    static constexpr double kContractMaxMean = 1.5;
    static constexpr double kContractMinSsim = 0.98;

    double worstMean() const;
    bool withinTolerance(double maxMean = kMaxMean, double minWithinShare = kMinWithinShare) const {
        return sameSize && worstMean() <= maxMean && withinShare >= minWithinShare;
    }
    // The renderer contract: what one renderer's screenshots must be to stand for another's.
    bool withinContract() const {
        return sameSize && worstMean() <= kContractMaxMean && ssim >= kContractMinSsim;
    }
    // "mean |d| 0.12 0.10 0.15 0.00, 99.97 % within 8, SSIM 0.9987".
    std::string describe() const;
};

// SSIM over 8 x 8 windows a half window apart, with the usual constants ((0.01 * 255)^2,
// (0.03 * 255)^2), averaged over the frame, for each colour channel.
FrameDifference compareFrames(const engine::Image& a, const engine::Image& b);
// Opaque: black where the two agree, each channel's difference times 8 elsewhere, and pure
// red where a pixel is over the 8 levels.
engine::Image differenceImage(const engine::Image& a, const engine::Image& b);

// Both renderings and their difference side by side: base + "_gles2.png", "_software.png"
// and "_diff.png", base's folder made first. Returns the note for a failure message,
// "; written to base_{gles2,software,diff}.png", or "" when one could not be written.
std::string writeComparison(const std::string& base, const engine::Image& gles2,
                            const engine::Image& software);

}  // namespace gloomberry::testing

// Two renderings of one frame compared pixel by pixel: the mean absolute
// difference of each channel and the share of pixels whose every channel is
// within 8 levels. Within tolerance: every channel's mean at most 1.0 and at
// least 99.5 % of the pixels within 8 levels.
//
//     FrameDifference d = compareFrames(gles2Frame, softwareFrame);
//     if (!d.withinTolerance()) codec.writePng(differenceImage(a, b), "diff.png");
#pragma once

#include <string>

#include "engine/Image.h"

namespace gloomberry::testing {

struct FrameDifference {
    double meanAbs[4] = {0, 0, 0, 0};  // R, G, B, A
    double withinShare = 1;            // pixels with every channel within kNearLevels
    bool sameSize = true;

    static constexpr int kNearLevels = 8;
    static constexpr double kMaxMean = 1.0;
    static constexpr double kMinWithinShare = 0.995;

    double worstMean() const;
    bool withinTolerance(double maxMean = kMaxMean, double minWithinShare = kMinWithinShare) const {
        return sameSize && worstMean() <= maxMean && withinShare >= minWithinShare;
    }
    // "mean |d| 0.12 0.10 0.15 0.00, 99.97 % within 8".
    std::string describe() const;
};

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

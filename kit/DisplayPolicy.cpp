/*
 * Maps a frame size to a design size, policy and content scale by walking a constant table from
 * the top until a rule matches.
 */
#include "kit/DisplayPolicy.h"

#include <cassert>
#include <iterator>

namespace gloomberry {
namespace {

using engine::ResolutionPolicy;

enum class Test {
    HeightAtLeast,  // h >= value
    EitherSideIs,   // w == value or h == value, exactly
    Always,
};

struct Rule {
    Test test;
    float value;
    float designWidth;
    float designHeight;  // 0: the frame height itself
    ResolutionPolicy policy;
    float contentScale;  // pixels of an asset picture per design unit
};

// Order matters: a 1024 x 600 frame fits both the 1024 rule and the 540 one below it, and must
// meet the 1024 rule first to keep its own height. The Always row has to stay last, since no row
// after it could be reached.
constexpr Rule kRules[] = {
    {Test::HeightAtLeast, 1440, 1080, 640, ResolutionPolicy::ExactFit, 1},
    {Test::EitherSideIs, 2048, 1024, 768, ResolutionPolicy::NoBorder, 1},
    {Test::HeightAtLeast, 1080, 1080, 640, ResolutionPolicy::ExactFit, 1},
    {Test::EitherSideIs, 1024, 1024, 0, ResolutionPolicy::NoBorder, 1},
    {Test::HeightAtLeast, 540, 1080, 640, ResolutionPolicy::ExactFit, 1},
    {Test::EitherSideIs, 960, 960, 640, ResolutionPolicy::NoBorder, 1},
    {Test::Always, 0, 540, 320, ResolutionPolicy::ExactFit, 2},
};

bool matches(const Rule& rule, engine::Size frame) {
    switch (rule.test) {
        case Test::HeightAtLeast:
            return frame.height >= rule.value;
        case Test::EitherSideIs:
            // Exact comparison works because whole pixel counts of this size are represented
            // exactly in a float.
            return frame.width == rule.value || frame.height == rule.value;
        case Test::Always:
            return true;
    }
    return false;
}

}  // namespace

DisplayPolicy::Choice DisplayPolicy::choose(engine::Size frame) {
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        const Rule& rule = kRules[i];
        if (!matches(rule, frame)) continue;
        // For 1024 x 600 the fourth rule has height 0, so the design becomes 1024 x 600.
        const float height = rule.designHeight > 0 ? rule.designHeight : frame.height;
        return {
            static_cast<int>(i) + 1, {rule.designWidth, height}, rule.policy, rule.contentScale};
    }
    // Reached only if the table loses its catch-all row; with asserts compiled out the caller then
    // gets rule 0.
    assert(false && "the last display rule matches every frame");
    return {};
}

}  // namespace gloomberry

#include <gtest/gtest.h>

#include "kit/DisplayPolicy.h"

namespace gloomberry {
namespace {

using engine::ResolutionPolicy;

struct Case {
    float w, h;
    int rule;
    float designW, designH;
    ResolutionPolicy policy;
};

constexpr ResolutionPolicy kFit = ResolutionPolicy::ExactFit;
constexpr ResolutionPolicy kNoBorder = ResolutionPolicy::NoBorder;

constexpr Case kCases[] = {
    {2560, 1600, 1, 1080, 640, kFit},
    {2048, 1536, 1, 1080, 640, kFit},  // would also be a 2048 screen: rule 1 comes first
    {2048, 1152, 2, 1024, 768, kNoBorder},
    {2048, 1000, 2, 1024, 768, kNoBorder},
    {1920, 1080, 3, 1080, 640, kFit},
    {1024, 600, 4, 1024, 600, kNoBorder},
    {1024, 500, 4, 1024, 500, kNoBorder},
    {1280, 720, 5, 1080, 640, kFit},
    {960, 640, 5, 1080, 640, kFit},  // would also be a 960 screen: rule 5 comes first
    {960, 540, 5, 1080, 640, kFit},
    {960, 500, 6, 960, 640, kNoBorder},
    {800, 480, 7, 540, 320, kFit},
    {1023.5f, 539.9f, 7, 540, 320, kFit},  // equality is exact, thresholds are >=
    {0, 0, 7, 540, 320, kFit},
    // portrait frames: the height tests see the long side
    {1600, 2560, 1, 1080, 640, kFit},
    {1536, 2048, 1, 1080, 640, kFit},
    {1152, 2048, 1, 1080, 640, kFit},
    {1080, 1920, 1, 1080, 640, kFit},
    {600, 1024, 4, 1024, 1024, kNoBorder},
    {720, 1280, 3, 1080, 640, kFit},
    {540, 960, 5, 1080, 640, kFit},
    {480, 800, 5, 1080, 640, kFit},
    {320, 480, 7, 540, 320, kFit},
    {500, 960, 5, 1080, 640, kFit},
};

TEST(DisplayPolicy, FirstMatchingRuleWins) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const DisplayPolicy::Choice got = DisplayPolicy::choose({c.w, c.h});
        EXPECT_EQ(got.rule, c.rule);
        EXPECT_EQ(got.design, (engine::Size{c.designW, c.designH}));
        EXPECT_EQ(got.policy, c.policy);
        // The pictures are drawn for 1080 x 640: only the half-size design counts them double.
        EXPECT_EQ(got.contentScale, c.designW == 540 ? 2.0f : 1.0f);
    }
}

}  // namespace
}  // namespace gloomberry

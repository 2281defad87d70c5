// Where the splash and the focus-area page put their nodes, against their
// layout factors at two frame shapes (16:9 and 4:3), sizes read from the dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Screens.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

using engine::Vec2;
using testsupport::expectLayout;
using testsupport::expectLayoutAtEveryFrame;
using testsupport::LayoutRow;
using testsupport::LayoutView;

class PageLayout : public ScreenLayoutFixture {};

TEST_F(PageLayout, SplashPictureAtTheCentre) {
    const std::vector<LayoutRow> rows = {
        {"bg_splash",
         [](const LayoutView& v) {
             return Vec2{v.W / 2, v.H / 2};
         }},
    };
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        open(frameSize, &Screens::splash);
        return dump();
    });
}

TEST_F(PageLayout, FocusAreaButtonsRoundTheCentre) {
    // In background widths and heights from the centre, each kept on screen.
    struct Offset {
        float x, y;
    };
    constexpr Offset kAreas[] = {{-0.18f, 0.322f}, {0.18f, 0.322f},   {0.306f, 0.0f},
                                 {0.18f, -0.322f}, {-0.18f, -0.322f}, {-0.306f, 0.0f}};
    std::vector<LayoutRow> rows = {
        {"background",
         [](const LayoutView& v) {
             return Vec2{v.W / 2, v.H / 2};
         }},
    };
    for (int i = 0; i < 6; ++i) {
        const std::string name = "area_" + std::to_string(i + 1);
        rows.push_back({name, [=](const LayoutView& v) {
                            return v.onScreen(v.fromCentre("background", kAreas[i].x, kAreas[i].y),
                                              name);
                        }});
    }
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        open(frameSize, &Screens::focusAreas);
        return dump();
    });
}

}  // namespace
}  // namespace gloomberry::testing

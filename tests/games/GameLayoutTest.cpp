// Where the games put their nodes, checked against each layout's own factors
// at two frame shapes (16:9 and 4:3), with sizes read from the dump: the
// hats, the lambs' places and the reward (its point and its fade).
#include <algorithm>
#include <vector>

#include "app/Screens.h"
#include "games/Game05Scene.h"
#include "tests/games/GameTestSupport.h"
#include "tests/support/LayoutCheck.h"

namespace gloomberry::testing {
namespace {

using engine::Vec2;
using testsupport::expectLayout;
using testsupport::LayoutRow;
using testsupport::LayoutView;

constexpr engine::Size kFrames[] = {{1280, 720}, {1024, 768}};

class GameLayout : public GameSceneFixture {
protected:
    void open(engine::Size frameSize, Screens::Factory screen) {
        startGameLevel(screen, 0, {1, 1, 1}, 1, frameSize);
    }
};

TEST_F(GameLayout, HatsAndTheItemUnderTheMiddleHat) {
    // Hat 2 sits 0.55 of its height below the centre (lifted until the row is
    // on screen) and starts raised by its height; hats 1 and 3 are 1.1 hat
    // widths beside it; the item is 0.05 of its width right of hat 2 and 0.6
    // of its height above the hat's lower edge, where the hat came down.
    const auto hatY = [](const LayoutView& v) {
        return std::max(v.H / 2 - 0.55f * v.h("hat_2"), v.h("hat_2") / 2);
    };
    const std::vector<LayoutRow> rows = {
        {"bg",
         [](const LayoutView& v) {
             return Vec2{v.W / 2, v.H / 2};
         }},
        {"hat_2",
         [&](const LayoutView& v) {
             return Vec2{v.W / 2, hatY(v) + v.h("hat_2")};
         }},
        {"hat_1",
         [&](const LayoutView& v) {
             return Vec2{v.W / 2 - 1.1f * v.w("hat_2"), hatY(v) + v.h("hat_2")};
         }},
        {"hat_3",
         [&](const LayoutView& v) {
             return Vec2{v.W / 2 + 1.1f * v.w("hat_2"), hatY(v) + v.h("hat_2")};
         }},
        {"item",
         [&](const LayoutView& v) {
             return Vec2{v.W / 2 + 0.05f * v.w("item"),
                         hatY(v) - v.h("hat_2") / 2 + 0.6f * v.h("item")};
         }},
    };
    for (engine::Size frameSize : kFrames) {
        SCOPED_TRACE(::testing::Message() << frameSize.width << " x " << frameSize.height);
        open(frameSize, &Screens::game04);
        expectLayout(dump(), rows);
    }
}

TEST_F(GameLayout, TheLambsStandAtTheirPlacesOfTheField) {
    // The eight places in factors of the field's box from the centre.
    struct Place {
        float a, b;
    };
    constexpr Place kPlaces[] = {{-0.196f, 0.008f},  {0.0f, 0.12f},    {0.208f, 0.042f},
                                 {-0.066f, -0.124f}, {0.112f, -0.12f}, {-0.206f, -0.255f},
                                 {0.014f, -0.337f},  {0.239f, -0.227f}};
    std::vector<LayoutRow> rows = {
        {"bg",
         [](const LayoutView& v) {
             return Vec2{v.W / 2, v.H / 2};
         }},
        {"fg",
         [](const LayoutView& v) {
             return Vec2{v.W / 2, v.H / 2};
         }},
    };
    for (int p = 0; p < 8; ++p)
        rows.push_back({"lamb_" + std::to_string(p + 1), [p, kPlaces](const LayoutView& v) {
                            return v.fromCentre("bg", kPlaces[p].a, kPlaces[p].b);
                        }});
    for (engine::Size frameSize : kFrames) {
        SCOPED_TRACE(::testing::Message() << frameSize.width << " x " << frameSize.height);
        open(frameSize, &Screens::game03);
        expectLayout(dump(), rows);
    }
}

TEST_F(GameLayout, TheRewardStandsAtItsPointsOfTheBackgroundAndFadesInOverASecond) {
    // The smoke screen and the cloud at the centre; rufo at (0.082, 0.004) and
    // wendle at (-0.048, 0.01) of the background's box from the centre.
    const std::vector<LayoutRow> rows = {
        {"smoke_screen", [](const LayoutView& v) { return v.fromCentre("bg", 0, 0); }},
        {"cloud", [](const LayoutView& v) { return v.fromCentre("bg", 0, 0); }},
        {"rufo", [](const LayoutView& v) { return v.fromCentre("bg", 0.082f, 0.004f); }},
        {"wendle", [](const LayoutView& v) { return v.fromCentre("bg", -0.048f, 0.01f); }},
    };
    for (engine::Size frameSize : kFrames) {
        SCOPED_TRACE(::testing::Message() << frameSize.width << " x " << frameSize.height);
        open(frameSize, &Screens::game05);
        layerOf<Game05Scene>()->fn_stars();
        frame();
        expectLayout(dump(), rows);

        // Half way through the fade-in every reward node is about half opaque.
        runFor(0.5 - 1.0 / 60);
        for (const char* name : {"smoke_screen", "cloud", "rufo", "wendle"})
            EXPECT_NEAR(DumpNode::read(dump(), name).opacity, 128, 8) << name << " at 0.5 s";
        runFor(0.5);
        for (const char* name : {"smoke_screen", "cloud", "rufo", "wendle"})
            EXPECT_EQ(DumpNode::read(dump(), name).opacity, 255) << name << " at 1 s";
    }
}

}  // namespace
}  // namespace gloomberry::testing

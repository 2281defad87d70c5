// The design-resolution policies: what part of the design area a frame shows
// and where a touch pixel lands in design coordinates.
#include <cmath>
#include <string>

#include "engine/View.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;
using engine::View;

// Checks how a View fits a design area into a frame, as pure arithmetic first and then through the
// director. A table of frames, designs and policies feeds one parameterised test, which compares
// the visible area and converts touches at known points. Separate tests cover zero sizes and a
// resized frame, and the last sends a real touch through a director that has been given its own
// view.
struct PolicyCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Size visible;
    Vec2 origin;
};

void PrintTo(const PolicyCase& c, std::ostream* os) {
    *os << c.name;
}

// NoBorder uses the larger of the two scales on both axes. For 2048 x 1152 on 1024 x 768 these are
// 2 and 1.5, so 2 applies and 1024 x 576 design units fit; for 768 x 1024 they are 0.75 and 1.33,
// which leaves 576 x 768. The origin stays (0, 0), so the visible area starts at the design's
// bottom-left corner. ExactFit scales each axis on its own and shows the whole design.
const PolicyCase kPolicies[] = {
    // A 16:9 screen on a 4:3 design: no border crops the top and bottom.
    {"NoBorderWide", {2048, 1152}, {1024, 768}, ResolutionPolicy::NoBorder, {1024, 576}, {0, 0}},
    // A portrait screen crops the sides instead.
    {"NoBorderTall", {768, 1024}, {1024, 768}, ResolutionPolicy::NoBorder, {576, 768}, {0, 0}},
    {"NoBorderSameAspect",
     {2048, 1536},
     {1024, 768},
     ResolutionPolicy::NoBorder,
     {1024, 768},
     {0, 0}},
    {"ExactFitWide", {2048, 1152}, {1024, 768}, ResolutionPolicy::ExactFit, {1024, 768}, {0, 0}},
    {"ExactFitSmaller", {640, 480}, {1280, 720}, ResolutionPolicy::ExactFit, {1280, 720}, {0, 0}},
};

class Policies : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(Policies, VisibleAreaAndTouchConversion) {
    const PolicyCase& c = GetParam();
    View view("test", c.frame);
    view.setDesignResolution(c.design, c.policy);
    // A tolerance is needed because scales such as 4/3 have no exact floating-point value.
    const auto expectNear = [](Vec2 got, Vec2 want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-3) << what;
        EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    };
    const Size v = view.visibleSize();
    expectNear({v.width, v.height}, {c.visible.width, c.visible.height}, "visible size");
    expectNear(view.visibleOrigin(), c.origin, "visible origin");

    // The frame's corners are the visible area's corners (pixels y down, design y up).
    expectNear(view.screenToDesign({0, 0}), {c.origin.x, c.origin.y + c.visible.height},
               "top left");
    expectNear(view.screenToDesign({c.frame.width, c.frame.height}),
               {c.origin.x + c.visible.width, c.origin.y}, "bottom right");
    // The frame's centre is the centre of the visible area, where the
    // screens put their middle (W / 2, H / 2).
    expectNear(view.screenToDesign({c.frame.width / 2, c.frame.height / 2}),
               {c.origin.x + c.visible.width / 2, c.origin.y + c.visible.height / 2}, "centre");
    // Drawing maps the same way back.
    const Vec2 p{c.origin.x + 10, c.origin.y + 20};
    // In NoBorderWide, (10, 20) is drawn at pixel (20, 1112), which is 40 pixels above the bottom
    // of the frame, and converts back to (10, 20).
    expectNear(view.screenToDesign(view.designToScreen().apply(p)), p, "round trip");
}

INSTANTIATE_TEST_SUITE_P(Cases, Policies, ::testing::ValuesIn(kPolicies),
                         [](const auto& info) { return std::string(info.param.name); });

// Scales are quotients of these sizes, so a zero on either side could turn into an infinity or a
// NaN and spread to each position computed from it. Both policies are tried with frames and
// designs that are empty on one axis or both.
TEST(ViewTest, EmptyFramesAndDesignsGiveFiniteValues) {
    const Size sizes[] = {{0, 0}, {0, 720}, {1280, 0}};
    for (ResolutionPolicy policy : {ResolutionPolicy::ExactFit, ResolutionPolicy::NoBorder}) {
        for (Size frame : sizes) {
            for (Size design : {Size{1024, 768}, Size{0, 0}}) {
                View view("test", frame);
                view.setDesignResolution(design, policy);
                const Size v = view.visibleSize();
                const Vec2 o = view.visibleOrigin();
                const Vec2 t = view.screenToDesign({10, 10});
                for (float f :
                     {v.width, v.height, o.x, o.y, t.x, t.y, view.scaleX(), view.scaleY()})
                    EXPECT_TRUE(std::isfinite(f)) << frame.width << "x" << frame.height;
                EXPECT_GE(v.width, 0);
                EXPECT_GE(v.height, 0);
            }
        }
    }
}

TEST(ViewTest, ResizingTheFrameKeepsTheDesignResolution) {
    View view("test", {2048, 1152});
    view.setDesignResolution({1024, 768}, ResolutionPolicy::NoBorder);
    // The visible area must be worked out again from the stored design and policy: it goes from
    // 1024 x 576 to the 576 x 768 of the NoBorderTall row.
    view.setFrameSize({768, 1024});
    EXPECT_EQ(view.designSize(), Size(1024, 768));
    EXPECT_NEAR(view.visibleSize().width, 576, 1e-3);
    EXPECT_NEAR(view.visibleSize().height, 768, 1e-3);
}

class DirectorViewTest : public EngineTest {};

TEST_F(DirectorViewTest, TouchesAreConvertedThroughTheViewsPolicy) {
    auto view = std::make_unique<View>("test", Size{2048, 1152});
    view->setDesignResolution({1024, 768}, ResolutionPolicy::NoBorder);
    // The director takes ownership, so the policy is set on the view before it is moved in.
    // getWinSize() then reports the whole design, while getVisibleSize() reports the cropped part.
    director().setView(std::move(view));
    EXPECT_EQ(director().getVisibleSize(), Size(1024, 576));
    EXPECT_EQ(director().getVisibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(director().getWinSize(), Size(1024, 768));

    // Starts at a value that the final checks reject, so a touch that never arrives fails the
    // test.
    Vec2 got{-1, -1};
    auto l = engine::TouchListener::create();
    l->onTouchBegan = [&](engine::Touch* t) {
        got = t->getLocation();
        return false;
    };
    director().eventDispatcher().addListener(l, layer());
    // Row 1152 is the frame's full height. At scale 2 that is 576 units below the top of the
    // visible area, which is design y 0.
    director().touchBegan({0, 1152});  // the bottom-left pixel
    EXPECT_NEAR(got.x, 0, 1e-3);
    EXPECT_NEAR(got.y, 0, 1e-3);
}

}  // namespace
}  // namespace enginetest

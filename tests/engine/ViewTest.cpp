// The design-resolution policies: what part of the design area a frame shows
// and where a touch pixel lands in design coordinates.
#include <cmath>
#include <string>

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"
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

// A frame of a new shape shows the picture of the start whole, scaled alike
// on both axes and centred, whatever the policy; the visible size stays.
struct ResizeCase {
    const char* name;
    Size start;
    Size design;
    ResolutionPolicy policy;
    Size resized;
    engine::Rect picture;
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.name;
}

const ResizeCase kResizes[] = {
    {"WiderExactFit",
     {1280, 720},
     {1080, 640},
     ResolutionPolicy::ExactFit,
     {1600, 600},
     {800.0f / 3, 0, 3200.0f / 3, 600}},
    {"TallerNoBorder",
     {2048, 1152},
     {1024, 768},
     ResolutionPolicy::NoBorder,
     {768, 1024},
     {0, 296, 768, 432}},
    {"SameShapeLarger",
     {1280, 720},
     {1080, 640},
     ResolutionPolicy::ExactFit,
     {1920, 1080},
     {0, 0, 1920, 1080}},
    // Turned to portrait: the landscape picture across the middle.
    {"Portrait",
     {844, 390},
     {540, 320},
     ResolutionPolicy::ExactFit,
     {390, 844},
     {0, 331.896f, 390, 180.213f}},
};

class Resizes : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(Resizes, ThePictureKeepsItsShapeAndTouchesFollowIt) {
    const ResizeCase& c = GetParam();
    View view("test", c.start);
    view.setDesignResolution(c.design, c.policy);
    const Size visible = view.visibleSize();
    const float shape = view.scaleX() / view.scaleY();
    view.setFrameSize(c.resized);
    EXPECT_EQ(view.designSize(), c.design);
    EXPECT_NEAR(view.visibleSize().width, visible.width, 1e-3);
    EXPECT_NEAR(view.visibleSize().height, visible.height, 1e-3);
    const engine::Rect p = view.pictureRect();
    EXPECT_NEAR(p.origin.x, c.picture.origin.x, 1e-2);
    EXPECT_NEAR(p.origin.y, c.picture.origin.y, 1e-2);
    EXPECT_NEAR(p.size.width, c.picture.size.width, 1e-2);
    EXPECT_NEAR(p.size.height, c.picture.size.height, 1e-2);
    // Both axes scaled alike from the start, so a round button stays round.
    EXPECT_NEAR(view.scaleX() / view.scaleY(), shape, 1e-4);
    // The picture's corners are the visible area's corners.
    const Vec2 bottomLeft = view.screenToDesign({p.origin.x, p.origin.y + p.size.height});
    EXPECT_NEAR(bottomLeft.x, 0, 1e-2);
    EXPECT_NEAR(bottomLeft.y, 0, 1e-2);
    const Vec2 topRight = view.screenToDesign({p.origin.x + p.size.width, p.origin.y});
    EXPECT_NEAR(topRight.x, visible.width, 1e-2);
    EXPECT_NEAR(topRight.y, visible.height, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Cases, Resizes, ::testing::ValuesIn(kResizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewTest, BeforeTheDesignIsChosenThePictureFollowsTheFrame) {
    View view("test", {1280, 720});
    view.setFrameSize({1600, 600});
    EXPECT_EQ(view.pictureRect(), engine::Rect(0, 0, 1600, 600));
    view.setDesignResolution({1080, 640}, ResolutionPolicy::ExactFit);
    EXPECT_NEAR(view.scaleX(), 1600.0f / 1080, 1e-4);
    EXPECT_NEAR(view.scaleY(), 600.0f / 640, 1e-4);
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

// Records the solid rectangles of a frame, on an output of 1600 x 600.
class BarsRenderer : public NullRenderer {
public:
    BarsRenderer() : NullRenderer(1600, 600) {}
    void beginFrame(engine::Color4B) override { fills.clear(); }
    void fillRect(const engine::RectI& r, engine::Color4B c) override { fills.push_back({r, c}); }
    std::vector<std::pair<engine::RectI, engine::Color4B>> fills;
};

class DirectorBarsTest : public EngineTest {
protected:
    void configure(engine::Platform& platform) override { platform.renderer = &renderer_; }
    BarsRenderer renderer_;
};

TEST_F(DirectorBarsTest, AWindowOfAnotherShapeGetsBlackBarsAndTouchesLandOnThePicture) {
    auto view = std::make_unique<View>("test", Size{1280, 720});
    view->setDesignResolution({1080, 640}, ResolutionPolicy::ExactFit);
    view->setFrameSize({1600, 600});
    director().setView(std::move(view));
    // A fade covers the whole output; the bars are painted over it.
    director().replaceScene(engine::Scene::createWith(engine::Layer::create()), 1.0f,
                            engine::Color3B::white());
    director().mainLoop(0.1);
    director().drawFrame();
    ASSERT_GE(renderer_.fills.size(), 2u);
    const engine::Color4B black{0, 0, 0, 255};
    const auto last = renderer_.fills.end();
    EXPECT_EQ(*(last - 2), std::make_pair(engine::RectI{0, 0, 267, 600}, black));
    EXPECT_EQ(*(last - 1), std::make_pair(engine::RectI{1333, 0, 267, 600}, black));

    Vec2 got{-1, -1};
    auto l = engine::TouchListener::create();
    l->onTouchBegan = [&](engine::Touch* t) {
        got = t->getLocation();
        return false;
    };
    director().mainLoop(1.0);  // the fade is over: touches reach the scene again
    director().eventDispatcher().addListener(l, director().getRunningScene());
    director().touchBegan({800, 300});  // the frame's centre is the design's
    EXPECT_NEAR(got.x, 540, 1e-2);
    EXPECT_NEAR(got.y, 320, 1e-2);
}

}  // namespace
}  // namespace enginetest

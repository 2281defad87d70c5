// The fixture itself: the launched game shows the splash with its real
// picture size, and a tap in design coordinates lands where the scene is.
#include "engine/Sprite.h"
#include "engine/View.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

TEST_F(SceneFixture, LaunchShowsTheSplashOnTheRealPackAtEveryFrameSize) {
    for (const engine::Size frame : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        launch(frame);
        EXPECT_EQ(runningClass(), "SplashScene");
        engine::Node* splash = node("bg_splash");
        ASSERT_NE(splash, nullptr);
        EXPECT_GT(splash->getContentSize().width, 0) << "the picture must really load";
        EXPECT_TRUE(shot(dir_ + "/splash.png"));
        const engine::Vec2 centre = centreOf("bg_splash");
        EXPECT_EQ(director().view().screenToDesign(pixel(centre)), centre);
    }
}

}  // namespace
}  // namespace gloomberry::testing

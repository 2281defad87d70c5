/*
 * Checks the splash from launch to main menu: its picture sits in the middle of the visible area,
 * and after one second a single half-second fade through black leads on. The timing is read from
 * the scene entries in the trace, the first being the splash itself.
 */
#include "engine/Sprite.h"
#include "menus/SplashScene.h"
#include "tests/kit/AppFixture.h"

namespace gloomberry::testing {
namespace {

using Splash = AppFixture;

TEST_F(Splash, ShowsItsPictureCentred) {
    launch({2048, 1152});  // no border: the visible size is 1024 x 576
    engine::Scene* scene = director().getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->screenClassName(), "SplashScene");
    auto* splash = dynamic_cast<engine::Sprite*>(scene->findByName("bg_splash"));
    ASSERT_NE(splash, nullptr);
    const engine::Size visible = director().getVisibleSize();
    EXPECT_EQ(splash->getPosition(), (engine::Vec2{visible.width / 2, visible.height / 2}));
    EXPECT_EQ(splash->getParent(), scene->getChildren().front().get());
}

TEST_F(Splash, FadesToTheMainMenuAfterOneSecond) {
    launch();
    // Stops at frame 59 of 60, so the next step is the one that must change the scene.
    runFor(59.0 / 60);
    EXPECT_EQ(traceOf("scene").size(), 1u) << "only the splash so far";
    runFor(1.0 / 60);
    const auto scenes = traceOf("scene");
    ASSERT_EQ(scenes.size(), 2u);
    // Skips the entry's first five characters; stod then reads the time that follows and stops at
    // the first character that is no number.
    EXPECT_NEAR(std::stod(scenes[1].substr(5)), 1.0, 1e-6) << scenes[1];
    EXPECT_TRUE(matches(scenes[1], Fields{{"class", "MainMenuScene"},
                                          {"transition.type", "fade"},
                                          {"transition.duration", 0.5},
                                          Field::raw("transition.color", "[0,0,0]")}))
        << scenes[1];
    EXPECT_TRUE(showsMainMenu());
    EXPECT_TRUE(director().isInTransition());
    runFor(0.5);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(showsMainMenu());
    runFor(5);
    EXPECT_EQ(traceOf("scene").size(), 2u) << "the splash fades once";
}

}  // namespace
}  // namespace gloomberry::testing

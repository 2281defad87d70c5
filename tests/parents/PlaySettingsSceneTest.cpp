// The page of the settings that let every child play: reached from the
// settings page's bottom-left button, its switch stored at once and shown,
// and its close and the back key lead back to the settings page.
#include "engine/EventListener.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "kit/Screens.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

class PlaySettings : public SceneFixture {};

TEST_F(PlaySettings, TheSettingsPageOpensItAndItsCalmSwitchIsStoredAtOnce) {
    launch({800, 480});
    show(Screens::settings());
    frame();
    tapNode("play_settings");
    runFor(1.5);
    ASSERT_EQ(runningClass(), "PlaySettingsScene");
    EXPECT_FALSE(director().settings().calm);

    tapNode("calm");
    frame();
    EXPECT_TRUE(director().settings().calm);
    EXPECT_EQ(store().getInteger("settings-calm"), 1);
    tapNode("calm");
    frame();
    EXPECT_FALSE(director().settings().calm);
    EXPECT_EQ(store().getInteger("settings-calm"), 0);
    tapNode("calm");
    frame();

    tapNode("close");
    runFor(1.5);
    EXPECT_EQ(runningClass(), "SettingsScene");
    tapNode("play_settings");
    runFor(1.5);
    ASSERT_EQ(runningClass(), "PlaySettingsScene");
    key(engine::KeyCode::kBack);
    runFor(1.5);
    EXPECT_EQ(runningClass(), "SettingsScene") << "the back key closes the page as close does";
    EXPECT_TRUE(director().settings().calm) << "kept";
}

}  // namespace
}  // namespace gloomberry::testing

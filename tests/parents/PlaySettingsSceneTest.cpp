// The page of the settings that let every child play: reached from the
// settings page's bottom-left button, its switches stored at once and shown,
// and its close and the back key lead back to the settings page.
#include "engine/Settings.h"
#include "kit/Screens.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

class PlaySettings : public SceneFixture {};

// The page's switches: each off at first, stored at once under its key, and
// flipping one leaves the other as it was.
struct Switch {
    const char* node;
    bool engine::Settings::*field;
    const char* storeKey;
};
constexpr Switch kSwitches[] = {
    {"calm", &engine::Settings::calm, "settings-calm"},
    {"words", &engine::Settings::showWords, "settings-showWords"},
};

TEST_F(PlaySettings, TheSettingsPageOpensItAndItsSwitchesAreStoredAtOnce) {
    launch({800, 480});
    show(Screens::settings());
    frame();
    tapNode("play_settings");
    runFor(1.5);
    ASSERT_EQ(runningClass(), "PlaySettingsScene");
    for (const Switch& sw : kSwitches) {
        SCOPED_TRACE(sw.node);
        EXPECT_FALSE(director().settings().*sw.field) << "off by default";
        tapNode(sw.node);
        frame();
        EXPECT_TRUE(director().settings().*sw.field);
        EXPECT_EQ(store().getInteger(sw.storeKey), 1);
        for (const Switch& other : kSwitches) {
            if (&other == &sw) continue;
            EXPECT_FALSE(director().settings().*other.field) << other.node << " left as it was";
        }
        tapNode(sw.node);
        frame();
        EXPECT_FALSE(director().settings().*sw.field);
        EXPECT_EQ(store().getInteger(sw.storeKey), 0);
    }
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

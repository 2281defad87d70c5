// The page of the settings that let every child play: reached from the
// settings page's bottom-left button, its switches and the scanning pace stored at once and shown,
// and its close and the back key lead back to the settings page.
#include <string>
#include <utility>

#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Settings.h"
#include "engine/Store.h"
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

std::string valueText(engine::Node* n) {
    auto* label = dynamic_cast<engine::Label*>(n);
    return label ? label->getString() : "";
}

// The pace goes round its three choices, each stored at once; the scanning
// switch turns scanning on for the running session (from then on a tap
// anywhere taps what the ring shows, so it is the last tap here).
TEST_F(PlaySettings, ThePaceGoesRoundItsChoicesAndTheScanningSwitchIsStored) {
    launch({800, 480});
    show(Screens::playSettings());
    runFor(0.2);
    EXPECT_EQ(valueText(node("pace_value")), "1.5 s") << "the default";
    for (const auto& [ms, shown] : {std::pair{2500, "2.5 s"}, {1000, "1 s"}, {1500, "1.5 s"}}) {
        tapNode("pace");
        frame();
        EXPECT_EQ(director().settings().scanPaceMs, ms);
        EXPECT_EQ(store().getInteger("settings-scanPaceMs"), ms);
        EXPECT_EQ(valueText(node("pace_value")), shown);
    }
    EXPECT_FALSE(director().settings().scanning);
    tapNode("scanning");
    frame();
    EXPECT_TRUE(director().settings().scanning);
    EXPECT_EQ(store().getInteger("settings-scanning"), 1);

    // A pace that is none of the choices (a store edited by hand) keeps the default.
    store().setInteger("settings-scanPaceMs", 1234);
    EXPECT_EQ(engine::Settings::load(store()).scanPaceMs, 1500);
}

}  // namespace
}  // namespace gloomberry::testing

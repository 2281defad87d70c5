// The page of the settings that let every child play: reached from the
// settings page's bottom-left button, its switches, the scanning pace and the
// play-time choice stored at once and shown, a fixed row greyed, and its close
// and the back key lead back to the settings page.
#include <string>
#include <utility>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "kit/Screens.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

class PlaySettings : public SceneFixture {
protected:
    std::string text(const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(anyNode(name));
        return label ? label->getString() : "";
    }
};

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

TEST_F(PlaySettings, ThePlayTimeCyclesThroughItsChoicesEachShownAndStored) {
    launch();
    show(Screens::playSettings());
    frame();
    EXPECT_EQ(text("playtime_value"), "Off");
    const std::vector<std::pair<std::string, int>> cycle = {
        {"10 min", 10}, {"20 min", 20}, {"30 min", 30}, {"45 min", 45},
        {"60 min", 60}, {"Off", 0},     {"10 min", 10}};
    for (const auto& [shown, minutes] : cycle) {
        tapNode("playtime");
        EXPECT_EQ(text("playtime_value"), shown);
        EXPECT_EQ(store().getInteger("settings-playTimeMinutes"), minutes);
        EXPECT_EQ(director().settings().playTimeMinutes, minutes);
    }
    // Shown as stored when the page opens again.
    show(Screens::playSettings());
    frame();
    EXPECT_EQ(text("playtime_value"), "10 min");
}

TEST_F(PlaySettings, AFixedPlayTimeIsGreyedAndKeepsItsValue) {
    launch();
    director().settings().playTimeMinutes = 30;
    director().settings().setFixed(engine::Settings::Key::PlayTime);
    show(Screens::playSettings());
    frame();
    EXPECT_EQ(text("playtime_value"), "30 min");
    EXPECT_EQ(text("playtime_school"), "set by your school");
    EXPECT_EQ(text("calm_school"), "");
    auto* next = dynamic_cast<engine::MenuItemImage*>(anyNode("playtime"));
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->isEnabled());
    tap(next->getWorldBoundingBox().center());
    EXPECT_EQ(director().settings().playTimeMinutes, 30);
    EXPECT_EQ(store().values().count("settings-playTimeMinutes"), 0u);
}

}  // namespace
}  // namespace gloomberry::testing

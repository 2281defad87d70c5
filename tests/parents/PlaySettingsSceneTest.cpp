// The page of the settings that let every child play: reached from the
// settings page's bottom-left button, its switch and its play-time choice
// stored at once and shown, a fixed row greyed, and its close and the back
// key lead back to the settings page.
#include <string>
#include <utility>
#include <vector>

#include "engine/Label.h"
#include "engine/MenuItemImage.h"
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

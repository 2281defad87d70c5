// The station's settings page behind the settings page: reached by the gear
// at the settings page's bottom right, its switch and its idle-time choice
// stored at once, a setting the system-wide file fixes greyed and deaf to
// taps, and its close button back to the settings page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "kit/Screens.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

using Key = engine::Settings::Key;

class KioskSettingsTest : public SceneFixture {
protected:
    std::string text(const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(node(name));
        return label ? label->getString() : "";
    }
    void openPage() {
        show(Screens::settings());
        frame();
        tapNode("kiosk_settings");
        runFor(1.2);
        ASSERT_EQ(runningClass(), "KioskSettingsScene");
    }
};

TEST_F(KioskSettingsTest, EachTapIsStoredAtOnceAndCloseGoesBackToTheSettingsPage) {
    launch();
    openPage();
    engine::Store& store = director().store();
    EXPECT_EQ(text("idle_value"), "Off");
    const std::vector<std::pair<std::string, int>> cycle = {
        {"2 min", 2}, {"5 min", 5}, {"10 min", 10}, {"Off", 0}, {"2 min", 2}};
    for (const auto& [shown, minutes] : cycle) {
        tapNode("idle");
        EXPECT_EQ(text("idle_value"), shown);
        EXPECT_EQ(store.getInteger("settings-idleReturnMinutes"), minutes);
        EXPECT_EQ(director().settings().idleReturnMinutes, minutes);
    }
    tapNode("hidepointer");
    EXPECT_TRUE(director().settings().hidePointer);
    EXPECT_EQ(store.getInteger("settings-hidePointer"), 1);
    auto* pointer = dynamic_cast<engine::MenuItemImage*>(node("hidepointer"));
    ASSERT_TRUE(pointer && pointer->currentTexture());
    EXPECT_EQ(pointer->currentTexture()->name(), "0_moreSection/settings/bn_on.png");

    tapNode("close");
    runFor(1.2);
    EXPECT_EQ(runningClass(), "SettingsScene");
}

TEST_F(KioskSettingsTest, AFixedSettingIsGreyedAndKeepsItsValue) {
    launch();
    director().settings().setFixed(Key::IdleReturn);
    openPage();
    auto* idle = dynamic_cast<engine::MenuItemImage*>(node("idle"));
    ASSERT_TRUE(idle);
    EXPECT_FALSE(idle->isEnabled());
    EXPECT_EQ(text("idle_school"), "set by your school");
    EXPECT_EQ(text("hidepointer_school"), "");
    tapNode("idle");
    EXPECT_EQ(text("idle_value"), "Off");
    EXPECT_EQ(director().store().values().count("settings-idleReturnMinutes"), 0u);
}

}  // namespace
}  // namespace gloomberry::testing

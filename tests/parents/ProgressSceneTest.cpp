// The progress kept on the device, as a grown-up meets it: a level of the
// lamb game won by taps from the picker shows on the progress page after a
// restart (levels, last day, the minutes of today), the reset asks once more
// and then clears; the page's switches hide games from the picker, whose
// layout keeps the other signs in their places and, with every game hidden,
// the door and the back button; a school's fixed list greys the switches.
#include <unistd.h>

#include <string>

#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/SystemDefaults.h"
#include "kit/Progress.h"
#include "kit/Screens.h"
#include "kit/StoredKeys.h"
#include "tests/games/PopUpWatcher.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

class ProgressPage : public SceneFixture {
protected:
    std::string text(const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(anyNode(name));
        return label ? label->getString() : "(no " + name + ")";
    }
    bool enabled(const std::string& name) {
        auto* item = dynamic_cast<engine::MenuItemImage*>(anyNode(name));
        return item && item->isEnabled();
    }
    void openFromSettings() {
        show(Screens::settings());
        frame();
        tapNode("progress");
        runFor(1.5);
        ASSERT_EQ(runningClass(), "ProgressScene");
    }
    // Taps whatever lamb is up until the level is won and the next one opens.
    void winLambLevel() {
        const double start = director().totalTime();
        while (count("WENDLE GAME completed") == 0 && director().totalTime() < start + 120) {
            for (int i = 0; i < 6; ++i) frame();
            const std::string d = dump();
            const int place = placeUp(d, "lamb", "3_sh_");
            engine::Vec2 at;
            if (place && boxCentre(d, "hit_area_" + std::to_string(place), at)) tap(at);
        }
        ASSERT_EQ(count("WENDLE GAME completed"), 1) << "the level was never won";
    }
};

TEST_F(ProgressPage, ALevelWonByTapsShowsAfterARestartAndTheResetAsksBeforeItClears) {
    launch({1280, 720}, 7);
    show(Screens::picker());
    runFor(0.5);
    tapNode("game_3");
    runFor(1.1);
    ASSERT_EQ(runningClass(), "Game03Scene");
    const double entered = director().totalTime();
    winLambLevel();
    const double played = director().totalTime() - entered;
    runFor(1.1);
    ASSERT_EQ(runningClass(), "Game03Scene") << "level 2";
    runFor(2.0);
    tapNode("back");  // leaving writes the last seconds too
    runFor(1.1);
    ASSERT_EQ(runningClass(), "SelectionScene");
    const int today = Progress::localDay();

    launch({1280, 720}, 7);  // a restart over the same store
    openFromSettings();
    EXPECT_EQ(text("levels_3"), "1");
    EXPECT_EQ(text("last_3"), Progress::dateText(today));
    EXPECT_EQ(text("levels_4"), "0");
    EXPECT_EQ(text("last_4"), "\u2014") << "never played";
    const int seconds = app().progress().days()[Progress::kDays - 1];
    EXPECT_GE(seconds, static_cast<int>(played) + 2 - 1) << "level 1 and the start of level 2";
    EXPECT_LE(seconds, static_cast<int>(played) + 2 + 2);
    EXPECT_EQ(text("minutes_14"), std::to_string((seconds + 30) / 60));
    EXPECT_EQ(text("minutes_1"), "0");

    // The reset asks first; the cross keeps everything.
    EXPECT_FALSE(node("reset_question"));
    tapNode("reset");
    frame();
    ASSERT_TRUE(node("reset_question"));
    EXPECT_FALSE(node("reset")) << "the question takes its place";
    EXPECT_EQ(text("levels_3"), "1");
    tapNode("reset_no");
    frame();
    EXPECT_FALSE(node("reset_question"));
    EXPECT_EQ(text("levels_3"), "1");
    EXPECT_EQ(store().getInteger(Progress::levelsKey(3)), 1);
    // Asked again, the tick clears.
    tapNode("reset");
    frame();
    tapNode("reset_yes");
    frame();
    EXPECT_EQ(text("levels_3"), "0");
    EXPECT_EQ(text("last_3"), "\u2014");
    EXPECT_EQ(text("minutes_14"), "0");
    EXPECT_EQ(store().getInteger(Progress::levelsKey(3)), 0);
    EXPECT_TRUE(node("reset")) << "the reset row is back";

    tapNode("close");
    runFor(1.5);
    EXPECT_EQ(runningClass(), "SettingsScene");
}

// A game left by the app's own end (the window closed, the runner's quit)
// keeps its time, and the day's play time counts it, as a game left by its
// back button does.
TEST_F(ProgressPage, TheTimeOfAGameTheAppEndsInIsKept) {
    struct Case {
        const char* how;
        void (*end)(engine::Director&);
    };
    constexpr Case kCases[] = {
        {"the window's close", [](engine::Director& d) { d.requestClose(); }},
        {"the app ended", [](engine::Director& d) { d.end(); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.how);
        ::unlink(storePath_.c_str());
        launch({1280, 720}, 7);
        director().settings().playTimeMinutes = 60;
        show(Screens::picker());
        runFor(0.5);
        tapNode("game_4");
        runFor(1.1);
        ASSERT_EQ(runningClass(), "Game04Scene");
        runFor(90);
        c.end(director());
        ASSERT_TRUE(director().isEnded());

        launch({1280, 720}, 7);  // the next start, over the same store
        const int seconds = app().progress().days()[Progress::kDays - 1];
        EXPECT_GE(seconds, 90);
        EXPECT_LE(seconds, 92);
        EXPECT_EQ(app().progress().game(4).lastDay, Progress::localDay());
        EXPECT_GE(store().getInteger(StoredKeys::kPlayTimeSeconds), 90);
    }
}

// A process killed in a game (no close, no background) loses at most the
// last minute: a game's frames write the time once a minute.
TEST_F(ProgressPage, AKilledGameLosesAtMostTheLastMinute) {
    launch({1280, 720}, 7);
    show(Screens::picker());
    runFor(0.5);
    tapNode("game_4");
    runFor(1.1);
    ASSERT_EQ(runningClass(), "Game04Scene");
    runFor(150);
    launch({1280, 720}, 7);  // a new process over the store as the killed one left it
    const int seconds = app().progress().days()[Progress::kDays - 1];
    EXPECT_GE(seconds, 150 - 60);
    EXPECT_LE(seconds, 151);
}

TEST_F(ProgressPage, ItsSwitchesHideGamesFromThePickerWhichKeepsAWayOut) {
    launch({1280, 720});
    openFromSettings();
    for (int game = 1; game <= 7; ++game) EXPECT_TRUE(enabled("shown_" + std::to_string(game)));
    tapNode("shown_4");
    frame();
    tapNode("shown_7");
    frame();
    EXPECT_EQ(store().getInteger("settings-hiddenGames"), (1 << 3) | (1 << 6));
    tapNode("shown_7");  // shown again
    frame();
    EXPECT_EQ(store().getInteger("settings-hiddenGames"), 1 << 3);

    show(Screens::picker());
    runFor(0.5);
    EXPECT_FALSE(anyNode("game_4"));
    EXPECT_FALSE(anyNode("pressed_4"));
    // The others stay where the house has their places.
    launch({1280, 720});
    director().settings().hiddenGames = 0;
    show(Screens::picker());
    runFor(0.5);
    const engine::Vec2 sign7 = anyNode("game_7")->getPosition();
    director().settings().hiddenGames = 1 << 3;
    show(Screens::picker());
    runFor(0.5);
    EXPECT_EQ(anyNode("game_7")->getPosition(), sign7);
    tapNode("game_5");
    runFor(1.1);
    EXPECT_EQ(runningClass(), "Game05Scene");

    // Every game hidden: the door room and the way back stay.
    director().settings().hiddenGames = engine::Settings::kAllGames;
    show(Screens::picker());
    runFor(2.5);
    for (int game = 1; game <= 7; ++game) EXPECT_FALSE(anyNode("game_" + std::to_string(game)));
    ASSERT_TRUE(node("door"));
    ASSERT_TRUE(node("back"));
    tapNode("door");
    runFor(2.0);
    EXPECT_EQ(runningClass(), "DoorScene");
    show(Screens::picker());
    runFor(0.5);
    tapNode("back");
    runFor(1.1);
    EXPECT_EQ(runningClass(), "MainMenuScene");
}

TEST_F(ProgressPage, ASchoolsFixedListGreysTheSwitchesAndHoldsInThePicker) {
    launch({800, 480});
    store().setInteger("settings-hiddenGames", 0);
    director().setSystemDefaults(
        engine::SystemDefaults::parse("hidden = 3, 5\nfixed = hidden\n", "school.conf"));
    director().applyStoredSettings();
    openFromSettings();
    ASSERT_TRUE(node("hidden_school"));
    for (int game = 1; game <= 7; ++game) EXPECT_FALSE(enabled("shown_" + std::to_string(game)));
    tapNode("shown_1");
    frame();
    EXPECT_EQ(director().settings().hiddenGames, 0b10100);

    show(Screens::picker());
    runFor(0.5);
    EXPECT_FALSE(anyNode("game_3"));
    EXPECT_FALSE(anyNode("game_5"));
    EXPECT_TRUE(anyNode("game_1"));
}

}  // namespace
}  // namespace gloomberry::testing

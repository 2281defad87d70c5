// The decoration game's theme picker: its set-up, the question a second in,
// the four themes handed on in stageCounter, and the two ways back.
#include <vector>

#include "menus/Game02SelectionScene.h"
#include "menus/SelectionScene.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

// Opens the decoration game's theme picker, directly or through the main picker, and judges it by
// its trace entries, its nodes and the app's shared state. openThemePicker() clears the trace just
// before it shows the screen, so counts begin with the set-up; tests that look at a tap clear it
// again before tapping. Order is checked through the positions indexOf() returns, and the clock is
// run in measured steps, so the question due at one second can be met, outwaited or cancelled.
constexpr double kFrame = 1.0 / 60;

class ThemePicker : public SceneFixture {
protected:
    // As game button 2 of the picker opens it: the picker's music is on.
    void openThemePicker() {
        // Two seconds take the launch past its splash, so that scene change cannot fall into the
        // test.
        launch();
        runFor(2);
        app().pickerMusicOn = 1;
        clearTrace();
        show(Game02SelectionScene::createScene());
    }
};

TEST_F(ThemePicker, SetsUpWithQuieterMusicAndTheFeedThenAsksAfterOneSecond) {
    openThemePicker();
    EXPECT_EQ(count(Fields{{"kind", "screen"}, {"name", "GAME 02 SELECTION"}}), 1);
    const auto music = traceOf("music");
    // One entry in the whole music channel: a stop or a new play would fail here too.
    ASSERT_EQ(music.size(), 1u) << "the picker's music goes on";
    EXPECT_TRUE(matches(music[0], Fields{{"op", "volume"}, {"value", 0.5}})) << music[0];
    const auto ads = traceOf("ad");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_TRUE(matches(ads[0], Fields{{"call", "showKidozFeed"}}));

    // Stops one frame short of the second, so the single frame() below pins the question to its
    // frame.
    runFor(1 - kFrame);
    EXPECT_EQ(count("qn_7_1.mp3"), 0);
    frame();
    // The question is the voice, at the voice volume (full in a new store).
    EXPECT_EQ(count(Fields{
                  {"op", "play"}, {"file", "audio/qn_7_1.mp3"}, {"voice", true}, {"volume", 1.0}}),
              1);
    runFor(5);
    EXPECT_EQ(count("qn_7_1.mp3"), 1) << "asked once";
}

TEST_F(ThemePicker, BackAndTheFourThemesSitOnTheScreenApart) {
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        SCOPED_TRACE(frameSize.width);
        launch(frameSize);
        show(Game02SelectionScene::createScene());
        // The visible origin need not be zero when a frame crops the design, so the boxes are held
        // against the visible rectangle and not against the frame size.
        const engine::Rect shown{director().getVisibleOrigin(), director().getVisibleSize()};
        std::vector<engine::Rect> boxes;
        for (const std::string name : {"back", "theme_1", "theme_2", "theme_3", "theme_4"}) {
            SCOPED_TRACE(name);
            ASSERT_NE(node(name), nullptr);
            const engine::Rect box = node(name)->getWorldBoundingBox();
            EXPECT_TRUE(box.minX() >= shown.minX() && box.minY() >= shown.minY() &&
                        box.maxX() <= shown.maxX() && box.maxY() <= shown.maxY());
            // Compared with the boxes gathered so far, which covers each pair once: five nodes
            // give ten pairs.
            for (const engine::Rect& other : boxes) EXPECT_FALSE(box.intersects(other));
            boxes.push_back(box);
        }
    }
}

struct ThemeCase {
    int theme;
    const char* logLine;
    const char* action;
    int leftByThePicker;  // whatever a game visit left in stageCounter
};

constexpr ThemeCase kThemes[] = {
    {1, "1 - pumpkin", "PUMPKIN tapped", 0},
    {2, "2 - ghost", "GHOST tapped", 3},
    {3, "3 - cake", "CAKE tapped", 0},
    {4, "4 - spider", "SPIDER tapped", 2},
};

TEST_F(ThemePicker, AThemeTappedBeforeTheQuestionCancelsItAndHandsTheThemeOn) {
    for (const ThemeCase& c : kThemes) {
        SCOPED_TRACE(c.logLine);
        openThemePicker();
        // Set once the screen is up, so the tap has to overwrite it: for ghost a 3 must become 2.
        app().stageCounter = c.leftByThePicker;
        runFor(0.5);
        clearTrace();
        engine::Node* layer = director().getRunningScene()->getChildren().front().get();
        ASSERT_EQ(layer->getNumberOfRunningActions(), 1) << "the question is pending";
        tapNode("theme_" + std::to_string(c.theme));
        EXPECT_EQ(layer->getNumberOfRunningActions(), 0) << "the pending question is dropped";

        EXPECT_EQ(app().stageCounter, c.theme);
        // indexOf() gives -1 for a missing entry, so a first position of at least 0 and a strict
        // rise prove that all four entries exist as well as their order.
        const int logLine = indexOf(Fields{{"kind", "log"}, {"text", c.logLine}});
        const int event = indexOf(Fields{
            {"category", "GAME 02 SELECTION"}, {"action", c.action}, {"label", ""}, {"value", 0}});
        const int scene = indexOf(Fields{{"kind", "scene"}});
        const int click = indexOf(Fields{{"file", "audio/button.mp3"}});
        EXPECT_TRUE(logLine >= 0 && logLine < event && event < scene && scene < click)
            << logLine << " " << event << " " << scene << " " << click;
        EXPECT_NE(indexOf(Fields{{"transition.type", "fade"}, {"transition.duration", 1.0}}, scene),
                  -1);
        runFor(1);
        EXPECT_EQ(screenName(), "Game02Scene");
        // By now at least 3.5 seconds have passed since the opening, well beyond the question's
        // due time.
        runFor(2);
        EXPECT_EQ(count("qn_7_1.mp3"), 0) << "the question was cancelled";
    }
}

TEST_F(ThemePicker, TheBackButtonAndTheBackKeyBothReturnToTheParkedPicker) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "button");
        openThemePicker();
        runFor(1.5);
        clearTrace();
        if (byKey)
            key(6);
        else
            tapNode("back");
        if (byKey) {
            EXPECT_EQ(count(Fields{{"text", "Key with keycode 6 pressed"}}), 1);
        }
        // The click comes last; a stopAll after it would cut it off.
        const int stop = indexOf(Fields{{"op", "stopAll"}});
        const int scene = indexOf(Fields{{"kind", "scene"}, {"class", "SelectionScene"}});
        const int click = indexOf(Fields{{"file", "audio/button.mp3"}});
        EXPECT_TRUE(stop >= 0 && stop < scene && scene < click)
            << stop << " " << scene << " " << click;
        EXPECT_NE(indexOf(Fields{{"transition.type", "fade"}, {"transition.duration", 1.0}}, scene),
                  -1);

        runFor(1);
        EXPECT_EQ(runningClass(), "SelectionScene");
        EXPECT_FALSE(anyNode("smoke")->isVisible()) << "the taxi is parked";
        EXPECT_EQ(count(Fields{{"op", "play"}, {"file", "audio/bg_2.mp3"}}), 0)
            << "the music was not restarted";
        EXPECT_EQ(count(Fields{{"kind", "music"}, {"op", "volume"}, {"value", 1.0}}), 1);
    }
}

TEST_F(ThemePicker, FromThePickerAndBackTheMusicStartsOnceAndTheTaxiDrivesInOnce) {
    launch();
    runFor(2);
    app().pickerMusicOn = 0;  // as the main menu's play button leaves it
    // Not cleared again below, so the counts span both visits to the picker: two screen views but
    // a single start of the music.
    clearTrace();
    show(SelectionScene::createScene());
    runFor(2.5);
    tapNode("game_2");
    runFor(1.5);
    ASSERT_EQ(runningClass(), "Game02SelectionScene");
    tapNode("back");
    runFor(1.5);
    ASSERT_EQ(runningClass(), "SelectionScene");
    EXPECT_FALSE(anyNode("smoke")->isVisible());
    EXPECT_EQ(count(Fields{{"op", "play"}, {"file", "audio/bg_2.mp3"}}), 1);
    EXPECT_EQ(count(Fields{{"kind", "screen"}, {"name", "SELECTION"}}), 2);
    tapNode("game_2");
    runFor(1.5);
    tapNode("theme_3");
    runFor(1.5);
    EXPECT_EQ(screenName(), "Game02Scene");
    EXPECT_EQ(app().stageCounter, 3);
}

}  // namespace
}  // namespace gloomberry::testing

// The main menu and its parent lock, driven as a child (or a parent) would:
// taps on named nodes, the clock run frame by frame, results read from the
// trace and the scene graph.
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "engine/Label.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "menus/MainMenuScene.h"
#include "tests/support/LockAnswer.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

// Things are seen only at the end of a frame, so times below are compared within one and a half
// frames, 0.025 s.
constexpr double kFrame = 1.0 / 60;

// Tests open the menu with a fixed seed, act on it through named nodes and read the outcome from
// the trace. As nothing happens between frames, a test must run the clock itself before it can
// expect a delayed step.
class MainMenu : public SceneFixture {
protected:
    // The menu on a 1280 × 720 frame (design 1080 × 640), set up now.
    void open(std::uint32_t seed = 1, engine::Size frame = {1280, 720}) {
        // The seed goes in with the launch, before the menu makes its first random choice. The
        // set-up time is taken right after the scene is shown, so that sinceSetUp() measures the
        // bolts' first pause from there, and the trace is cleared last to drop the entries of the
        // launch and the set-up.
        launch(frame, seed);
        show(MainMenuScene::createScene());
        setUpAt_ = director().totalTime();
        clearTrace();
    }
    double sinceSetUp() { return director().totalTime() - setUpAt_; }

    // The screen that now runs.
    std::string screen() { return runningClass(); }

    // The node is used without a check, so this may be called only while the menu is on screen.
    bool lockShown() { return anyNode("lock")->isVisible(); }
    std::string text(const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(anyNode(name));
        // A missing label fails the test but does not stop it: the empty text lets the later
        // checks run as well.
        EXPECT_NE(label, nullptr) << name;
        return label ? label->getString() : "";
    }
    // The digits the question spells, read back from its words.
    std::array<int, 3> asked() { return testsupport::lockDigits(text("lock_question")); }
    // The taps alone decide nothing. The lock checks the digits 0.2 s after the third, so the
    // caller has to run the clock before looking for a result.
    void enter(const std::array<int, 3>& digits) {
        for (int d : digits) tapNode("digit_" + std::to_string(d));
    }
    // A place not yet filled reads as an empty text.
    std::array<std::string, 3> answers() {
        return {text("answer_1"), text("answer_2"), text("answer_3")};
    }

    double setUpAt_ = 0;
};

TEST_F(MainMenu, SetsUpScreenViewAdsAndMusicInOrder) {
    // launch() is used instead of open(), because open() clears the very entries this test reads.
    launch();
    runFor(1.0);  // the splash hands over to the menu
    ASSERT_EQ(runningClass(), "MainMenuScene");
    int at = 0;
    for (const Fields& step :
         std::vector<Fields>{{{"kind", "screen"}, {"name", "SCREEN: MAIN MENU"}},
                             {{"call", "hideKidozFeed"}},
                             {{"kind", "music"}, {"op", "stop"}},
                             {{"op", "preload"}, {"file", "audio/bg_1.mp3"}},
                             {{"op", "play"}, {"file", "audio/bg_1.mp3"}, {"loop", true}},
                             {{"class", "MainMenuScene"}}}) {
        // Each search begins where the last one ended, so a step that came too early is not found
        // and counts as missing.
        at = indexOf(step, at);
        EXPECT_GE(at, 0) << "missing or out of order: " << step;
    }
    EXPECT_EQ(count("Missing asset"), 0)
        << "every picture, frame and font of the menu is in the pack";
}

TEST_F(MainMenu, ShowcaseIsNeverFourSevenOrNineAndSitsInTheCorner) {
    std::map<int, int> drawn;
    int menus = 0;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        // Four seeds with 100 menus each make 400 draws. Within a seed only the scene is made
        // anew, not the app, so the random sequence runs on from menu to menu.
        open(seed);
        for (int i = 0; i < 100; ++i, ++menus) {
            if (i > 0) show(MainMenuScene::createScene());
            auto* showcase = dynamic_cast<engine::Sprite*>(anyNode("showcase"));
            ASSERT_NE(showcase, nullptr);
            const std::string name = showcase->textureName();
            const size_t at = name.rfind('_');
            ASSERT_NE(at, std::string::npos) << name;
            // The number follows the last underscore, and stoi stops at the first character that
            // is no digit, so the ending need not be cut off.
            ++drawn[std::stoi(name.substr(at + 1))];
            const engine::Rect box = showcase->getWorldBoundingBox();
            EXPECT_FLOAT_EQ(box.origin.x, 0);
            EXPECT_FLOAT_EQ(box.origin.y, 0);
            EXPECT_EQ(anyNode("showcase_holder")->getPosition(), showcase->getPosition());
        }
    }
    for (const auto& [n, times] : drawn)
        EXPECT_TRUE(n >= 1 && n <= 10 && n != 4 && n != 7 && n != 9) << n;
    // Together with the range check above, seven different numbers can only be the seven allowed
    // ones.
    EXPECT_EQ(drawn.size(), 7u) << "1, 2, 3, 5, 6, 8 and 10 all come up";
    // 1 stands in for 4, 7 and 9 as well: about 4 draws in 10.
    EXPECT_NEAR(drawn[1] / static_cast<double>(menus), 0.4, 0.08);
    // Of 400 menus each of these may come up 20 to 60 times, and number 1 above 128 to 192 times:
    // wide enough for chance, narrow enough to tell the two shares apart.
    for (int n : {2, 3, 5, 6, 8, 10})
        EXPECT_NEAR(drawn[n] / static_cast<double>(menus), 0.1, 0.05) << n;
}

// Each bolt waits a whole number of seconds from its own range, flashes at a
// quarter, half or three quarters of the width, hides after its frames, and
// waits again.
TEST_F(MainMenu, LightningFlashesAfterItsOwnRandomPauses) {
    struct Bolt {
        const char* name;
        int frames;
        int minPause, maxPause;
    };
    // At 0.06 s a frame the first bolt shows for 6 × 0.06 = 0.36 s and the second for 0.30 s.
    // Their pauses of 2 to 5 s and 6 to 9 s do not overlap, so bolts with swapped ranges would be
    // caught.
    const Bolt bolts[] = {{"lightning_1", 6, 2, 5}, {"lightning_2", 5, 6, 9}};
    std::map<std::string, std::set<int>> pauses;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        open(seed);
        const float W = director().getVisibleSize().width, H = director().getVisibleSize().height;
        // A bolt has an entry in shownAt only while it is visible. That entry is the watch's
        // memory of the last frame: visible without one means a flash has begun, hidden with one
        // means it has ended.
        std::map<std::string, double> hiddenSince, shownAt;
        std::map<std::string, int> flashes;
        for (const Bolt& b : bolts) {
            EXPECT_FALSE(anyNode(b.name)->isVisible()) << "hidden at set-up";
            hiddenSince[b.name] = 0;
        }
        while (sinceSetUp() < 30) {
            frame();
            for (const Bolt& b : bolts) {
                SCOPED_TRACE(std::string(b.name) + " seed " + std::to_string(seed));
                engine::Node* bolt = anyNode(b.name);
                const double t = sinceSetUp();
                if (bolt->isVisible() && shownAt.count(b.name) == 0) {
                    const double pause = t - hiddenSince[b.name];
                    // The measured pause is off by up to a frame or so, so it is rounded first and
                    // then held against the range: 3.016 s counts as 3, and the check below makes
                    // sure it was close to 3.
                    const int whole = static_cast<int>(std::lround(pause));
                    EXPECT_NEAR(pause, whole, 1.5 * kFrame);
                    EXPECT_GE(whole, b.minPause);
                    EXPECT_LE(whole, b.maxPause);
                    pauses[b.name].insert(whole);
                    const float x = bolt->getPositionX();
                    EXPECT_TRUE(x == W / 4 || x == W / 2 || x == 3 * W / 4) << x;
                    EXPECT_FLOAT_EQ(bolt->getPositionY(), H - bolt->getContentSize().height / 2);
                    shownAt[b.name] = t;
                    ++flashes[b.name];
                } else if (!bolt->isVisible() && shownAt.count(b.name)) {
                    EXPECT_NEAR(t - shownAt[b.name], b.frames * 0.06, 1.5 * kFrame)
                        << "one pass of its frames";
                    shownAt.erase(b.name);
                    hiddenSince[b.name] = t;
                }
            }
        }
        // These hold whatever is drawn. With the longest pauses the first bolt flashes at about 5,
        // 10.4, 15.7, 21.1 and 26.4 s, and the second at 9, 18.3 and 27.6 s, all within the 30 s.
        EXPECT_GE(flashes["lightning_1"], 4);
        EXPECT_GE(flashes["lightning_2"], 2);
    }
    // Gathered over all six seeds; each bolt has four possible pauses, and at least three of them
    // must turn up.
    EXPECT_GE(pauses["lightning_1"].size(), 3u) << "the pause is drawn, not fixed";
    EXPECT_GE(pauses["lightning_2"].size(), 3u);
}

// Calm mode: over a minute no bolt ever shows, the strips scroll and the
// taxi's frames turn at a quarter of their speed; without it the same minute
// flashes (so the watch below can see a bolt).
TEST_F(MainMenu, CalmModeShowsNoLightningAndSlowsTheSceneryToAQuarter) {
    struct Run {
        bool calm;
        int frames = 0;
        float stripMoved = 0;
        int taxiFrameChanges = 0;
    };
    Run runs[] = {{false}, {true}};
    for (Run& r : runs) {
        SCOPED_TRACE(r.calm ? "calm" : "not calm");
        // Both runs use the same seed, so calm mode is the only difference set between them. It is
        // set before the scene is created, so the menu is built with it.
        launch({1280, 720}, 3);
        director().settings().calm = r.calm;
        show(MainMenuScene::createScene());
        const float x0 = anyNode("layer_a_2")->getPositionX();
        auto* taxi = static_cast<engine::Sprite*>(anyNode("taxi"));
        // Only the address is kept, to notice when the taxi shows a different frame from the one
        // last seen.
        const engine::SpriteFrame* shown = taxi->spriteFrame().get();
        for (int i = 0; i < 60 * 60; ++i) {
            frame();
            if (anyNode("lightning_1")->isVisible() || anyNode("lightning_2")->isVisible())
                r.frames += 1;
            // The strip and the taxi are measured over the first second only, the bolts over the
            // whole minute.
            if (i == 59) r.stripMoved = x0 - anyNode("layer_a_2")->getPositionX();
            if (i < 60 && taxi->spriteFrame().get() != shown) {
                shown = taxi->spriteFrame().get();
                r.taxiFrameChanges += 1;
            }
        }
    }
    // Without this the zero in the next check would prove little, since a watch that never sees a
    // bolt would pass it too.
    EXPECT_GT(runs[0].frames, 0);
    EXPECT_EQ(runs[1].frames, 0) << "frames with a bolt in calm mode";
    EXPECT_NEAR(runs[1].stripMoved * 4, runs[0].stripMoved, runs[0].stripMoved * 0.02f);
    // The slow count is multiplied by four, so one frame change falling just outside the second
    // already shifts the result by four.
    EXPECT_NEAR(runs[1].taxiFrameChanges * 4, runs[0].taxiFrameChanges, 4);
}

TEST_F(MainMenu, ScrollingStripsNeverShowAGap) {
    open();
    const float W = director().getVisibleSize().width;
    for (const char* layer : {"layer_a", "layer_b"}) {
        engine::Node* first = anyNode(std::string(layer) + "_1");
        // The first strip starts in the middle of the view; the second is checked against it in
        // the loop.
        EXPECT_FLOAT_EQ(first->getPositionX(), W / 2);
    }
    while (sinceSetUp() < 45) {
        frame();
        for (const char* layer : {"layer_a", "layer_b"}) {
            const engine::Rect a = anyNode(std::string(layer) + "_1")->getWorldBoundingBox();
            const engine::Rect b = anyNode(std::string(layer) + "_2")->getWorldBoundingBox();
            // Which strip is on the left is worked out anew in each frame, so the checks do not
            // depend on their order. The right one must begin where the left one ends, and
            // together they must reach from 0 to W.
            const engine::Rect& left = a.origin.x < b.origin.x ? a : b;
            const engine::Rect& right = a.origin.x < b.origin.x ? b : a;
            ASSERT_NEAR(right.origin.x, left.origin.x + left.size.width, 0.01)
                << layer << " at " << sinceSetUp();
            ASSERT_LE(left.origin.x, 0.01) << layer << " at " << sinceSetUp();
            ASSERT_GE(right.origin.x + right.size.width, W - 0.01)
                << layer << " at " << sinceSetUp();
        }
    }
}

TEST_F(MainMenu, PlaySendsTheTaxiOffThenFadesToThePicker) {
    open();
    // Set to 1 so that the 0 found after the tap can only come from the tap.
    app().pickerMusicOn = 1;
    // The place is remembered now because the button is hidden by the first tap, and the second
    // tap has to land on the same spot.
    const engine::Vec2 play = centreOf("play");
    engine::Node* taxi = anyNode("taxi");
    engine::Node* smoke = anyNode("smoke");
    // The drive is half the view plus half the taxi, enough to take a taxi from the middle wholly
    // out of sight. The smoke goes the same distance, so both targets are worked out here, before
    // either moves.
    const engine::Vec2 drive{
        director().getVisibleSize().width / 2 + taxi->getContentSize().width / 2, 0};
    const engine::Vec2 taxiTo = taxi->getPosition() + drive, smokeTo = smoke->getPosition() + drive;
    frame();  // let a bolt settle; then the tap
    tap(play);
    const double tappedAt = director().totalTime();
    EXPECT_EQ(count(Fields{{"category", "MAIN MENU"},
                           {"action", "PLAY BUTTON tapped"},
                           {"label", ""},
                           {"value", 0}}),
              1);
    EXPECT_LT(indexOf("PLAY BUTTON tapped"), indexOf(Fields{{"file", "audio/button.mp3"}}));
    EXPECT_FALSE(anyNode("play")->isVisible()) << "hidden at once";
    EXPECT_FALSE(anyNode("lightning_1")->isVisible());
    EXPECT_FALSE(anyNode("lightning_2")->isVisible());
    EXPECT_EQ(app().pickerMusicOn, 0);

    runFor(0.25);
    tap(play);  // a second tap lands on nothing
    EXPECT_EQ(count("PLAY BUTTON tapped"), 1);
    // By now some 0.55 s have passed since the tap: the controls have faded out, but the change of
    // scene is not due until 1 s.
    runFor(0.3);
    for (const char* faded : {"bg_4", "showcase", "showcase_holder", "info"})
        EXPECT_EQ(anyNode(faded)->getOpacity(), 0) << faded;
    EXPECT_TRUE(traceOf("scene").empty()) << "the taxi is still driving";

    // The time already spent since the tap is taken off, so the frames used by the taps do not
    // matter. Stopping half a frame short keeps the clock close to the one-second mark, with the
    // fade just begun.
    runFor(tappedAt + 1.0 - director().totalTime() - kFrame / 2);
    const auto scenes = traceOf("scene");
    ASSERT_EQ(scenes.size(), 1u);
    // The time stands behind the first five characters of a trace line, and atof stops reading at
    // the end of the number.
    EXPECT_NEAR(std::atof(scenes[0].c_str() + 5) - tappedAt, 1.0, 1.5 * kFrame);
    EXPECT_TRUE(matches(scenes[0], Fields{{"transition.type", "fade"},
                                          {"transition.duration", 0.5},
                                          Field::raw("transition.color", "[0,0,0]")}))
        << scenes[0];
    // The menu is frozen under the fade, its taxi and smoke at the end of their drive.
    EXPECT_TRUE(director().isInTransition());
    // The taxi and smoke pointers belong to the menu, so they are read here, while it is still
    // part of the fade, and not after the picker has taken over.
    EXPECT_NEAR(taxi->getPositionX(), taxiTo.x, 0.01);
    EXPECT_NEAR(smoke->getPositionX(), smokeTo.x, 0.01);
    EXPECT_FLOAT_EQ(taxi->getPositionY(), taxiTo.y);
    runFor(0.5);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(screen(), "SelectionScene");
}

TEST_F(MainMenu, BackKeyEndsTheAppEvenWithTheLockOpen) {
    for (bool lockOpen : {false, true}) {
        SCOPED_TRACE(lockOpen ? "lock open" : "lock closed");
        // Opened afresh in each round, since the round before has ended the app.
        open();
        if (lockOpen) tapNode("info");
        ASSERT_EQ(lockShown(), lockOpen);
        clearTrace();
        // Another key is tried first: it is logged just as the back key is, but must not end
        // anything.
        key(5);
        EXPECT_EQ(count(Fields{{"text", "Key with keycode 5 pressed"}}), 1);
        EXPECT_FALSE(director().isEnded()) << "only the back key quits";
        key(6);
        // Comparing the places in the trace shows the order: the key is logged, then the button
        // sounds, then the app ends.
        const int logged = indexOf(Fields{{"text", "Key with keycode 6 pressed"}});
        const int sound = indexOf(Fields{{"op", "play"}, {"file", "audio/button.mp3"}});
        const int end = indexOf(Fields{{"kind", "end"}});
        EXPECT_GE(logged, 0);
        EXPECT_GT(sound, logged);
        EXPECT_GT(end, sound);
        EXPECT_TRUE(director().isEnded());
        EXPECT_TRUE(traceOf("scene").empty());
    }
}

// --- the parent lock ---------------------------------------------------------------

TEST_F(MainMenu, LockOpensWhenTheTouchBeginsWithOneOrTwoBells) {
    struct Case {
        const char* control;
        int bells;
    };
    for (const Case& c : {Case{"showcase_holder", 1}, Case{"info", 2}}) {
        SCOPED_TRACE(c.control);
        open();
        EXPECT_FALSE(lockShown());
        // The touch is split into its beginning and its end, so that the lock can be looked at
        // while the finger is still down.
        down(centreOf(c.control));
        EXPECT_TRUE(lockShown()) << "the touch beginning is enough";
        // The text stops after the common beginning of the name, so every bell file that starts
        // this way is counted.
        EXPECT_EQ(count("\"file\":\"audio/sfx_bells"), c.bells);
        up(centreOf(c.control));
        EXPECT_EQ(answers(), (std::array<std::string, 3>{"", "", ""}));
        // The digits are not used, but reading them fails the test if the question's label is
        // missing.
        asked();
        EXPECT_TRUE(traceOf("event").empty()) << "opening sends no event";
    }
}

TEST_F(MainMenu, AskedDigitsAreAlwaysThreeDifferentOnesFromOneToNine) {
    open(7);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        // The two controls take turns, so both ways of opening draw questions. The lock is closed
        // at the end of each round because, while open, it would keep the next tap from reaching
        // them.
        tapNode(i % 2 ? "info" : "showcase_holder");
        const auto d = asked();
        ASSERT_TRUE(d[0] != d[1] && d[0] != d[2] && d[1] != d[2]) << d[0] << d[1] << d[2];
        for (int digit : d) {
            ASSERT_GE(digit, 1);
            ASSERT_LE(digit, 9);
            seen.insert(digit);
        }
        tapNode("lock_close");
        ASSERT_FALSE(lockShown());
    }
    EXPECT_EQ(seen.size(), 9u);
}

// The right digits in the right order open the page of the control that
// asked, after 0.2 s and through a 1 s fade, to the parents' music.
TEST_F(MainMenu, RightAnswerOpensThePageOfTheControlThatAsked) {
    struct Case {
        const char* control;
        const char* label;
        const char* page;
    };
    for (const Case& c : {Case{"showcase_holder", "correct input for MORE", "MoreAppsScene"},
                          Case{"info", "correct input for INFO", "FocusAreasScene"}}) {
        SCOPED_TRACE(c.control);
        open();
        tapNode(c.control);
        const auto digits = asked();
        enter(digits);
        const double enteredAt = director().totalTime();
        EXPECT_EQ(answers(),
                  (std::array<std::string, 3>{std::to_string(digits[0]), std::to_string(digits[1]),
                                              std::to_string(digits[2])}));
        EXPECT_TRUE(traceOf("event").empty()) << "nothing is checked before 0.2 s";
        // One frame more than the delay, so that the check has run even if 0.2 s falls between two
        // frames.
        runFor(0.2 + kFrame);
        const Fields event = {{"category", "MAIN MENU"},
                              {"action", "parent lock check"},
                              {"label", c.label},
                              {"value", 0}};
        ASSERT_EQ(count(event), 1);
        EXPECT_NEAR(timeOf(event) - enteredAt, 0.2, 1.5 * kFrame);
        const auto scenes = traceOf("scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_TRUE(matches(scenes[0], Fields{{"transition.type", "fade"},
                                              {"transition.duration", 1.0},
                                              Field::raw("transition.color", "[0,0,0]")}))
            << scenes[0];
        // The search goes on from the event, which shows that the lock reports the answer before
        // it changes the scene and the music.
        int at = indexOf(event);
        for (const Fields& step : std::vector<Fields>{
                 {{"kind", "scene"}},
                 {{"kind", "music"}, {"op", "stop"}},
                 {{"op", "preload"}, {"file", "audio/bg_instru_4.mp3"}},
                 {{"op", "play"}, {"file", "audio/bg_instru_4.mp3"}, {"loop", true}}}) {
            at = indexOf(step, at);
            EXPECT_GE(at, 0) << "missing or out of order: " << step;
        }
        runFor(1.0);
        EXPECT_EQ(screen(), c.page);
    }
}

// A wrong answer (here the right digits in another order) shakes the lock
// right, back, left and back within 0.2 s, then hides it where it started.
TEST_F(MainMenu, WrongAnswerShakesAndClosesAndTheNextOpeningStartsAfresh) {
    open(3);
    tapNode("info");
    const auto digits = asked();
    // The digits all differ, so moving each one along makes every place wrong: 2, 5, 7 is entered
    // as 5, 7, 2.
    enter({digits[1], digits[2], digits[0]});
    runFor(0.2);
    ASSERT_EQ(count(Fields{{"label", "INCORRECT INPUT"}}), 1);
    // The shake reaches a twentieth of the panel's width to either side; a panel 400 wide would
    // move by 20.
    const float reach = 0.05f * anyNode("lock_panel")->getBoundingBox().size.width;
    engine::Node* lock = anyNode("lock");
    float most = 0, least = 0;
    while (lockShown()) {
        // A limit for a lock that stays open. The loop has no frame() of its own, as the tap below
        // also moves the clock on.
        ASSERT_LT(director().totalTime(), 10) << "the lock never closed";
        tapNode("digit_5");  // taps during the shake change nothing
        most = std::max(most, lock->getPositionX());
        least = std::min(least, lock->getPositionX());
    }
    // The position is seen only once per round, so the outermost point may fall between two looks;
    // a quarter of the reach is allowed for that.
    EXPECT_NEAR(most, reach, 0.25f * reach);
    EXPECT_NEAR(least, -reach, 0.25f * reach);
    EXPECT_EQ(lock->getPosition(), (engine::Vec2{0, 0}));
    // The entered digits are still there after the lock has closed, in spite of the extra taps; it
    // is the next opening that clears them.
    EXPECT_EQ(answers(),
              (std::array<std::string, 3>{std::to_string(digits[1]), std::to_string(digits[2]),
                                          std::to_string(digits[0])}));
    EXPECT_TRUE(traceOf("scene").empty());

    // Reopening draws a new question (over a few tries) with empty answers.
    bool changed = false;
    // A new question may happen to be the same as the old one, so up to five openings are tried
    // before the test fails.
    for (int i = 0; i < 5 && !changed; ++i) {
        tapNode("showcase_holder");
        EXPECT_EQ(answers(), (std::array<std::string, 3>{"", "", ""}));
        changed = asked() != digits;
        tapNode("lock_close");
    }
    EXPECT_TRUE(changed);
}

TEST_F(MainMenu, OnlyTheFirstThreeDigitTapsCount) {
    open(5);
    tapNode("showcase_holder");
    const auto digits = asked();
    enter(digits);
    const int other = digits[0] % 9 + 1 == digits[1] ? digits[1] % 9 + 1 : digits[0] % 9 + 1;
    // This fourth tap comes before the check is due, while the lock is still open, and must
    // neither replace the third digit nor upset the right answer.
    tapNode("digit_" + std::to_string(other));
    EXPECT_EQ(answers()[2], std::to_string(digits[2]));
    runFor(0.2);
    EXPECT_EQ(count("correct input for MORE"), 1);
}

TEST_F(MainMenu, CloseButtonAndDimBackgroundCloseThePanelDoesNot) {
    const Fields closed = {{"category", "MAIN MENU"}, {"action", "PARENT LOCK CLOSE tapped"}};
    open();
    tapNode("info");
    // Cleared after the opening, so that the empty trace below means the taps on the panel caused
    // nothing at all, not even a sound.
    clearTrace();
    tapNode("lock_panel");
    tap(anyNode("lock_question")->getWorldBoundingBox().center());
    EXPECT_TRUE(lockShown()) << "taps on the panel stay there";
    EXPECT_TRUE(trace_.empty());

    tapNode("lock_close");
    EXPECT_FALSE(lockShown());
    EXPECT_EQ(count(closed), 1);

    tapNode("info");
    // Beside the panel, over the play button: the dim background takes it.
    const engine::Rect panel = anyNode("lock_panel")->getWorldBoundingBox();
    // Half the panel's left edge lies midway between the side of the screen and the panel: with
    // the panel starting at 200, the tap is at 100.
    tap({panel.origin.x / 2, director().getVisibleSize().height / 2});
    EXPECT_FALSE(lockShown());
    EXPECT_EQ(count(closed), 2);
    tap(centreOf("play"));
    EXPECT_EQ(count("PLAY BUTTON tapped"), 1) << "with the lock closed, play works again";
}

TEST_F(MainMenu, OpenLockKeepsTouchesFromTheMenuBeneath) {
    open();
    tapNode("info");
    const engine::Vec2 play = anyNode("play")->getWorldBoundingBox().center();
    // Opening the lock rang the bells, so the trace is cleared before they are counted again.
    clearTrace();
    down(play);  // beneath the lock: the keypad or the dim background, never play
    up(play);
    EXPECT_EQ(count("PLAY BUTTON tapped"), 0);
    EXPECT_EQ(count("sfx_bells"), 0);
}

TEST_F(MainMenu, EveryFlashStartsFromItsFirstFrame) {
    open(2);
    const std::pair<const char*, const char*> bolts[] = {{"lightning_1", "lightning_1_1.png"},
                                                         {"lightning_2", "lightning_2_1.png"}};
    std::map<std::string, bool> wasShown;
    std::map<std::string, int> flashes;
    while (sinceSetUp() < 20) {
        frame();
        for (const auto& [name, first] : bolts) {
            auto* bolt = dynamic_cast<engine::Sprite*>(anyNode(name));
            ASSERT_NE(bolt, nullptr);
            // The frame is compared only when the bolt has just appeared; later in the flash it
            // has rightly moved on. A bolt not yet in the map counts as hidden.
            if (bolt->isVisible() && !wasShown[name]) {
                ++flashes[name];
                EXPECT_EQ(bolt->frameName(), first) << name << ", flash " << flashes[name];
            }
            wasShown[name] = bolt->isVisible();
        }
    }
    // Even with the longest pauses 20 s are enough: the first bolt flashes by about 5, 10.4 and
    // 15.7 s, the second by 9 and 18.3 s.
    EXPECT_GE(flashes["lightning_1"], 3) << "repeated flashes were seen";
    EXPECT_GE(flashes["lightning_2"], 2);
}

TEST_F(MainMenu, ControlsFadedByPlayTakeNoTouches) {
    open();
    tapNode("play");
    runFor(0.3);  // the taxi is driving off, the controls half faded
    clearTrace();
    // At 0.3 s these controls are still partly to be seen, so it is not enough for them to ignore
    // touches once they have faded out.
    for (const char* control : {"info", "showcase_holder"}) {
        down(anyNode(control)->getWorldBoundingBox().center());
        up(anyNode(control)->getWorldBoundingBox().center());
    }
    EXPECT_FALSE(lockShown());
    EXPECT_EQ(count("sfx_bells"), 0);
    // That makes at least 1.3 s since the tap, past the change of scene at 1 s, so the touches in
    // between did not hold up the way to the picker.
    runFor(1.0);
    EXPECT_EQ(screen(), "SelectionScene");
}

TEST_F(MainMenu, ClosingTheLockCancelsItsPendingCheckAndShake) {
    struct Case {
        const char* what;
        bool right;
        double closeAfter;  // seconds after the third digit
    };
    // The check comes 0.2 s after the third digit and the shake takes up to another 0.2 s. Closing
    // at 0.1 s is therefore before the check, and at 0.25 s within the shake.
    const Case cases[] = {
        {"right answer, closed before the check", true, 0.1},
        {"wrong answer, closed before the check", false, 0.1},
        {"wrong answer, closed mid-shake", false, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(4);
        tapNode("showcase_holder");
        const auto digits = asked();
        enter(c.right ? digits : std::array<int, 3>{digits[2], digits[0], digits[1]});
        runFor(c.closeAfter);
        tapNode("lock_close");
        ASSERT_FALSE(lockShown());
        // In the third case the check has already run and logged its one wrong answer, so the
        // count is compared with this value and not with zero.
        const int wrongSoFar = count("INCORRECT INPUT");
        tapNode("showcase_holder");  // a fresh question, not to be touched by the old steps
        // Long enough for all the old steps, which would have been over by 0.4 s, to show
        // themselves on the newly opened lock.
        runFor(1.0);
        EXPECT_TRUE(lockShown());
        EXPECT_EQ(anyNode("lock")->getPosition(), (engine::Vec2{0, 0}));
        EXPECT_EQ(count("INCORRECT INPUT"), wrongSoFar);
        EXPECT_EQ(count("correct input for"), 0);
        EXPECT_TRUE(traceOf("scene").empty());
        EXPECT_EQ(screen(), "MainMenuScene");
    }
}

// Pictures to look at (set GLOOMBERRY_SHOTS to a folder to keep them): the
// menu idle, with a bolt flashing, with the lock asking, and mid-shake, on an
// exact-fit frame and on a no-border one (1024 × 768 cropped to 1024 × 576).
TEST_F(MainMenu, Screenshots) {
    const char* keep = std::getenv("GLOOMBERRY_SHOTS");
    // Without the variable the pictures go to the fixture's own folder.
    const std::string folder = keep ? keep : dir_;
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        const std::string size = std::to_string(static_cast<int>(frameSize.width)) + "x" +
                                 std::to_string(static_cast<int>(frameSize.height));
        open(3, frameSize);
        runFor(0.5);
        EXPECT_TRUE(shot(folder + "/main_menu_idle_" + size + ".png"));
        while (!anyNode("lightning_1")->isVisible()) frame();
        // The first bolt shows for 0.36 s, so 0.1 s after it appears it is still flashing in the
        // picture.
        runFor(0.1);
        EXPECT_TRUE(shot(folder + "/main_menu_lightning_" + size + ".png"));
        tapNode("info");
        EXPECT_TRUE(shot(folder + "/main_menu_lock_" + size + ".png"));
        const auto digits = asked();
        // The first two digits are swapped, which is always wrong because they differ, so the lock
        // will shake.
        tapNode("digit_" + std::to_string(digits[1]));
        tapNode("digit_" + std::to_string(digits[0]));
        tapNode("digit_" + std::to_string(digits[2]));
        // The 0.2 s lead up to the check, and the 0.05 s after it bring the lock away from its
        // resting place for the picture.
        runFor(0.2 + 0.05);
        EXPECT_NE(anyNode("lock")->getPositionX(), 0) << "mid-shake";
        EXPECT_TRUE(shot(folder + "/main_menu_shake_" + size + ".png"));
    }
}

}  // namespace
}  // namespace gloomberry::testing

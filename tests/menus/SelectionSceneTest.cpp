// The game picker played as a child plays it: the taxi's two arrivals, the
// ad step, the seven game buttons with what they prepare for the visit, the
// door and the ways back.
#include <algorithm>
#include <array>
#include <set>

#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "kit/StoredKeys.h"
#include "menus/SelectionScene.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

// Waits below are counted in steps of this length, so a check can sit exactly one frame before and
// one frame after an event.
constexpr double kFrame = 1.0 / 60;

// Each test opens the picker through openPicker() and then reads two things: the nodes by name and
// the trace of calls. The trace is cleared just before the scene is built, so it holds the scene's
// set-up as well as what follows.
class Picker : public SceneFixture {
protected:
    // The picker as the main menu's play button opens it (pickerMusicOn = 0),
    // or as a game, the door room or the theme picker does (pickerMusicOn = 1).
    void openPicker(bool fromMainMenu, engine::Size frameSize = {1280, 720}) {
        // A new launch for each call lets a test loop over frame sizes without carrying a scene
        // over from the round before.
        launch(frameSize);
        runFor(2);  // past the splash
        // Must be set before createScene(): the set-up reads it to choose between the drive-in
        // with a music start and the taxi already parked.
        app().pickerMusicOn = fromMainMenu ? 0 : 1;
        clearTrace();
        show(SelectionScene::createScene());
    }

    // A missing name fails the test but does not stop it. The shared empty node keeps the returned
    // reference valid, so the caller's next lines still run.
    engine::Node& need(const std::string& name) {
        engine::Node* n = anyNode(name);
        EXPECT_NE(n, nullptr) << "no node named " << name;
        static engine::Node none;
        return n ? *n : none;
    }
    float W() { return director().getVisibleSize().width; }
    float H() { return director().getVisibleSize().height; }
    // Half the taxi's width right of the screen's middle, less a fifth of the smoke's width. With
    // a screen 1000 wide, a taxi of 300 and smoke of 100, that is 500 + 150 - 20 = 630.
    float parkedTaxiX() {
        return W() / 2 + need("taxi").getContentSize().width / 2 -
               0.2f * need("smoke").getContentSize().width;
    }
};

// --- arriving -----------------------------------------------------------------------------

TEST_F(Picker, FromTheMainMenuTheTaxiDrivesInForTwoSecondsAndStopsWithItsSmokeHidden) {
    // Both sizes are 16:9, so this varies the scale and not the shape.
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        SCOPED_TRACE(frameSize.width);
        openPicker(true, frameSize);
        engine::Node& taxi = need("taxi");
        engine::Node& smoke = need("smoke");
        const float startX = taxi.getPositionX();
        EXPECT_LT(taxi.getWorldBoundingBox().maxX(), 0) << "the taxi starts off the left edge";
        EXPECT_EQ(app().pickerMusicOn, 1);
        const auto music = traceOf("music");
        // Three entries in this order and no more; an ASSERT, because the lines below index into
        // the list.
        ASSERT_EQ(music.size(), 3u);
        EXPECT_TRUE(matches(music[0], Fields{{"op", "stop"}}));
        EXPECT_TRUE(matches(music[1], Fields{{"op", "preload"}, {"file", "audio/bg_2.mp3"}}));
        EXPECT_TRUE(
            matches(music[2], Fields{{"op", "play"}, {"file", "audio/bg_2.mp3"}, {"loop", true}}));

        runFor(1);
        auto* taxiSprite = dynamic_cast<engine::Sprite*>(&taxi);
        ASSERT_NE(taxiSprite, nullptr);
        EXPECT_GT(taxi.getPositionX(), startX);
        EXPECT_LT(taxi.getPositionX(), parkedTaxiX());
        EXPECT_TRUE(smoke.isVisible()) << "the exhaust puffs while driving";
        // The four frames stepped next give the animation time to change picture. They are part of
        // the two-second drive, so the wait further down takes them off again.
        const std::string frameMidway = taxiSprite->frameName();
        frame();
        frame();
        frame();
        frame();
        EXPECT_NE(taxiSprite->frameName(), frameMidway) << "the wheels turn while driving";

        // Counts up to the last driving frame: 60 frames, then 4, then 55 here make 119. The
        // single frame() after the smoke check is the 120th, which completes the 2 s.
        runFor(1 - 4 * kFrame - kFrame);
        EXPECT_TRUE(smoke.isVisible()) << "still driving one frame before the 2 s are up";
        frame();
        EXPECT_FALSE(smoke.isVisible());
        EXPECT_NEAR(taxi.getPositionX(), parkedTaxiX(), 1e-3);
        // Hiding the smoke is not enough: the drive and both animations must have ended, or they
        // would go on running behind a parked taxi.
        EXPECT_EQ(taxi.getNumberOfRunningActions(), 0);
        EXPECT_EQ(smoke.getNumberOfRunningActions(), 0);
        const std::string parkedFrame = taxiSprite->frameName();
        runFor(1);
        EXPECT_EQ(taxiSprite->frameName(), parkedFrame) << "a parked taxi does not animate";
    }
}

TEST_F(Picker, BackFromAGameTheTaxiIsParkedAtOnceAndTheMusicGoesOn) {
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        SCOPED_TRACE(frameSize.width);
        openPicker(false, frameSize);
        engine::Node& taxi = need("taxi");
        EXPECT_NEAR(taxi.getPositionX(), parkedTaxiX(), 1e-3);
        EXPECT_FALSE(need("smoke").isVisible());
        EXPECT_EQ(taxi.getNumberOfRunningActions(), 0);
        EXPECT_EQ(need("smoke").getNumberOfRunningActions(), 0);
        // Longer than the two-second drive-in, so a drive started by mistake would have moved the
        // taxi by now.
        runFor(3);
        EXPECT_NEAR(taxi.getPositionX(), parkedTaxiX(), 1e-3);
        const auto music = traceOf("music");
        // The one music entry allowed is the volume set to full. A stop, preload or play would add
        // another and fail here.
        ASSERT_EQ(music.size(), 1u) << "neither stopped nor restarted";
        EXPECT_TRUE(matches(music[0], Fields{{"op", "volume"}, {"value", 1.0}})) << music[0];
        EXPECT_EQ(app().pickerMusicOn, 1);
    }
}

TEST_F(Picker, SignsAndDoorSitOnTheScreenApartAndTheParkedTaxiCoversNoSign) {
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        SCOPED_TRACE(frameSize.width);
        openPicker(false, frameSize);
        // Built from the visible origin as well as the size, since the visible area need not begin
        // at 0, 0.
        const engine::Rect shown{director().getVisibleOrigin(), director().getVisibleSize()};
        const engine::Rect taxi = need("taxi").getWorldBoundingBox();
        std::vector<engine::Rect> boxes;
        for (const std::string name :
             {"door", "game_1", "game_2", "game_3", "game_4", "game_5", "game_6", "game_7"}) {
            SCOPED_TRACE(name);
            const engine::Rect box = need(name).getWorldBoundingBox();
            EXPECT_TRUE(box.minX() >= shown.minX() && box.minY() >= shown.minY() &&
                        box.maxX() <= shown.maxX() && box.maxY() <= shown.maxY());
            // Each box is compared with those before it, so every pair of the eight is checked
            // once, 28 pairs in all.
            for (const engine::Rect& other : boxes) EXPECT_FALSE(box.intersects(other));
            // The taxi parks beside the door (its frame overlaps the door's edge).
            if (name != "door") {
                EXPECT_FALSE(box.intersects(taxi));
            }
            boxes.push_back(box);
        }
    }
}

TEST_F(Picker, BothLightningBoltsFlashAtAQuarterOfTheWidthAndHideAgain) {
    openPicker(false);
    engine::Node& bolt1 = need("lightning_1");
    engine::Node& bolt2 = need("lightning_2");
    EXPECT_FALSE(bolt1.isVisible());
    EXPECT_FALSE(bolt2.isVisible());
    std::set<float> xs1, xs2;
    bool seen1 = false, seen2 = false;
    // Thirty seconds, 1800 frames, leave room for the waits between flashes. Positions are noted
    // only while a bolt is visible, so where it rests or moves when hidden does not matter.
    for (double t = 0; t < 30; t += kFrame) {
        frame();
        if (bolt1.isVisible()) seen1 = true, xs1.insert(bolt1.getPositionX());
        if (bolt2.isVisible()) seen2 = true, xs2.insert(bolt2.getPositionX());
    }
    EXPECT_TRUE(seen1);
    EXPECT_TRUE(seen2);
    // The comparison is exact, and the sets hold every x seen, so a bolt that drifted while lit
    // would fail. Nothing here asks that all three places turn up.
    for (const std::set<float>* xs : {&xs1, &xs2})
        for (float x : *xs) EXPECT_TRUE(x == W() / 4 || x == W() / 2 || x == 3 * W() / 4) << x;
}

// --- the ad step ------------------------------------------------------------------------------

TEST_F(Picker, TheAdStepRunsOnTheFirstFrameNotInsideTheSetUp) {
    // openPicker() is not used here because it builds and shows the scene in one go; this test has
    // to look at the trace between the two.
    launch();
    runFor(2);
    clearTrace();
    auto scene = SelectionScene::createScene();
    EXPECT_TRUE(traceOf("ad").empty()) << "set-up makes no ad call";
    show(std::move(scene));
    EXPECT_TRUE(traceOf("ad").empty());
    frame();
    const auto ads = traceOf("ad");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_TRUE(matches(ads[0], Fields{{"call", "showKidozFeed"}}));
    EXPECT_GT(indexOf(Fields{{"call", "showKidozFeed"}}), indexOf(Fields{{"kind", "scene"}}));
}

TEST_F(Picker, ThreeAbortedVisitsBringOneInterstitialAndResetTheCounter) {
    launch();
    runFor(2);
    app().pickerMusicOn = 1;
    // One launch serves all four visits, so the stored counter carries over. It reads 1, then 2;
    // the third visit shows the interstitial and sets it to 0, and the fourth counts 1 again.
    for (int visit = 1; visit <= 4; ++visit) {
        SCOPED_TRACE(visit);
        app().incKidozCounterAbort();  // what a game's back button does
        clearTrace();
        show(SelectionScene::createScene());
        frame();
        EXPECT_EQ(count("showKidozFeed"), 1);
        EXPECT_EQ(count("showKidozInterstitial"), visit == 3 ? 1 : 0);
        EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterAborted), visit == 3 ? 0 : visit % 3);
    }
}

// --- the game buttons ---------------------------------------------------------------------------

struct GameCase {
    int game;
    const char* target;
    // True where the tap sets the counter to 0; where false, the value from before the tap must
    // survive. The same holds for the level counter below.
    bool resetsStage;
    bool resetsLevel;
    bool drawsPicks;
};

// Game 2 leads to a theme picker and so changes nothing yet. Game 3 keeps the stage and resets the
// level, and game 1 resets both without drawing picks.
constexpr GameCase kGameCases[] = {
    {1, "Game01Scene", true, true, false},  {2, "Game02SelectionScene", false, false, false},
    {3, "Game03Scene", false, true, false}, {4, "Game04Scene", true, true, true},
    {5, "Game05Scene", true, true, true},   {6, "Game06Scene", true, true, true},
    {7, "Game07Scene", true, true, true},
};

TEST_F(Picker, EachGameButtonPreparesItsVisitAndFadesToItsGame) {
    for (const GameCase& c : kGameCases) {
        const std::string n = std::to_string(c.game);
        SCOPED_TRACE("game " + n);
        openPicker(false);
        // Marker values: a reset gives 0 and a draw gives 1 to 3, so a 9 or a 7 found later was
        // left alone.
        app().stageCounter = 9;
        app().levelCounter = 9;
        app().stagePicks = {7, 7, 7};
        runFor(0.5);
        clearTrace();
        tapNode("game_" + n);

        EXPECT_EQ(count(Fields{{"kind", "event"},
                               {"category", "SELECTION"},
                               {"action", "GAME " + n + " tapped"},
                               {"label", ""},
                               {"value", 0}}),
                  1);
        const int event = indexOf("GAME " + n + " tapped");
        const int sound = indexOf(Fields{{"file", "audio/button.mp3"}});
        const int scene = indexOf(Fields{{"kind", "scene"}});
        // indexOf gives -1 for an entry not found, so event is checked against 0 first; the two
        // comparisons then prove that the others were found as well.
        EXPECT_TRUE(event >= 0 && event < sound && sound < scene)
            << event << " " << sound << " " << scene;
        EXPECT_NE(indexOf(Fields{{"transition.type", "fade"}, {"transition.duration", 1.0}}), -1);
        // A built game's set-up (all but the theme picker) then counts its level 1 in.
        const int levelOne = runningClass() == c.target && c.game != 2 ? 1 : 0;
        // For game 3, with its scene already running, the stage goes from 9 to 10 and the level
        // from 0 to 1. Game 2 leaves both at 9.
        EXPECT_EQ(app().stageCounter, (c.resetsStage ? 0 : 9) + levelOne);
        EXPECT_EQ(app().levelCounter, (c.resetsLevel ? 0 : 9) + levelOne);
        if (c.drawsPicks) {
            EXPECT_NE(app().stagePicks[0], 7);
        } else {
            EXPECT_EQ(app().stagePicks, (std::array<std::int32_t, 3>{7, 7, 7}));
        }

        runFor(1);
        EXPECT_EQ(screenName(), c.target);
    }
}

TEST_F(Picker, ATappedGameButtonHidesSoItsPressedSignShows) {
    openPicker(false);
    engine::Node& button = need("game_4");
    engine::Node& pressed = need("pressed_4");
    EXPECT_EQ(pressed.getPosition(), button.getPosition());
    // The button is drawn with its parent, so the pressed sign is compared with the parent's order
    // and not with the button's own.
    EXPECT_LT(pressed.getLocalZOrder(), button.getParent()->getLocalZOrder())
        << "drawn under the button";
    engine::Node& other = need("game_3");
    tapNode("game_4");
    EXPECT_FALSE(button.isVisible());
    EXPECT_TRUE(pressed.isVisibleInTree());
    EXPECT_TRUE(other.isVisible()) << "only the tapped one";
}

TEST_F(Picker, PicksForGames457AreAlwaysAPermutationAndForGame6FirstEqualsThird) {
    launch();
    runFor(2);
    app().pickerMusicOn = 1;
    for (const int game : {4, 5, 6, 7}) {
        SCOPED_TRACE(game);
        std::set<std::array<std::int32_t, 3>> seen;
        // Were the draws even and independent, 60 visits would miss one of the six orders about
        // once in ten thousand runs.
        for (int visit = 0; visit < 60; ++visit) {
            show(SelectionScene::createScene());
            frame();
            tapNode("game_" + std::to_string(game));
            const auto picks = app().stagePicks;
            seen.insert(picks);
            // Two results are possible for game 6: 1, 2, 1 and 2, 1, 2.
            if (game == 6) {
                EXPECT_EQ(picks[0], picks[2]);
                EXPECT_NE(picks[0], picks[1]);
                for (int p : picks) EXPECT_TRUE(p == 1 || p == 2) << p;
            } else {
                auto sorted = picks;
                std::sort(sorted.begin(), sorted.end());
                EXPECT_EQ(sorted, (std::array<std::int32_t, 3>{1, 2, 3}));
            }
        }
        // Every order turns up: the draws are not stuck on one answer.
        EXPECT_EQ(seen.size(), game == 6 ? 2u : 6u);
    }
}

// --- the door ----------------------------------------------------------------------------------

TEST_F(Picker, TheDoorSlidesUpWhileOnlyBackStaysLiveThenOpensTheDoorRoom) {
    openPicker(false);
    runFor(0.5);
    clearTrace();
    engine::Node& door = need("door");
    const float closedY = door.getPositionY();
    // Both points are read while the door is closed, because the door node moves; the later tap
    // must land where the door was.
    const engine::Vec2 doorCentre = centreOf("door");
    const engine::Vec2 game1 = centreOf("game_1");
    tapNode("door");
    EXPECT_EQ(
        count(Fields{
            {"category", "SELECTION"}, {"action", "DOOR tapped"}, {"label", ""}, {"value", 0}}),
        1);
    EXPECT_EQ(count(Fields{{"op", "play"}, {"file", "audio/door.mp3"}}), 1);

    runFor(0.3);
    tap(game1);
    tap(doorCentre);
    EXPECT_EQ(count("tapped"), 1) << "neither a game nor the door reacts while it opens";
    EXPECT_TRUE(need("game_1").isVisible());
    EXPECT_EQ(traceOf("scene").size(), 0u);

    // Counts to one frame before the 0.8 s are up: 18 frames, 2 for the taps and 27 here make 47.
    // The frame() below is the 48th, where the slide ends and the scene changes.
    runFor(0.8 - 0.3 - 2 * kFrame - kFrame);  // the two taps took a frame each
    EXPECT_EQ(traceOf("scene").size(), 0u) << "still opening";
    frame();
    EXPECT_NEAR(door.getPositionY(), closedY + door.getContentSize().height, 1e-3);
    ASSERT_EQ(traceOf("scene").size(), 1u);
    EXPECT_TRUE(matches(traceOf("scene")[0], Fields{{"duration", 1.0}}));
    runFor(1);
    EXPECT_EQ(screenName(), "DoorScene");
}

TEST_F(Picker, BackWhileTheDoorOpensLeavesForTheMainMenuAndTheDoorRoomNeverOpens) {
    openPicker(false);
    tapNode("door");
    runFor(0.4);
    tapNode("back");
    // Outlasts both the rest of the slide and a one-second fade, so a door room still pending
    // would have appeared.
    runFor(3);
    EXPECT_EQ(screenName(), "MainMenuScene");
    const auto scenes = traceOf("scene");
    // The trace was last cleared inside openPicker(), before the picker was shown, so the picker's
    // own entry counts as the first.
    ASSERT_EQ(scenes.size(), 2u) << "the picker, then the main menu only";
    EXPECT_EQ(count("DoorScene"), 0);
}

// --- leaving back -----------------------------------------------------------------------------

TEST_F(Picker, BackQuietsThePickerFadesToTheMainMenuThenClicks) {
    openPicker(true);
    runFor(0.5);  // mid drive-in, with the lightning waiting
    clearTrace();
    tapNode("back");
    const int stop = indexOf(Fields{{"op", "stopAll"}});
    const int scene = indexOf(Fields{{"kind", "scene"}});
    const int click = indexOf(Fields{{"file", "audio/button.mp3"}});
    // The click comes last so that the stop before it cannot silence it.
    EXPECT_TRUE(stop >= 0 && stop < scene && scene < click) << stop << " " << scene << " " << click;
    EXPECT_TRUE(matches(traceOf("scene")[0], Fields{{"type", "fade"}, {"duration", 1.0}}));
    runFor(1);
    EXPECT_EQ(screenName(), "MainMenuScene");
    // openPicker(true) set this to 0 and the picker's set-up raised it to 1; going back must leave
    // it so.
    EXPECT_EQ(app().pickerMusicOn, 1) << "only the play button clears it";
}

TEST_F(Picker, TheBackKeyOnlyLogs) {
    openPicker(false);
    runFor(0.5);
    clearTrace();
    key(6);
    key(40);
    // Longer than the one-second fade, so a scene change set off by either key would show in the
    // checks below.
    runFor(2);
    EXPECT_EQ(count(Fields{{"text", "Key with keycode 6 pressed"}}), 1);
    EXPECT_EQ(count(Fields{{"text", "Key with keycode 40 pressed"}}), 1);
    EXPECT_TRUE(traceOf("scene").empty());
    EXPECT_TRUE(traceOf("effect").empty());
    EXPECT_EQ(runningClass(), "SelectionScene");
}

}  // namespace
}  // namespace gloomberry::testing

// The free-play room played as a child plays it: taps through the real touch
// path, the clock advanced frame by frame, what happened read from the trace
// (the voices) and the scene graph (the frames shown, who is visible).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "games/DoorScene.h"
#include "kit/StoredKeys.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {
namespace {

using Character = DoorScene::Character;
using Figure = DoorScene::Figure;
using Frames = DoorScene::Frames;

// The enumerator's value is the index, so the names must stand in the order in which
// DoorScene::Character declares its values. They become voice file names, as in
// "audio/door_gorp.mp3", as well as test names and failure messages, so a name out of place would
// make voices() count another character's file.
const char* nameOf(Character who) {
    constexpr const char* kNames[] = {"wendle", "rufo",  "gorp", "dragon",
                                      "zelka",  "fizzo", "morvo"};
    return kNames[static_cast<int>(who)];
}

// The loops over the whole cast use this list, and onlyIn() needs it complete: a character left
// out would not be ruled out when it looks for a point that belongs to one area alone. It is not
// the touch order.
constexpr Character kAll[] = {Character::Wendle, Character::Rufo,  Character::Gorp,
                              Character::Dragon, Character::Zelka, Character::Fizzo,
                              Character::Morvo};

class Door : public GameSceneFixture {
protected:
    // The trace is cleared after the launch and before the scene is shown, so later counts hold
    // what the scene does as it opens and nothing from the launch.
    void open(engine::Size frameSize = {1280, 720}) {
        launch(frameSize);
        clearTrace();
        show(DoorScene::createScene());
        frame();
    }

    DoorScene* door() { return layerOf<DoorScene>(); }
    // Read afresh at each call, so an area shifted by moveAreaOnto() is seen at its new place.
    engine::Rect area(Character who) { return door()->hitArea(who)->getWorldBoundingBox(); }
    std::string shown(Figure f) { return door()->figure(f)->frameName(); }
    // The n of the frame shown ("gorp_7.png": 7).
    int frameNumber(Figure f) {
        const std::string name = shown(f);
        // The last underscore is the one that counts: "morvo1_18.png" gives 18, not 1, and atoi
        // stops at the dot. The name is held in a local so that the pointer stays valid while it
        // is read.
        return std::atoi(name.c_str() + name.rfind('_') + 1);
    }
    bool visible(Figure f) { return door()->figure(f)->isVisible(); }
    // Counts since the last clearTrace(), so a test that wants only later voices clears the trace
    // first.
    int voices(Character who) {
        return count(Fields{{"file", "audio/door_" + std::string(nameOf(who)) + ".mp3"}});
    }
    // Matches the start of the file name as text, which takes in the voice of any character.
    // Checked beside voices(), it shows that no one else spoke.
    int allVoices() { return count("\"file\":\"audio/door_"); }

    // A point inside the area of who and of no other character.
    engine::Vec2 onlyIn(Character who) {
        // The search starts at the centre and works outwards, trying both sides in each direction.
        // With fx at 0.7 in an area 100 wide, the points tried lie 20 to the right and 20 to the
        // left of the middle.
        const engine::Rect box = area(who);
        for (float fy = 0.5f; fy < 1; fy += 0.1f)
            for (float fx = 0.5f; fx < 1; fx += 0.1f)
                for (float sx : {1.f, -1.f})
                    for (float sy : {1.f, -1.f}) {
                        const engine::Vec2 p{box.midX() + sx * (fx - 0.5f) * box.size.width,
                                             box.midY() + sy * (fy - 0.5f) * box.size.height};
                        // The point is inside the area of who by the way it is made, so only the
                        // other areas have to be asked.
                        if (std::none_of(std::begin(kAll), std::end(kAll), [&](Character c) {
                                return c != who && area(c).containsPoint(p);
                            }))
                            return p;
                    }
        // The function returns a value, so an ASSERT, which returns nothing, can't be used here.
        // The test is marked as failed and goes on with the centre.
        ADD_FAILURE() << "no point only in " << nameOf(who) << "'s area";
        return box.center();
    }
    // The centre of the part two areas share, if they overlap.
    std::optional<engine::Vec2> shared(Character a, Character b) {
        const engine::Rect p = area(a), q = area(b);
        if (!p.intersects(q)) return std::nullopt;
        // The shared part runs from the larger minimum to the smaller maximum. Areas from 0 to 100
        // and from 60 to 200 share 60 to 100, so the point is at 80.
        return engine::Vec2{(std::max(p.minX(), q.minX()) + std::min(p.maxX(), q.maxX())) / 2,
                            (std::max(p.minY(), q.minY()) + std::min(p.maxY(), q.maxY())) / 2};
    }
    // Puts the area of who over the centre of the area of onto, so the two overlap.
    void moveAreaOnto(Character who, Character onto) {
        // Only the touch area moves; the figure stays where it is drawn. Positions are relative to
        // the parent, so callers ask shared() again afterwards instead of taking the overlap for
        // granted.
        door()->hitArea(who)->setPosition(door()->hitArea(onto)->getPosition());
    }
    void tapOnly(Character who) { tap(onlyIn(who)); }
    // The frames a figure shows, frame by frame, for seconds.
    std::vector<std::string> watch(Figure f, double seconds) {
        std::vector<std::string> seen;
        // The small allowance keeps rounding in the summed clock from adding one frame too many at
        // the end.
        const double until = director().totalTime() + seconds - 1e-9;
        while (director().totalTime() < until) {
            // The clock moves before the picture is noted, so the first entry is one frame after
            // the call. A test that needs the picture at the moment of the tap must read it
            // itself.
            frame();
            seen.push_back(shown(f));
        }
        return seen;
    }
};

// --- set-up ------------------------------------------------------------------------------------

TEST_F(Door, OpensWithItsScreenViewAtGameMusicVolumeAndNoAdCall) {
    open();
    EXPECT_EQ(count(Fields{{"kind", "screen"}, {"name", "DOOR SCENE - Play with Characters"}}), 1);
    EXPECT_EQ(count(Fields{{"op", "volume"}, {"value", 0.5}}), 1);
    EXPECT_TRUE(traceOf("ad").empty()) << "the ad feed stays as the picker left it";
    EXPECT_TRUE(traceOf("event").empty());
    EXPECT_EQ(count(Fields{{"kind", "music"}, {"op", "play"}}), 0) << "no music is started here";
}

TEST_F(Door, TheRoomStandsAsBuilt) {
    open();
    EXPECT_EQ(door()->figure(Figure::Gorp)->getScaleX(), -1) << "gorp is mirrored";
    EXPECT_EQ(door()->figure(Figure::FizzoFloating)->getRotation(), 60);
    EXPECT_TRUE(visible(Figure::FizzoFloating));
    EXPECT_FALSE(visible(Figure::FizzoFlying));
    EXPECT_TRUE(visible(Figure::MorvoFirst));
    EXPECT_FALSE(visible(Figure::MorvoSecond));
    EXPECT_EQ(shown(Figure::FizzoFloating), "fizzo_6.png");
    for (Character who : kAll) {
        EXPECT_EQ(door()->hitArea(who)->getOpacity(), 2) << nameOf(who);
        EXPECT_TRUE(door()->hitArea(who)->isVisible()) << nameOf(who);
        EXPECT_FALSE(door()->isBusy(who)) << nameOf(who);
    }
    // Gorp's pose and Morvo's form both start at 0; a tap that is accepted switches the value
    // between 0 and 1.
    EXPECT_EQ(door()->gorpPose(), 0);
    EXPECT_EQ(door()->morvoForm(), 0);
    // The back button draws above the touch areas and takes its own taps.
    EXPECT_GT(anyNode("back_menu")->getLocalZOrder(),
              door()->hitArea(Character::Wendle)->getLocalZOrder());
}

TEST_F(Door, FrameListsHoldEveryFrameInOrder) {
    open();
    const std::pair<Frames, int> sizes[] = {
        {Frames::Wendle, 22},
        {Frames::Rufo, 15},
        {Frames::GorpForward, 23},
        {Frames::GorpReverse, 23},
        {Frames::Dragon, 27},
        {Frames::Zelka, 24},
        {Frames::Fizzo, 28},
        {Frames::MorvoFirstForward, 18},
        {Frames::MorvoFirstReverse, 18},
        {Frames::MorvoSecond, 8},
    };
    // The sizes count entries in the list, not different pictures: a list may show the same
    // picture more than once, as the dragon's does.
    for (const auto& [list, n] : sizes) {
        const auto& frames = door()->frames(list);
        EXPECT_EQ(static_cast<int>(frames.size()), n) << "list " << static_cast<int>(list);
        EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](const auto& f) { return f; }))
            << "list " << static_cast<int>(list) << " has a missing frame";
    }
    std::string dragon;
    // Cuts away the 7 characters of "dragon_" and the 4 of ".png". "dragon_12.png" has 13
    // characters, so 13 - 11 = 2 are kept from position 7, which gives "12".
    for (const auto& f : door()->frames(Frames::Dragon))
        dragon += f->name().substr(7, f->name().size() - 11) + " ";
    // Up to 12, back to 10, up to 12 again and down to 1: 12 + 2 + 2 + 11 = 27 entries, the size
    // checked above.
    EXPECT_EQ(dragon, "1 2 3 4 5 6 7 8 9 10 11 12 11 10 11 12 11 10 9 8 7 6 5 4 3 2 1 ");
    EXPECT_EQ(door()->frames(Frames::GorpReverse).front()->name(), "gorp_23.png");
    EXPECT_EQ(door()->frames(Frames::MorvoFirstReverse).back()->name(), "morvo1_1.png");
}

TEST_F(Door, FizzoBobsByAThirdOfTheBackButtonsHeightEverySecond) {
    open();
    const float rise = 0.3f * anyNode("back")->getBoundingBox().size.height;
    engine::Node* fizzo = door()->figure(Figure::FizzoFloating);
    const float now = fizzo->getPositionY();
    float low = now, high = now;
    // The sixty frames take in one whole bob, so both the lowest and the highest point are met and
    // the figure ends where it began.
    for (int i = 0; i < 60; ++i) {
        frame();
        low = std::min(low, fizzo->getPositionY());
        high = std::max(high, fizzo->getPositionY());
    }
    EXPECT_NEAR(high - low, rise, 0.01f);
    EXPECT_NEAR(fizzo->getPositionY(), now, 0.01f) << "one bob a second, with no drift";
    // Ten more seconds are again a whole number of bobs; an error too small to see in one would
    // have added up by now.
    runFor(10);
    EXPECT_NEAR(fizzo->getPositionY(), now, 0.01f);
}

// --- the touch order ---------------------------------------------------------------------------

// Every character, tapped where only its area lies, plays its own voice.
class EachCharacter : public Door, public ::testing::WithParamInterface<Character> {};

TEST_P(EachCharacter, ATapOnItsOwnAreaPlaysItsVoiceOnly) {
    open();
    tapOnly(GetParam());
    EXPECT_EQ(voices(GetParam()), 1);
    // The total is checked as well, so a tap that also reached a second character would fail.
    EXPECT_EQ(allVoices(), 1);
}

INSTANTIATE_TEST_SUITE_P(Room, EachCharacter, ::testing::ValuesIn(kAll),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// Two characters whose areas share a point: the tap there belongs to earlier, and later must stay
// silent.
struct OrderCase {
    Character earlier;
    Character later;
};

// GoogleTest finds this through the argument's type, so it has to be in the same namespace as the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << nameOf(c.earlier) << " before " << nameOf(c.later);
}

class TouchOrder : public Door, public ::testing::WithParamInterface<OrderCase> {};

// Each neighbour pair of the order, made to overlap: the earlier takes the tap.
TEST_P(TouchOrder, WhereTwoAreasOverlapTheEarlierWins) {
    const OrderCase c = GetParam();
    open();
    // Pairs that already overlap are tested as drawn. Otherwise the later area is brought to the
    // earlier one, so the earlier keeps its own place.
    if (!shared(c.earlier, c.later)) moveAreaOnto(c.later, c.earlier);
    const std::optional<engine::Vec2> both = shared(c.earlier, c.later);
    // Stops the test here if there is still no overlap, since the next line reads the optional's
    // value.
    ASSERT_TRUE(both);
    tap(*both);
    EXPECT_EQ(voices(c.earlier), 1);
    EXPECT_EQ(voices(c.later), 0);
}

// The neighbour pairs link up into one order: wendle, rufo, gorp, zelka, dragon, morvo, fizzo. A
// change to the order needs a change to the pairs on both sides of the character that moved.
INSTANTIATE_TEST_SUITE_P(Room, TouchOrder,
                         ::testing::Values(OrderCase{Character::Wendle, Character::Rufo},
                                           OrderCase{Character::Rufo, Character::Gorp},
                                           OrderCase{Character::Gorp, Character::Zelka},
                                           OrderCase{Character::Zelka, Character::Dragon},
                                           OrderCase{Character::Dragon, Character::Morvo},
                                           OrderCase{Character::Morvo, Character::Fizzo},
                                           // Far apart in the order.
                                           OrderCase{Character::Wendle, Character::Fizzo}));

// The room as drawn has two overlaps of its own.
TEST_F(Door, TheRoomsOwnOverlapsGoToTheEarlierCharacter) {
    open();
    for (const OrderCase c : {OrderCase{Character::Gorp, Character::Morvo},
                              OrderCase{Character::Zelka, Character::Dragon}}) {
        // Cleared for each pair, so that the second pair's counts start from zero. The room is not
        // reopened, so gorp may still be turning, but he is not in the second pair.
        clearTrace();
        const std::optional<engine::Vec2> both = shared(c.earlier, c.later);
        ASSERT_TRUE(both) << nameOf(c.earlier) << " and " << nameOf(c.later);
        tap(*both);
        EXPECT_EQ(voices(c.earlier), 1) << nameOf(c.earlier);
        EXPECT_EQ(voices(c.later), 0) << nameOf(c.later);
    }
}

// The character named busy is tapped first and is still playing when the second tap comes at the
// same point; next is the one that must answer it.
struct BusyCase {
    Character busy;
    Character next;
};

void PrintTo(const BusyCase& c, std::ostream* os) {
    *os << "busy " << nameOf(c.busy) << " passes to " << nameOf(c.next);
}

class BusyFallsThrough : public Door, public ::testing::WithParamInterface<BusyCase> {};

// A busy character's area lets the tap through to the next area under it, and
// the busy character's animation goes on untouched.
TEST_P(BusyFallsThrough, ToTheNextAreaContainingTheTap) {
    const BusyCase c = GetParam();
    open();
    if (!shared(c.busy, c.next)) moveAreaOnto(c.next, c.busy);
    const std::optional<engine::Vec2> both = shared(c.busy, c.next);
    ASSERT_TRUE(both);
    tap(*both);
    // These have to hold before the second tap means anything: the first tap must have gone to the
    // upper character and left it busy.
    ASSERT_EQ(voices(c.busy), 1);
    ASSERT_TRUE(door()->isBusy(c.busy));
    // Only gorp and morvo appear as the busy one in the cases below. A case with another busy
    // character needs its own figure here, and its own state in place of the pose or form.
    const Figure busyFigure = c.busy == Character::Gorp ? Figure::Gorp : Figure::MorvoFirst;
    runFor(0.3);
    const int frameBefore = frameNumber(busyFigure);
    // The animation must have left frame 1, or a restart could not be told from one that went on.
    ASSERT_GT(frameBefore, 1);
    const int stateBefore = c.busy == Character::Gorp ? door()->gorpPose() : door()->morvoForm();
    tap(*both);
    EXPECT_EQ(voices(c.busy), 1) << "not restarted";
    EXPECT_EQ(voices(c.next), 1);
    // An accepted tap would have switched the pose or form, so an unchanged value shows that the
    // busy character did not take it.
    EXPECT_EQ(c.busy == Character::Gorp ? door()->gorpPose() : door()->morvoForm(), stateBefore);
    // Both first animations count upwards, so a restart would show as a drop back to frame 1. An
    // equal number is fine, as the same picture can still be up.
    EXPECT_GE(frameNumber(busyFigure), frameBefore) << "its animation went on";
}

INSTANTIATE_TEST_SUITE_P(Room, BusyFallsThrough,
                         ::testing::Values(BusyCase{Character::Gorp, Character::Morvo},
                                           BusyCase{Character::Gorp, Character::Zelka},
                                           BusyCase{Character::Morvo, Character::Fizzo}));

TEST_F(Door, ABusyCharacterWithNothingBelowTakesNoTap) {
    open();
    // Fizzo is last in the touch order, and the point chosen lies in no other area, so the second
    // tap has nowhere to fall through to.
    tapOnly(Character::Fizzo);
    runFor(0.5);
    tapOnly(Character::Fizzo);
    EXPECT_EQ(allVoices(), 1);
    EXPECT_TRUE(visible(Figure::FizzoFlying));
}

TEST_F(Door, ATapOutsideEveryAreaDoesNothing) {
    open();
    const engine::Size visibleSize = director().getVisibleSize();
    // Three points five units in from the edges of the visible part, away from the touch areas.
    tap({5, 5});
    tap({visibleSize.width - 5, 5});
    tap({visibleSize.width / 2, visibleSize.height - 5});
    EXPECT_EQ(allVoices(), 0);
    for (Character who : kAll) EXPECT_FALSE(door()->isBusy(who)) << nameOf(who);
    EXPECT_EQ(shown(Figure::Wendle), "wendle_1.png");
    EXPECT_TRUE(visible(Figure::FizzoFloating));
    EXPECT_EQ(runningClass(), "DoorScene");
}

// --- the characters ----------------------------------------------------------------------------

TEST_F(Door, ThreeQuickTapsOnWendlePlayThreeVoicesAndEndOnFrame22) {
    open();
    for (int i = 0; i < 3; ++i) {
        tapOnly(Character::Wendle);
        // The picture is read straight after the tap, before more time runs, so it must be frame 1
        // again although the previous run had moved on.
        EXPECT_EQ(shown(Figure::Wendle), "wendle_1.png") << "tap " << i + 1 << " starts afresh";
        runFor(0.3);
        EXPECT_NE(shown(Figure::Wendle), "wendle_1.png");
    }
    EXPECT_EQ(voices(Character::Wendle), 3);
    // The last run is already 0.3 s old here, so frame 1 is past and must not come back: the
    // animation ends on its last frame and does not loop.
    const auto seen = watch(Figure::Wendle, 1.32);
    EXPECT_EQ(seen.back(), "wendle_22.png");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "wendle_1.png"), 0);
    runFor(1);
    EXPECT_EQ(shown(Figure::Wendle), "wendle_22.png") << "it keeps the last frame";
}

TEST_F(Door, RufoPlaysHisFifteenFramesThreeTimesIn2point7Seconds) {
    open();
    tapOnly(Character::Rufo);
    EXPECT_EQ(shown(Figure::Rufo), "rufo_1.png");
    // The picture at the tap is added by hand because watch() notes its first one a frame later.
    std::vector<std::string> seen = {shown(Figure::Rufo)};
    const auto rest = watch(Figure::Rufo, 2.7);
    seen.insert(seen.end(), rest.begin(), rest.end());
    int starts = 0;
    // A picture stays up for several frames of the clock, so only the first of each run of
    // "rufo_1.png" counts. The sequence 1 1 2 ... 15 1 1 has two starts, not four.
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i] == "rufo_1.png" && (i == 0 || seen[i - 1] != "rufo_1.png")) starts += 1;
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(seen.back(), "rufo_15.png");
    // Three rounds of 15 pictures in 2.7 s make 0.06 s a picture. No action may be left by then,
    // or a fourth round would follow.
    EXPECT_EQ(door()->figure(Figure::Rufo)->getNumberOfRunningActions(), 0) << "over at 2.7 s";
    EXPECT_EQ(voices(Character::Rufo), 1);
}

TEST_F(Door, TheDragonPuffsAndSettlesBackOnItsFirstFrame) {
    open();
    tapOnly(Character::Dragon);
    // 27 pictures at 0.06 s take 1.62 s, so the watch ends with the list, whose last entry is
    // frame 1 again.
    const auto seen = watch(Figure::Dragon, 1.62);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "dragon_12.png") > 0, true);
    EXPECT_EQ(seen.back(), "dragon_1.png");
}

TEST_F(Door, GorpTurnsBetweenHisTwoPoses) {
    open();
    tapOnly(Character::Gorp);
    // The pose changes at the tap, not at the end of the turn: it tells which way gorp is heading,
    // while isBusy() tells whether he is still on the way.
    EXPECT_EQ(door()->gorpPose(), 1);
    EXPECT_TRUE(door()->isBusy(Character::Gorp));
    runFor(0.6);
    tapOnly(Character::Gorp);
    EXPECT_EQ(voices(Character::Gorp), 1) << "a busy gorp ignores the tap";
    // 0.6 + 0.8 = 1.4 s since the tap, just past the 1.38 s that 23 pictures at 0.06 s need.
    runFor(0.8);
    EXPECT_FALSE(door()->isBusy(Character::Gorp));
    EXPECT_EQ(shown(Figure::Gorp), "gorp_23.png");

    tapOnly(Character::Gorp);
    EXPECT_EQ(voices(Character::Gorp), 2);
    EXPECT_EQ(door()->gorpPose(), 0);
    // The way back uses the reverse list, which begins with picture 23, so there is no jump when
    // he turns.
    EXPECT_EQ(shown(Figure::Gorp), "gorp_23.png") << "the way back starts where he stands";
    runFor(1.4);
    EXPECT_FALSE(door()->isBusy(Character::Gorp));
    EXPECT_EQ(shown(Figure::Gorp), "gorp_1.png");
}

TEST_F(Door, MorvoTransformsIgnoresTapsMeanwhileAndTurnsBack) {
    open();
    tapOnly(Character::Morvo);
    EXPECT_EQ(door()->morvoForm(), 1);
    EXPECT_TRUE(door()->isBusy(Character::Morvo));
    runFor(0.5);
    const std::string during = shown(Figure::MorvoFirst);
    tapOnly(Character::Morvo);
    EXPECT_EQ(voices(Character::Morvo), 1) << "ignored during the transformation";
    // The picture is compared with the one before the tap, with no time run in between; a restart
    // would have shown frame 1.
    EXPECT_EQ(shown(Figure::MorvoFirst), during) << "not restarted";

    // Together with the 0.5 s above this is 1.1 s after the tap, just past the end of the change.
    runFor(0.6);  // fn_transform at 1.08 s
    EXPECT_FALSE(door()->isBusy(Character::Morvo));
    EXPECT_FALSE(visible(Figure::MorvoFirst));
    EXPECT_TRUE(visible(Figure::MorvoSecond));
    const auto loop = watch(Figure::MorvoSecond, 1.5);
    EXPECT_EQ(std::count(loop.begin(), loop.end(), "morvo2_8.png") > 0, true);
    EXPECT_EQ(std::count(loop.begin(), loop.end(), "morvo2_1.png") > 0, true) << "it loops";

    tapOnly(Character::Morvo);
    EXPECT_EQ(voices(Character::Morvo), 2);
    EXPECT_EQ(door()->morvoForm(), 0);
    // The two directions differ: going out, the second form appears only when the change is over;
    // coming back, it has to vanish at the tap, because the first form plays the change in its
    // place.
    EXPECT_FALSE(visible(Figure::MorvoSecond)) << "hidden at once";
    // The loop has to be stopped as well as hidden, or it would go on running on a figure no one
    // sees.
    EXPECT_EQ(door()->figure(Figure::MorvoSecond)->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(visible(Figure::MorvoFirst));
    EXPECT_EQ(shown(Figure::MorvoFirst), "morvo1_18.png") << "played backwards";
    EXPECT_TRUE(door()->isBusy(Character::Morvo));
    runFor(1.1);
    EXPECT_FALSE(door()->isBusy(Character::Morvo));
    EXPECT_EQ(shown(Figure::MorvoFirst), "morvo1_1.png");

    tapOnly(Character::Morvo);
    EXPECT_EQ(door()->morvoForm(), 1) << "and round again";
}

TEST_F(Door, FizzoFliesHisLoopAndFloatsAgain) {
    open();
    tapOnly(Character::Fizzo);
    EXPECT_TRUE(door()->isBusy(Character::Fizzo));
    EXPECT_TRUE(visible(Figure::FizzoFlying));
    EXPECT_FALSE(visible(Figure::FizzoFloating));
    // The last of the 28 pictures comes up after 27 x 0.06 = 1.62 s and stays until 1.68 s. The
    // watch ends in that gap, and the 0.1 s below goes past it, to where the two figures have
    // changed places.
    const auto seen = watch(Figure::FizzoFlying, 1.62);
    EXPECT_EQ(seen.back(), "fizzo_28.png");
    runFor(0.1);
    EXPECT_FALSE(door()->isBusy(Character::Fizzo));
    EXPECT_FALSE(visible(Figure::FizzoFlying));
    EXPECT_TRUE(visible(Figure::FizzoFloating));
    // The floating figure must still have its bob running after the flight, or it would come back
    // and hang still.
    EXPECT_GT(door()->figure(Figure::FizzoFloating)->getNumberOfRunningActions(), 0)
        << "still bobbing";
    tapOnly(Character::Fizzo);
    EXPECT_EQ(voices(Character::Fizzo), 2);
}

TEST_F(Door, CharactersPlayTogether) {
    open();
    // Each tap goes to a point in one area alone, so all seven are accepted whatever the touch
    // order is.
    for (Character who : kAll) tapOnly(who);
    EXPECT_EQ(allVoices(), 7);
    runFor(0.3);
    // For fizzo it is the flying figure that counts, as the floating one bobs even when no one has
    // tapped him.
    for (Figure f : {Figure::Wendle, Figure::Rufo, Figure::Zelka, Figure::Dragon, Figure::Gorp,
                     Figure::MorvoFirst, Figure::FizzoFlying})
        EXPECT_GT(door()->figure(f)->getNumberOfRunningActions(), 0) << static_cast<int>(f);
}

// --- leaving -----------------------------------------------------------------------------------

class Leaving : public Door, public ::testing::WithParamInterface<bool> {};

// By the back button or the back key: the picker, no event, no abort count;
// nothing reaches the room during the fade.
TEST_P(Leaving, GoesToThePickerAndIgnoresTapsAndKeysOnTheWay) {
    open();
    DoorScene* room = door();
    // The points are worked out while the room is still the running scene, so the taps during the
    // fade land where they would have worked before.
    const engine::Vec2 rufo = onlyIn(Character::Rufo), gorp = onlyIn(Character::Gorp);
    const engine::Vec2 back = centreOf("back");
    tapOnly(Character::Wendle);
    // Cleared after wendle's tap, so his voice is not counted and the total below can be zero.
    clearTrace();
    if (GetParam())
        tap(back);
    else
        key(6);
    EXPECT_EQ(count(Fields{{"op", "stopAll"}}), 1);
    EXPECT_EQ(count("audio/button.mp3"), 1);
    runFor(0.3);
    tap(rufo);
    tap(gorp);
    key(6);
    key(4);
    runFor(0.3);
    tap(back);
    EXPECT_EQ(allVoices(), 0);
    // The pointer taken at the start is read only while the fade is under way, before the picker
    // takes over.
    EXPECT_EQ(room->gorpPose(), 0) << "the room is still there, untouched";
    // The back key's own press logs one line and the back button none. The two keys pressed during
    // the fade must add nothing in either case.
    EXPECT_EQ(count("Key with keycode"), GetParam() ? 0 : 1);
    EXPECT_EQ(count("audio/button.mp3"), 1);
    // One scene change in all: the second tap on the button and the second back key must not start
    // another.
    EXPECT_EQ(count(Fields{{"kind", "scene"}}), 1);
    runFor(0.5);
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_TRUE(traceOf("event").empty());
    EXPECT_EQ(count(StoredKeys::kKidozCounterAborted), 0);
}

INSTANTIATE_TEST_SUITE_P(Room, Leaving, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BackButton" : "BackKey"; });

TEST_F(Door, OtherKeysOnlyLog) {
    open();
    key(4);
    EXPECT_EQ(count("Key with keycode 4 pressed"), 1);
    // Longer than the 1.1 s in which the leaving tests reach the picker, so a departure set off by
    // this key would show.
    runFor(1.2);
    EXPECT_EQ(runningClass(), "DoorScene");
}

// Pictures to look at (set GLOOMBERRY_SHOTS to a folder to keep them): the
// room at rest, and every character mid-animation, on an exact-fit frame and
// on a no-border one.
TEST_F(Door, Screenshots) {
    const char* keep = std::getenv("GLOOMBERRY_SHOTS");
    // Without the variable the pictures go to the fixture's own folder, so the shots are taken and
    // checked in either case.
    const std::string folder = keep ? keep : dir_;
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        const std::string size = std::to_string(static_cast<int>(frameSize.width)) + "x" +
                                 std::to_string(static_cast<int>(frameSize.height));
        // The room is opened anew for each frame size, so the second set of pictures does not
        // start from gorp and morvo already changed.
        open(frameSize);
        runFor(0.5);
        EXPECT_TRUE(shot(folder + "/door_room_" + size + ".png"));
        for (Character who : kAll) tapOnly(who);
        runFor(0.6);
        EXPECT_TRUE(shot(folder + "/door_all_playing_" + size + ".png"));
        // Now 1.8 s after the taps: gorp has turned, morvo shows his second form and fizzo floats
        // again, while rufo, with 2.7 s to play, is still moving.
        runFor(1.2);
        EXPECT_TRUE(shot(folder + "/door_second_forms_" + size + ".png"));
    }
}

}  // namespace
}  // namespace gloomberry::testing

// The sticker game played as a child plays it: stickers dragged out of the
// holder and back through the real touch path, the camera tapped, the clock
// advanced frame by frame, results read from the scene graph and the trace.
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/Sprite.h"
#include "engine/Store.h"
#include "games/Game07Scene.h"
#include "kit/StoredKeys.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {
namespace {

constexpr int kSlots = Game07Scene::kSlots;

class StickerGame : public GameSceneFixture {
protected:
    // The picks are the picture numbers of the levels in order: with {2, 3, 1} the first level
    // shows picture 2 and the next one picture 3.
    void startLevel(int levelsDone = 0, std::array<int, 3> picks = {1, 2, 3},
                    std::uint32_t seed = 1, engine::Size frameSize = {1280, 720}) {
        startGameLevel(&Game07Scene::createScene, levelsDone, picks, seed, frameSize);
    }

    Game07Scene* game() { return layerOf<Game07Scene>(); }
    // The cast is unchecked, so the node under this name must be a Sprite. The tests use the
    // result without a null check, so a level has to be open first.
    engine::Sprite* sticker(int slot) {
        return static_cast<engine::Sprite*>(anyNode("sticker_" + std::to_string(slot)));
    }
    engine::Vec2 centre(engine::Node* n) { return n->getWorldBoundingBox().center(); }
    // A free place on the picture for each slot, well above the holder.
    engine::Vec2 spot(int slot) {
        // Slot 1 goes to (230, 330), slot 2 to (350, 480) and slot 7 to (950, 330). Neighbours
        // differ by 120 across and 150 up, which spreads the dropped stickers out so that a later
        // drag grabs the one it aims at.
        return {110.0f + 120.0f * static_cast<float>(slot), slot % 2 ? 330.0f : 480.0f};
    }
    // The start point is read from the sticker's present place, so the same call works from the
    // holder or from the picture.
    void dragOut(int slot) { drag(centre(sticker(slot)), spot(slot), 0.2); }
    void dragHome(int slot) { drag(centre(sticker(slot)), centre(anyNode("holder")), 0.2); }
    float holderScale(int slot) { return slot % 2 ? 0.9f : 0.45f; }
    // node() gives null for a camera that exists but is not on show, while anyNode() still finds
    // it; the test of the early tap relies on both.
    bool cameraShown() { return node("camera") != nullptr; }
};

// --- the strip ------------------------------------------------------------------------------

TEST_F(StickerGame, SevenSlotsSitEvenlyFromTheMiddleWithEachFamilyInItsSlotsAndNoRepeats) {
    for (std::uint32_t seed : {1u, 2u, 3u, 9u, 40u}) {
        SCOPED_TRACE(seed);
        startLevel(0, {1, 2, 3}, seed);
        const engine::Node* holder = anyNode("holder");
        EXPECT_FLOAT_EQ(holder->getScaleY(), 1.2f);
        // 150 is the picture's height before the 1.2 stretch. Half of it is 75; placing it after
        // the stretch would give 180 / 2 = 90.
        EXPECT_NEAR(holder->getPositionY(), 150.0f / 2, 0.01) << "placed before the stretch";
        EXPECT_EQ(sticker(4)->getPosition(), holder->getPosition());
        // d is measured on slot 3: a second-family sticker at 0.9, × 1.2.
        const float d = 130 * 0.9f * 1.2f;
        std::set<int> first, second;
        for (int slot = 1; slot <= kSlots; ++slot) {
            SCOPED_TRACE(slot);
            const int pick = game()->stickerPick(slot);
            const bool odd = slot % 2 == 1;
            EXPECT_GE(pick, 1);
            EXPECT_LE(pick, odd ? 10 : 6);
            (odd ? second : first).insert(pick);
            EXPECT_EQ(
                sticker(slot)->textureName(),
                std::string(odd ? "game_7/7_s2_" : "game_7/7_s1_") + std::to_string(pick) + ".png");
            EXPECT_FLOAT_EQ(sticker(slot)->getScale(), holderScale(slot));
            // With d = 130 * 0.9 * 1.2 = 140.4, slot 1 stands 3 * 140.4 = 421.2 left of the
            // holder's centre and slot 7 as far to the right.
            EXPECT_NEAR(sticker(slot)->getPositionX(), holder->getPositionX() + (slot - 4) * d,
                        0.01);
            EXPECT_EQ(sticker(slot)->getPositionY(), holder->getPositionY());
            EXPECT_EQ(game()->homePosition(slot), sticker(slot)->getPosition());
            EXPECT_FALSE(game()->placed(slot));
        }
        // A set drops duplicates, so its size falls short if a pick repeats: slots 2, 4 and 6 must
        // give three numbers, slots 1, 3, 5 and 7 four.
        EXPECT_EQ(first.size(), 3u) << "no first-family picture twice";
        EXPECT_EQ(second.size(), 4u) << "no second-family picture twice";
    }
}

// --- dragging and dropping ------------------------------------------------------------------

TEST_F(StickerGame, AStickerStaysWhereItIsDroppedAtFullSizeAndGoesHomeFromOverTheHolder) {
    startLevel();
    const engine::Vec2 home = game()->homePosition(2);
    down(centre(sticker(2)));
    frame();
    EXPECT_EQ(count("drop_touch.mp3"), 1);
    EXPECT_EQ(sticker(2)->getScale(), 1.0f);
    EXPECT_EQ(sticker(2)->getLocalZOrder(), 2) << "above the others while held";
    for (int i = 1; i <= 10; ++i) {
        // Each move aims from where the sticker is now, so ten steps of 25 lift it by 250 in all,
        // the figure checked after the drop.
        move(centre(sticker(2)) + engine::Vec2{10, 25});
        frame();
    }
    const engine::Vec2 at = sticker(2)->getPosition();
    up(at);
    frame();
    EXPECT_EQ(count("drop_right.mp3"), 1);
    EXPECT_TRUE(game()->placed(2));
    EXPECT_EQ(sticker(2)->getScale(), 1.0f);
    EXPECT_EQ(sticker(2)->getLocalZOrder(), 1);
    EXPECT_NEAR(sticker(2)->getPositionY(), home.y + 250, 0.5) << "where it was let go";

    // Over the holder: back to its slot and its holder size, and out of the count.
    dragHome(2);
    frame();
    EXPECT_EQ(count("drop_wrong.mp3"), 1);
    EXPECT_FALSE(game()->placed(2));
    EXPECT_EQ(sticker(2)->getPosition(), home);
    EXPECT_FLOAT_EQ(sticker(2)->getScale(), 0.45f);
    EXPECT_EQ(game()->draggedSticker(), 0);
}

TEST_F(StickerGame, ASecondFingerDuringADragIsIgnoredAndTheStickerCountsWhenItsFingerLifts) {
    startLevel();
    down(centre(sticker(2)));
    frame();
    move(spot(2));
    frame();
    down(centre(sticker(5)), 2);  // another sticker under the second finger
    frame();
    up(centre(sticker(5)), 2);
    frame();
    EXPECT_EQ(game()->draggedSticker(), 2);
    up(spot(2));
    frame();
    EXPECT_TRUE(game()->placed(2));
    EXPECT_FALSE(game()->placed(5));
    // Slot 2 is already out, so six more drags make seven. The camera would stay away if the
    // second finger had cost slot 2 its place in the count.
    for (int slot : {1, 3, 4, 5, 6, 7}) dragOut(slot);
    EXPECT_TRUE(cameraShown()) << "all seven counted";
}

TEST_F(StickerGame, WhereStickersOverlapTheLowerSlotIsGrabbed) {
    startLevel();
    dragOut(6);
    // The two stickers now lie 15 units apart, so the centre of sticker 6 is inside both. Sticker
    // 2 was dropped last and still wins, so being dropped earlier gives sticker 6 no claim to the
    // touch.
    drag(centre(sticker(2)), sticker(6)->getPosition() + engine::Vec2{15, 0}, 0.2);
    down(sticker(6)->getPosition());
    frame();
    EXPECT_EQ(game()->draggedSticker(), 2);
    up(sticker(2)->getPosition());
}

TEST_F(StickerGame, TheCameraShowsOnlyWhenAllSevenAreOutAtTheSameTime) {
    startLevel();
    for (int slot = 1; slot <= 6; ++slot) dragOut(slot);
    // After this drag and the next, seven drops on the picture have happened but only six stickers
    // are out: 6 - 1 + 1. A counter that merely added up drops would show the camera here.
    dragHome(3);
    dragOut(7);
    EXPECT_FALSE(cameraShown()) << "six out, one taken back";
    EXPECT_FALSE(game()->cameraEnabled());
    EXPECT_EQ(anyNode("holder")->getOpacity(), 255);

    dragOut(3);
    EXPECT_TRUE(cameraShown());
    EXPECT_TRUE(game()->cameraEnabled());
    runFor(0.55);
    EXPECT_EQ(anyNode("holder")->getOpacity(), 0) << "the holder faded away in 0.5 s";

    // From now on every drop counts, even over the faded holder.
    dragHome(5);
    EXPECT_TRUE(game()->placed(5));
    EXPECT_FLOAT_EQ(sticker(5)->getScale(), 1.0f);
    // The single wrong-drop sound is the one from slot 3's return above, so this drop over the
    // holder made none.
    EXPECT_EQ(count("drop_wrong.mp3"), 1);
}

TEST_F(StickerGame, TheCameraBeforeItIsShownDoesNothing) {
    startLevel();
    for (int slot = 1; slot <= 6; ++slot) dragOut(slot);
    // Slot 7 sits beside where the camera will be: touch the camera's corner clear of it.
    const engine::Rect camera = anyNode("camera")->getWorldBoundingBox();
    // The point is 3 units in from the camera's right and lower edges. The assertion after it
    // guards the premise: if sticker 7 covered the point, the tap could grab the sticker and prove
    // nothing about the camera.
    const engine::Vec2 corner{camera.maxX() - 3, camera.minY() + 3};
    ASSERT_FALSE(sticker(7)->getWorldBoundingBox().containsPoint(corner));
    tap(corner);
    // Three seconds outlast the two-second wait between a working camera tap and the reward, so a
    // tap that had counted would have shown its smoke screen by now.
    runFor(3);
    EXPECT_EQ(count("camera.mp3"), 0);
    EXPECT_EQ(anyNode("smoke_screen"), nullptr);
    EXPECT_TRUE(node("back"));
    dragOut(7);  // touches still count
    EXPECT_TRUE(cameraShown());
}

TEST_F(StickerGame, TheCameraClicksHidesTheControlsAndTheRewardFollowsTwoSecondsLater) {
    startLevel(0, {2, 3, 1});
    for (int slot = 1; slot <= kSlots; ++slot) dragOut(slot);
    clearTrace();
    tapNode("camera");
    const double tappedAt = director().totalTime();
    EXPECT_EQ(count("camera.mp3"), 1);
    EXPECT_FALSE(cameraShown());
    EXPECT_EQ(node("back"), nullptr);
    const engine::Vec2 at = sticker(4)->getPosition();
    drag(at, {300, 300}, 0.2);
    EXPECT_EQ(sticker(4)->getPosition(), at) << "touches are over";

    ASSERT_TRUE(runUntil([this] { return anyNode("smoke_screen") != nullptr; }, 5));
    EXPECT_NEAR(director().totalTime() - tappedAt, 2.0, 0.05);
    EXPECT_NE(anyNode("rufo"), nullptr);
    EXPECT_NE(anyNode("wendle"), nullptr);
    ASSERT_TRUE(runUntil([this] { return count("STICKER GAME completed") > 0; }, 5));
    // 6 s is the 2 s wait after the tap plus the 4 s that the reward lasts.
    EXPECT_NEAR(director().totalTime() - tappedAt, 6.0, 0.05);
    EXPECT_EQ(count("qn_7_2.mp3"), 1);
    runFor(1.1);
    EXPECT_EQ(screen(), "Game07Scene");
    EXPECT_EQ(game()->pictureNumber(), 3) << "the next level's picture";
}

// --- a visit --------------------------------------------------------------------------------

TEST_F(StickerGame, AVisitShowsEachPictureOnceAndEndsInThePicker) {
    startLevel(0, {3, 1, 2});
    std::vector<int> pictures;
    // The time limit ends the loop if the visit never leaves the game, so the test then fails on
    // its picture list and does not hang.
    while (screen() == "Game07Scene" && director().totalTime() < 120) {
        pictures.push_back(game()->pictureNumber());
        EXPECT_EQ(static_cast<engine::Sprite*>(anyNode("bg"))->textureName(),
                  "game_7/7_bg_" + std::to_string(pictures.back()) + ".png");
        for (int slot = 1; slot <= kSlots; ++slot) dragOut(slot);
        tapNode("camera");
        Game07Scene* level = game();
        // The old pointer is compared by address and never followed, since its level may already
        // be gone.
        ASSERT_TRUE(runUntil([&] { return game() != level; }, 10));
        runFor(1.1);
    }
    EXPECT_EQ(pictures, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_EQ(count("STICKER GAME completed"), 3);
    EXPECT_EQ(count("showKidozFeed"), 3 + 1) << "every level shows the feed, then the picker";
}

// --- the back button's interstitial ---------------------------------------------------------

TEST_F(StickerGame, TheThirdBackOutRequestsAnInterstitialAndThePickerASecondOne) {
    launch();
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE(visit);
        // The stored abort count has to add up over three visits, so the app is launched once,
        // before the loop; the level counters are put back so that each visit opens as a first
        // level.
        app().stageCounter = app().levelCounter = 0;
        show(Game07Scene::createScene());
        frame();
        clearTrace();
        tapNode("back");
        EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterAborted), visit);
        // Read before time runs on: the picker makes a request of its own on the third visit,
        // which would spoil this count.
        EXPECT_EQ(count("showKidozInterstitial"), visit == 3 ? 1 : 0);
        runFor(1.1);
        EXPECT_EQ(screen(), "SelectionScene");
    }
    // The trace is cleared in each visit before the tap, so these checks see the third one alone.
    EXPECT_LT(indexOf("showKidozInterstitial"), indexOf(Fields{{"kind", "scene"}}))
        << "the back button's, before the fade";
    EXPECT_EQ(count("showKidozInterstitial"), 2) << "the back button's, then the picker's";
    EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterAborted), 0);
}

// Pictures to look at (set GLOOMBERRY_SHOTS to a folder to keep them): the
// full holder, a sticker held, the finished board with the camera, the reward.
TEST_F(StickerGame, Screenshots) {
    const char* keep = std::getenv("GLOOMBERRY_SHOTS");
    const std::string folder = keep ? keep : dir_;
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        const std::string size = std::to_string(static_cast<int>(frameSize.width)) + "x" +
                                 std::to_string(static_cast<int>(frameSize.height));
        startLevel(0, {1, 2, 3}, 6, frameSize);
        runFor(0.5);
        EXPECT_TRUE(shot(folder + "/sticker_start_" + size + ".png"));
        for (int slot = 1; slot <= 3; ++slot) dragOut(slot);
        down(centre(sticker(4)));
        // Ten moves of (8, 20) carry sticker 4 by (80, 200); the finger stays down so that the
        // shot shows it held.
        for (int i = 1; i <= 10; ++i) {
            frame();
            move(centre(sticker(4)) + engine::Vec2{8, 20});
        }
        EXPECT_TRUE(shot(folder + "/sticker_held_" + size + ".png"));
        up(sticker(4)->getPosition());
        for (int slot = 5; slot <= kSlots; ++slot) dragOut(slot);
        runFor(0.6);
        EXPECT_TRUE(shot(folder + "/sticker_finished_" + size + ".png"));
        tapNode("camera");
        ASSERT_TRUE(runUntil([this] { return anyNode("smoke_screen") != nullptr; }, 5));
        runFor(1.5);
        EXPECT_TRUE(shot(folder + "/sticker_reward_" + size + ".png"));
    }
}

}  // namespace
}  // namespace gloomberry::testing

// The drag-and-drop game played as a child plays it: pieces dragged from the
// holder through the real touch path, the clock advanced frame by frame,
// results read from the scene graph and the trace.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "games/Game05Scene.h"
#include "games/TapCarry.h"
#include "kit/StoredKeys.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {
namespace {

// The helpers look up the scene and its nodes by name on every call and keep no pointers, so they
// stay right when one level gives way to the next within a test.
class DragAndDropGame : public GameSceneFixture {
protected:
    // A level as the picker starts a visit (counters zeroed, picks drawn),
    // after levelsDone levels of the visit.
    void startLevel(int levelsDone = 0, std::array<int, 3> picks = {1, 2, 3},
                    std::uint32_t seed = 1, engine::Size frameSize = {1280, 720}) {
        // picks holds one picture set for each level of the visit, and levelsDone says which entry
        // is used: with 1 and {2, 3, 1} the level played is the second, and the one that follows
        // it shows set 1.
        startGameLevel(&Game05Scene::createScene, levelsDone, picks, seed, frameSize);
    }

    Game05Scene* game() { return layerOf<Game05Scene>(); }
    engine::Sprite* piece(int n) {
        // The cast is unchecked, so the piece_ names must belong to sprites. A name that is not in
        // the scene gives null, which the tests would then dereference; n must therefore stay
        // within 1 to 8.
        return static_cast<engine::Sprite*>(anyNode("piece_" + std::to_string(n)));
    }
    engine::Node* silhouette(int n) { return anyNode("silhouette_" + std::to_string(n)); }
    engine::Vec2 centre(engine::Node* n) { return n->getWorldBoundingBox().center(); }
    int current() {
        // An order entry of 0 means that no piece is offered. The expectation records the failure,
        // and the floor of 1 keeps the node names built from the result valid, so the test can go
        // on to report instead of crashing on a null node.
        const int n = game()->orderAt(game()->step());
        EXPECT_NE(n, 0) << "no piece is offered";
        return std::max(n, 1);
    }
    std::string voice(int n) {
        // The picture set is read from the running game, so this must be called while the level in
        // question is on: piece 5 of set 3 gives audio/5_3_5.mp3.
        return "audio/5_" + std::to_string(game()->pictureSet()) + "_" + std::to_string(n) + ".mp3";
    }
    // The pulse is recognised by there being an action on the silhouette at all, so any other
    // action run on that node would count as a pulse too.
    bool pulsing(int n) { return silhouette(n)->getNumberOfRunningActions() > 0; }

    // The current piece dragged to a point and let go there; byTaps_: a tap
    // on it, then a tap at the point.
    void dragCurrentTo(engine::Vec2 to) {
        // The piece and its place are worked out at the moment of the call, so repeated calls
        // carry on with whichever piece is current by then.
        if (!byTaps_) return drag(centre(piece(current())), to, 0.2);
        tap(centre(piece(current())));
        runFor(0.2);
        tap(to);
    }
    // GoogleTest builds a new fixture object for each test, so a test that sets this does not
    // change how the others drop their pieces.
    bool byTaps_ = false;
    // The target is worked out before the drop moves the game on, so the piece and the silhouette
    // belong to the same number.
    void placeCurrent() { dragCurrentTo(centre(silhouette(current()))); }
    // The tests count on this point lying outside the silhouette of the current piece, so that
    // every call adds one miss.
    void missCurrent() { dragCurrentTo({50, 50}); }
};

// --- the order ------------------------------------------------------------------------------

TEST_F(DragAndDropGame, EveryLevelOffersTheEightPiecesOnceEachInItsOwnDrawnOrder) {
    // A set keeps a single copy of equal arrays, so a size of 4 at the end shows that no two seeds
    // drew the same order.
    std::set<std::array<int, 8>> orders;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        startLevel(0, {1, 2, 3}, seed);
        std::array<int, 8> order{};
        for (int i = 0; i < 8; ++i) order[static_cast<size_t>(i)] = game()->orderAt(i);
        std::array<int, 8> sorted = order;
        // Sorting a copy tests for a permutation: a repeated piece would leave another one out and
        // break the match with 1 to 8. The drawn order itself is still needed for the turns below.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
        orders.insert(order);

        // Only the current piece shows, in the holder at its holder scale;
        // then each in its turn, as the order says.
        for (int i = 0; i < 8; ++i) {
            const int n = order[static_cast<size_t>(i)];
            // Visibility is compared with state in both directions, so a placed piece has to stay
            // in sight and a waiting one has to stay hidden.
            for (int m = 1; m <= 8; ++m)
                EXPECT_EQ(piece(m)->isVisible(), game()->pieceState(m) != Game05Scene::kWaiting);
            EXPECT_EQ(game()->pieceState(n), Game05Scene::kCurrent);
            EXPECT_EQ(piece(n)->getPosition(), anyNode("holder")->getPosition());
            placeCurrent();
            EXPECT_EQ(game()->pieceState(n), Game05Scene::kPlaced);
        }
    }
    EXPECT_EQ(orders.size(), 4u) << "each level draws its own order";
}

// --- the hint -------------------------------------------------------------------------------

TEST_F(DragAndDropGame, TheHintPulsesFromTheFourthTryUntilReleaseAndStartsAgainForTheNextPiece) {
    startLevel();
    const int first = current();
    // The pulse is looked for while the finger is still down, because it lasts only as long as the
    // hold. Each release at {50, 50} is a miss, so the three rounds leave the count at 3 and the
    // touch after them is the fourth try.
    for (int miss = 0; miss < 3; ++miss) {
        down(centre(piece(first)));
        frame();
        EXPECT_FALSE(pulsing(first)) << "try " << miss + 1;
        up({50, 50});
        frame();
    }
    EXPECT_EQ(game()->missCount(), 3);
    EXPECT_EQ(count("drop_wrong.mp3"), 3);

    down(centre(piece(first)));
    // The scale has to have moved away from exactly 1 for the check below, so a little time passes
    // here instead of a single frame.
    runFor(0.05);
    EXPECT_TRUE(pulsing(first));
    EXPECT_NE(silhouette(first)->getScale(), 1.0f) << "the silhouette grows and shrinks";
    up({50, 50});
    frame();
    EXPECT_FALSE(pulsing(first)) << "released: the pulse stops";
    EXPECT_EQ(silhouette(first)->getScale(), 1.0f) << "and the silhouette has its own size";

    // The fifth try pulses again; placed, the silhouette goes and the count restarts.
    down(centre(piece(first)));
    frame();
    EXPECT_TRUE(pulsing(first));
    // No frame runs between the move and the lift, so both measure the same silhouette although it
    // is pulsing.
    move(centre(silhouette(first)));
    up(centre(silhouette(first)));
    frame();
    EXPECT_FALSE(pulsing(first));
    EXPECT_FALSE(silhouette(first)->isVisible());
    EXPECT_EQ(game()->missCount(), 0);

    const int second = current();
    // These misses count from 0, as placing the first piece cleared the count. Had it carried
    // over, the second piece would pulse too early.
    for (int miss = 0; miss < 2; ++miss) missCurrent();
    down(centre(piece(second)));
    frame();
    EXPECT_FALSE(pulsing(second)) << "two misses of the new piece are not enough";
    // This release is the third miss of the second piece, two from the loop and one here, so the
    // next touch is its fourth try and must pulse.
    up({50, 50});
    down(centre(piece(second)));
    frame();
    EXPECT_TRUE(pulsing(second));
    up({50, 50});
}

// --- judging a drop -------------------------------------------------------------------------

TEST_F(DragAndDropGame, OnlyTheFingerInsideTheMatchingSilhouetteIsARightDrop) {
    for (const bool taps : {false, true}) {
        SCOPED_TRACE(taps ? "carried by taps" : "dragged");
        byTaps_ = taps;
        // Each way of carrying gets a fresh level, so the miss count starts from 0 both times.
        // byTaps_ is not touched by the start and keeps the value just set.
        startLevel(0, {2, 3, 1});
        const int n = current();
        const float holderScale = piece(n)->getScale();
        // Only two cases miss, so the piece is touched three times and the hint never starts. The
        // box measured here therefore stays true for all the cases.
        const engine::Rect own = silhouette(n)->getWorldBoundingBox();
        // Another piece's silhouette whose centre lies outside the piece's own.
        int other = 0;
        // other also ends the loop: it stops at the first silhouette that qualifies, and a 0 left
        // over means there was none, which ends the test.
        for (int m = 1; m <= 8 && !other; ++m)
            if (m != n && !own.containsPoint(centre(silhouette(m)))) other = m;
        ASSERT_NE(other, 0);

        struct Case {
            const char* what;
            engine::Vec2 finger;
            bool right;
        };
        // The right drop has to come last, since it places the piece and makes another one
        // current. The two edge cases lie 4 units apart: for a silhouette ending at x 500 the
        // finger lifts at 502 and then at 498.
        const Case cases[] = {
            {"on another piece's silhouette", centre(silhouette(other)), false},
            // The piece (centred on the finger, at full size) covers most of the
            // silhouette, but the finger is just outside it.
            {"just beside the silhouette", {own.maxX() + 2, own.center().y}, false},
            {"just inside its edge", {own.maxX() - 2, own.center().y}, true},
        };
        int misses = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Clearing the trace for each case lets the sound counts below expect exactly 1. The
            // game's own miss count is not affected and goes on to 2.
            clearTrace();
            dragCurrentTo(c.finger);
            frame();
            if (c.right) {
                EXPECT_EQ(game()->pieceState(n), Game05Scene::kPlaced);
                // The finger was lifted near the edge and not at the centre, so equal positions
                // can come only from the snap.
                EXPECT_EQ(piece(n)->getPosition(), silhouette(n)->getPosition()) << "it snaps in";
                EXPECT_EQ(piece(n)->getScale(), 1.0f);
                EXPECT_EQ(count(voice(n)), 1) << "its name is said";
            } else {
                misses += 1;
                EXPECT_EQ(game()->pieceState(n), Game05Scene::kCurrent);
                EXPECT_EQ(piece(n)->getPosition(), anyNode("holder")->getPosition()) << "back home";
                EXPECT_FLOAT_EQ(piece(n)->getScale(), holderScale);
                EXPECT_EQ(count("drop_wrong.mp3"), 1);
                EXPECT_EQ(game()->missCount(), misses);
                EXPECT_TRUE(silhouette(other)->isVisible()) << "the other silhouette is not filled";
            }
        }
    }
}

TEST_F(DragAndDropGame, ATapLiftsThePieceUntilTheNextTapAndATapOnItPutsItBack) {
    startLevel();
    const int n = current();
    const engine::Vec2 home = piece(n)->getPosition();
    const float holderScale = piece(n)->getScale();
    // A finger that wobbles less than the slop still taps.
    const engine::Vec2 at = centre(piece(n));
    down(at);
    frame();
    move(at + engine::Vec2{TapCarry::kTapSlop / 2, 0});
    frame();
    up(at + engine::Vec2{TapCarry::kTapSlop / 2, 0});
    // Two seconds pass to show that being lifted does not wear off with time.
    runFor(2);
    EXPECT_EQ(piece(n)->getScale(), 1.0f) << "lifted, and it stays lifted";
    EXPECT_EQ(piece(n)->getLocalZOrder(), 5);
    EXPECT_EQ(game()->pieceState(n), Game05Scene::kCurrent);

    // The centre is measured again because the lifted piece need not be where it was first
    // touched.
    tap(centre(piece(n)));
    frame();
    EXPECT_EQ(piece(n)->getPosition(), home) << "put back";
    EXPECT_FLOAT_EQ(piece(n)->getScale(), holderScale);
    EXPECT_EQ(game()->pieceState(n), Game05Scene::kCurrent);

    // Put back, nothing is carried: a tap on the silhouette drops nothing there.
    tap(centre(silhouette(n)));
    frame();
    EXPECT_EQ(game()->pieceState(n), Game05Scene::kCurrent);
    EXPECT_EQ(piece(n)->getPosition(), home);

    // A drag that comes back to where it began is a drag: the piece is let go.
    down(at);
    frame();
    // The finger goes 80 units away, more than the slop, and then returns. Comparing only the
    // start and end points would give a distance of 0 and take this for a tap, so the travel in
    // between has to count.
    move(at + engine::Vec2{80, 0});
    frame();
    move(at);
    frame();
    up(at);
    frame();
    EXPECT_FLOAT_EQ(piece(n)->getScale(), holderScale) << "not carried";
    // This tap would place the piece if it were still carried, so the unchanged state shows that
    // the drag left nothing lifted.
    tap(centre(silhouette(n)));
    EXPECT_EQ(game()->pieceState(n), Game05Scene::kCurrent);
}

TEST_F(DragAndDropGame, APieceFollowsTheFingerCentredAtFullSizeAndWaitsBackAtItsHolderScale) {
    startLevel(0, {3, 1, 2});
    const int n = current();
    const float holderScale = piece(n)->getScale();
    // If the two scales were equal, the checks of scale below could not tell a held piece from a
    // waiting one.
    EXPECT_LT(holderScale, 1.0f);
    // Starting off the centre tells a centred piece from one that keeps its grab offset: with the
    // offset kept, a finger at {600, 300} would leave the piece at {580, 315}.
    const engine::Vec2 finger = centre(piece(n)) + engine::Vec2{20, -15};  // off its centre
    down(finger);
    frame();
    EXPECT_NEAR(piece(n)->getPositionX(), finger.x, 0.01);
    EXPECT_NEAR(piece(n)->getPositionY(), finger.y, 0.01);
    EXPECT_EQ(piece(n)->getScale(), 1.0f);
    EXPECT_EQ(piece(n)->getLocalZOrder(), 5) << "above the other pieces while held";
    for (const engine::Vec2 p : {engine::Vec2{600, 300}, engine::Vec2{420, 200}}) {
        move(p);
        frame();
        EXPECT_NEAR(piece(n)->getPositionX(), p.x, 0.01) << "no grab offset";
        EXPECT_NEAR(piece(n)->getPositionY(), p.y, 0.01);
    }
    up({50, 50});
    EXPECT_FLOAT_EQ(piece(n)->getScale(), holderScale);
    // The holder order is 4 against 5 while held, so the release has to undo the order as well as
    // the scale.
    EXPECT_EQ(piece(n)->getLocalZOrder(), 4);
}

TEST_F(DragAndDropGame, ASecondFingerDuringADragIsIgnoredAndTheHeldPieceGoesHomeOnItsOwnLift) {
    startLevel();
    const int n = current();
    const engine::Vec2 home = piece(n)->getPosition();
    const float holderScale = piece(n)->getScale();
    down(centre(piece(n)));
    frame();
    move({600, 300});
    frame();
    // A second finger lands on the current piece's shadow, moves and lifts.
    down(centre(silhouette(n)), 2);
    frame();
    // The last argument is the finger's id. This finger goes to x 300, so a piece found there
    // instead of at 600 would show that it had steered the drag.
    move({300, 300}, 2);
    frame();
    up({300, 300}, 2);
    frame();
    EXPECT_NEAR(piece(n)->getPositionX(), 600, 0.01) << "still held by the first finger";
    move({420, 200});
    frame();
    EXPECT_NEAR(piece(n)->getPositionX(), 420, 0.01) << "and still following it";
    up({50, 50});
    frame();
    EXPECT_EQ(piece(n)->getPosition(), home) << "a miss: home again";
    EXPECT_FLOAT_EQ(piece(n)->getScale(), holderScale);
    EXPECT_EQ(current(), n);
    // A right drop after the disturbed drag shows that no hold is left over from either finger to
    // block the next touch.
    placeCurrent();
    EXPECT_NE(current(), n) << "and the game goes on";
}

// --- placed pieces --------------------------------------------------------------------------

TEST_F(DragAndDropGame, APlacedPieceWigglesAndSaysItsNameAgainButCannotBeDraggedAway) {
    startLevel();
    const int n = current();
    placeCurrent();
    const engine::Vec2 home = piece(n)->getPosition();
    // Placing the piece has already said its name once, so the trace is cleared to count the tap
    // alone.
    clearTrace();

    tap(centre(piece(n)));
    EXPECT_EQ(count(voice(n)), 1);
    EXPECT_LT(indexOf("stopAll"), indexOf(voice(n))) << "what was being said stops first";
    runFor(0.05);
    EXPECT_GT(piece(n)->getRotation(), 0.0f) << "it wiggles";
    // A second touch during the wiggle starts it afresh, not on top of it.
    tap(centre(piece(n)));
    // One second outlasts the wiggle. A second wiggle that took the tilted angle as its rest
    // position would end away from 0.
    runFor(1.0);
    EXPECT_EQ(piece(n)->getRotation(), 0.0f) << "and ends upright";

    drag(centre(piece(n)), {300, 300}, 0.3);
    frame();
    EXPECT_EQ(piece(n)->getPosition(), home);
    EXPECT_EQ(game()->pieceState(n), Game05Scene::kPlaced);
    EXPECT_EQ(game()->draggedPiece(), 0);
}

// --- the star trail -------------------------------------------------------------------------

TEST_F(DragAndDropGame, TheStarTrailFollowsEveryDragAlsoFromEmptyBackgroundAndGoesAtRelease) {
    startLevel();
    for (const engine::Vec2 from : {engine::Vec2{100, 500}, centre(piece(current()))}) {
        down(from);
        frame();
        // The cast gives null both for a missing node and for one of another type, so the
        // assertion below covers both. The trail exists from the first touch, although it is not
        // yet shown.
        auto* trail = dynamic_cast<engine::ParticleEmitter*>(anyNode("star_trail"));
        ASSERT_NE(trail, nullptr);
        EXPECT_FALSE(trail->isVisible()) << "hidden until the finger moves";
        EXPECT_EQ(trail->config().totalParticles, 200);
        EXPECT_EQ(trail->texture() ? trail->texture()->name() : "", "common/star.png");
        move({400, 200});
        frame();
        EXPECT_TRUE(trail->isVisible());
        EXPECT_EQ(trail->getPosition(), (engine::Vec2{400, 200}));
        up({400, 200});
        frame();
        EXPECT_EQ(anyNode("star_trail"), nullptr);
    }
}

// --- the end of a level ---------------------------------------------------------------------

TEST_F(DragAndDropGame, TheLastPieceEndsPlayAndTheRewardFollowsAsTheFrameTimesIt) {
    startLevel(1, {2, 3, 1});
    for (int i = 0; i < 7; ++i) placeCurrent();
    EXPECT_TRUE(node("back"));
    // The number is read before the drop, because placing the last piece takes step to 10, past
    // the turns 0 to 7.
    const int last = current();
    placeCurrent();
    const double placedAt = director().totalTime();
    EXPECT_EQ(game()->step(), 10);
    // node finds only what is in sight, while anyNode also finds hidden nodes, as with the star
    // trail before the finger moves. Null here therefore means hidden or gone.
    EXPECT_EQ(node("holder"), nullptr) << "the holder is hidden";
    EXPECT_EQ(node("back"), nullptr) << "and the back button";

    clearTrace();
    tap(centre(piece(last)));
    EXPECT_EQ(count(voice(last)), 0) << "touches are over";

    ASSERT_TRUE(runUntil([this] { return anyNode("smoke_screen") != nullptr; }, 5));
    EXPECT_NEAR(director().totalTime() - placedAt, 3.5, 0.05);
    EXPECT_NE(anyNode("rufo"), nullptr);
    EXPECT_NE(anyNode("wendle"), nullptr);
    EXPECT_EQ(anyNode("smoke_screen")->getLocalZOrder(), 10);
    EXPECT_EQ(anyNode("rufo")->getLocalZOrder(), 11);
    // The extra 0.05 s carries the clock just past the praise at 1 s. The completion at 7.5 s is
    // then about 2.95 s away, within the limit of 4 below.
    runFor(1.05);
    EXPECT_EQ(count("qn_7_2.mp3"), 1) << "the praise, 1 s into the reward";
    ASSERT_TRUE(runUntil([this] { return count("DRAG AND DROP completed") > 0; }, 4));
    EXPECT_NEAR(director().totalTime() - placedAt, 7.5, 0.05);
    EXPECT_GT(indexOf("pageTurn.mp3"), indexOf("DRAG AND DROP completed"));
    runFor(1.1);
    EXPECT_EQ(screen(), "Game05Scene") << "level 2 of 3 leads to level 3";
    EXPECT_EQ(app().levelCounter, 3);
    EXPECT_EQ(game()->pictureSet(), 1);
}

TEST_F(DragAndDropGame, AVisitUsesEachPictureSetOnceAndEndsInThePicker) {
    startLevel(0, {3, 1, 2});
    std::vector<int> sets;
    // The time limit ends the loop should the visit never leave the game scene.
    while (screen() == "Game05Scene" && director().totalTime() < 120) {
        sets.push_back(game()->pictureSet());
        EXPECT_EQ(static_cast<engine::Sprite*>(anyNode("bg"))->textureName(),
                  "game_5/" + std::to_string(sets.back()) + "_bg.png");
        for (int i = 0; i < 8; ++i) placeCurrent();
        // The old pointer is only compared and never followed, since its scene may be gone by the
        // time the next one shows.
        Game05Scene* level = game();
        ASSERT_TRUE(runUntil([&] { return game() != level; }, 10));
        runFor(1.1);
    }
    EXPECT_EQ(sets, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_EQ(count("DRAG AND DROP completed"), 3);
    // Three levels of eight pieces make 24 drops, and not one of them may be judged wrong.
    EXPECT_EQ(count("drop_wrong.mp3"), 0);
    EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterCompleted), 3);
}

// The picker draws picks of 1 to 3; anything else (a pick never drawn, a
// stale one) reads as set 1, and never indexes past the three sets' tables.
TEST_F(DragAndDropGame, AStagePickOutsideTheSetsReadsAsTheFirstSet) {
    struct Case {
        int pick, set;
    };
    // 0 and 4 are the nearest values outside the valid range on either side, and 1 and 3 are its
    // ends.
    constexpr Case kCases[] = {{0, 1}, {1, 1}, {3, 3}, {4, 1}, {7, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE("pick " + std::to_string(c.pick));
        startLevel(0, {c.pick, 2, 3});
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->pictureSet(), c.set);
        EXPECT_EQ(static_cast<engine::Sprite*>(anyNode("bg"))->textureName(),
                  "game_5/" + std::to_string(c.set) + "_bg.png");
    }
}

TEST_F(DragAndDropGame, TheHolderSitsFlushInTheTopRightCornerAtBothFrameSizes) {
    for (const engine::Size size : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        SCOPED_TRACE(size.width);
        startLevel(0, {1, 2, 3}, 1, size);
        // The corner is compared with the visible size and not with the frame size, as the two
        // need not be the same. The y axis points up, so maxY is the top edge.
        const engine::Size visible = director().getVisibleSize();
        const engine::Rect holder = anyNode("holder")->getWorldBoundingBox();
        EXPECT_NEAR(holder.maxX(), visible.width, 0.01);
        EXPECT_NEAR(holder.maxY(), visible.height, 0.01);
        // On the exact-fit frame every silhouette is in sight and clear of the
        // holder. (The no-border frame shows less of the picture's height:
        // there the lowest silhouettes reach past the bottom edge and piece
        // 8's touches the holder, as the position table places them.)
        for (int n = 1; n <= 8 && size.width == 1280; ++n) {
            const engine::Rect s = silhouette(n)->getWorldBoundingBox();
            EXPECT_GE(s.minX(), 0);
            EXPECT_LE(s.maxX(), visible.width);
            EXPECT_GE(s.minY(), 0);
            EXPECT_LE(s.maxY(), visible.height);
            // The holder fills the top right corner, so a silhouette is clear of it when it lies
            // wholly to the left or wholly below; touching edges pass. With a holder starting at x
            // 1000, a silhouette ending at x 980 is clear whatever its height.
            const bool apart = s.maxX() <= holder.minX() || s.maxY() <= holder.minY();
            EXPECT_TRUE(apart) << "silhouette " << n << " under the holder";
        }
    }
}

// Pictures to look at (set GLOOMBERRY_SHOTS to a folder to keep them): the
// first piece in the holder, a piece held with its silhouette pulsing after
// three misses, a half-finished board and the reward.
TEST_F(DragAndDropGame, Screenshots) {
    const char* keep = std::getenv("GLOOMBERRY_SHOTS");
    const std::string folder = keep ? keep : dir_;
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        // The casts to int keep decimals out of the file name, giving 1280x720.
        const std::string size = std::to_string(static_cast<int>(frameSize.width)) + "x" +
                                 std::to_string(static_cast<int>(frameSize.height));
        startLevel(0, {1, 2, 3}, 5, frameSize);
        runFor(0.5);
        EXPECT_TRUE(shot(folder + "/dragdrop_start_" + size + ".png"));
        // Three misses make the next touch the fourth try, so the silhouette pulses in the second
        // picture.
        for (int i = 0; i < 3; ++i) missCurrent();
        const int n = current();
        const engine::Vec2 target = centre(silhouette(n));
        const engine::Vec2 from = centre(piece(n));
        down(from);
        // The finger moves in 30 equal steps and stops {120, 60} away from the target, which keeps
        // the held piece from sitting centred over the pulsing silhouette.
        for (int i = 1; i <= 30; ++i) {
            frame();
            move(from + (target + engine::Vec2{120, 60} - from) * (static_cast<float>(i) / 30));
        }
        runFor(0.05);
        EXPECT_TRUE(shot(folder + "/dragdrop_hint_" + size + ".png"));
        // The lift is at the target itself, so this piece is placed. With the four that follow,
        // five are on the board for the picture, and the last three then complete the eight.
        up(target);
        for (int i = 0; i < 4; ++i) placeCurrent();
        runFor(0.5);
        EXPECT_TRUE(shot(folder + "/dragdrop_half_" + size + ".png"));
        for (int i = 0; i < 3; ++i) placeCurrent();
        ASSERT_TRUE(runUntil([this] { return anyNode("smoke_screen") != nullptr; }, 5));
        runFor(1.5);
        EXPECT_TRUE(shot(folder + "/dragdrop_reward_" + size + ".png"));
    }
}

}  // namespace
}  // namespace gloomberry::testing

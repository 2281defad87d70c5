// The drag bookkeeping on plain nodes: which piece is taken, how it follows
// the finger in both modes, the finger-judged drop test and the way home.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "games/DragTracker.h"

namespace gloomberry {
namespace {

using engine::Vec2;

class DragTrackerTest : public ::testing::Test {
protected:
    // A centred 100 x 100 piece on a parent shifted by parentAt.
    engine::Node* addPiece(Vec2 at) {
        auto n = engine::Node::create();
        n->setAnchorPoint({0.5f, 0.5f});
        n->setContentSize({100, 100});
        n->setPosition(at);
        return parent->add(std::move(n));
    }
    void SetUp() override { parent->setPosition(parentAt); }

    Vec2 parentAt{0, 0};
    engine::Ptr<engine::Node> parent = engine::Node::create();
};

TEST_F(DragTrackerTest, TakesTheFirstEligiblePieceInTheOrderAdded) {
    DragTracker drag(DragTracker::Follow::Centred);
    engine::Node* a = addPiece({100, 100});
    engine::Node* b = addPiece({120, 100});
    drag.add(2, b, 1);  // added first, so tested first whatever its id
    drag.add(1, a, 1);
    EXPECT_EQ(drag.pieceAt({110, 100}), 2);
    b->setVisible(false);
    EXPECT_EQ(drag.pieceAt({110, 100}), 1) << "a hidden piece is skipped by default";
    EXPECT_EQ(drag.pieceAt({110, 100}, [](int id) { return id == 2; }), 2)
        << "the game's own rule replaces the visibility test";
    EXPECT_EQ(drag.pieceAt({400, 400}), 0);
}

TEST_F(DragTrackerTest, CentredPieceJumpsUnderTheFingerAtFullSize) {
    DragTracker drag(DragTracker::Follow::Centred);
    engine::Node* p = addPiece({100, 100});
    p->setScale(0.5f);
    drag.add(7, p, 0.5f);
    drag.grab(7, {80, 120}, 5);
    EXPECT_EQ(drag.dragged(), 7);
    EXPECT_EQ(p->getPosition(), Vec2(80, 120));
    EXPECT_EQ(p->getScale(), 1.0f);
    EXPECT_EQ(p->getLocalZOrder(), 5);
    drag.follow({300, 10});
    EXPECT_EQ(p->getPosition(), Vec2(300, 10));
}

TEST_F(DragTrackerTest, KeepDistanceHoldsTheGrabDistanceOnTheSideThePieceLiesOn) {
    DragTracker drag(DragTracker::Follow::KeepDistance);
    engine::Node* p = addPiece({100, 100});
    drag.add(11, p, 1);
    drag.grab(11, {130, 90}, 10);  // finger right of and below the centre
    EXPECT_EQ(p->getPosition(), Vec2(100, 100)) << "the grab itself does not move the piece";
    EXPECT_EQ(drag.grabOffset(), Vec2(30, 10));

    drag.follow({200, 50});
    EXPECT_EQ(p->getPosition(), Vec2(170, 60));
    // The finger jumps past the piece: the piece now lies on its right, at the same distance.
    drag.follow({150, 70});
    EXPECT_EQ(p->getPosition(), Vec2(180, 60));
    // Exactly level with the piece on an axis: that axis stays.
    drag.follow({300, 60});
    EXPECT_EQ(p->getPosition(), Vec2(270, 60));
}

TEST_F(DragTrackerTest, AGrabUnderTheFingerDoesNotKeepAnEarlierDistance) {
    DragTracker drag(DragTracker::Follow::KeepDistance);
    engine::Node* p = addPiece({100, 100});
    drag.add(11, p, 1);
    drag.grab(11, {140, 140}, 10);
    drag.release();
    drag.grab(11, {100, 100}, 10);  // dead centre
    EXPECT_EQ(drag.grabOffset(), Vec2(0, 0));
    drag.follow({150, 150});
    EXPECT_EQ(p->getPosition(), Vec2(150, 150)) << "the piece stays under the finger";
}

TEST_F(DragTrackerTest, FollowsInTheParentsCoordinatesAndJudgesTheDropByTheFinger) {
    parentAt = {1000, 0};
    SetUp();
    DragTracker drag(DragTracker::Follow::Centred);
    engine::Node* p = addPiece({100, 100});
    engine::Node* target = addPiece({400, 100});
    drag.add(1, p, 0.4f);
    EXPECT_EQ(drag.pieceAt({1100, 100}), 1) << "touches are world points";
    drag.grab(1, {1100, 100}, 3);
    drag.follow({1340, 100});
    EXPECT_EQ(p->getPosition(), Vec2(340, 100));
    // The piece overlaps the target by most of its width, but the finger is outside.
    EXPECT_FALSE(DragTracker::fingerOver(*target, {1340, 100}));
    EXPECT_TRUE(DragTracker::fingerOver(*target, {1350, 100})) << "the edge counts";

    drag.sendHome(1, 4);
    EXPECT_EQ(p->getPosition(), Vec2(100, 100));
    EXPECT_EQ(p->getScale(), 0.4f);
    EXPECT_EQ(p->getLocalZOrder(), 4);
    drag.release();
    drag.follow({1500, 500});
    EXPECT_EQ(p->getPosition(), Vec2(100, 100)) << "nothing follows after the release";
}

}  // namespace
}  // namespace gloomberry

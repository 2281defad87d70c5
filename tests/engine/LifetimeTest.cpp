// Changes to the scene graph from inside the engine's own loops: a call-back
// or a touch handler that stops, removes or replaces what is running it.
// None may crash, touch freed memory (the sanitizer build runs these) or
// keep anything alive afterwards.
#include <functional>
#include <memory>

#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::Node;
using engine::Ptr;
using engine::Sprite;
using engine::Vec2;

class LifetimeTest : public EngineTest {
protected:
    // A sprite on the layer with a sibling that keeps moving, so that a fault
    // in the loop shows on the nodes stepped after the one that changed things.
    Sprite* addPair() {
        Sprite* s = layer()->add(Sprite::create());
        sibling_ = layer()->add(Sprite::create());
        // Covers 60 units in one second, one unit a frame, so after 60 frames the sibling stands
        // at (60, 0) only if no step was skipped or repeated.
        sibling_->runAction(engine::MoveBy::create(1, {60, 0}));
        return s;
    }

    // A plain pointer set by addPair(). The layer owns the sprite, so it is valid only while the
    // sibling stays there.
    Sprite* sibling_ = nullptr;
};

TEST_F(LifetimeTest, CallbackStopsAllActionsOfItsOwnNode) {
    Sprite* s = addPair();
    int after = 0;
    // A second action on the same node, so the call-back empties a list that holds more than the
    // sequence it runs in.
    s->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
    // The delay ends after about 6 frames. The counter that follows takes no time, so it would run
    // in the same step if the sequence did not notice that it had been stopped, and the move would
    // then shift the sprite from (0, 0).
    s->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1), engine::CallFunc::create([s] { s->stopAllActions(); }),
         engine::CallFunc::create([&] { ++after; }), engine::MoveBy::create(1, {100, 0})}));
    frames(60);
    EXPECT_EQ(after, 0) << "a stopped sequence ran on";
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
    EXPECT_EQ(s->getPosition(), Vec2(0, 0));
    EXPECT_EQ(sibling_->getPosition(), Vec2(60, 0));
}

TEST_F(LifetimeTest, CallbackRemovesItsOwnNodeAndEverythingItHeld) {
    Sprite* s = addPair();
    // Weak, so that watching the node does not keep it alive. The same holds for the token below.
    std::weak_ptr<Node> weak = s->self();
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> heldByCallbacks = token;
    int after = 0;
    bool aliveInCallback = false;
    // The lambdas own the token, so it lives exactly as long as the actions
    // and timers that hold them.
    s->scheduleOnce([token](float) {}, 100, "later");
    // The call-back holds the sprite as a plain pointer: an owning one would tie node, action and
    // lambda in a ring, and the node would never be freed.
    s->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.1),
                                  engine::CallFunc::create([s, token, &weak, &aliveInCallback] {
                                      s->removeFromParent();
                                      // The node must outlive the call-back that removed it.
                                      aliveInCallback = !weak.expired();
                                  }),
                                  engine::CallFunc::create([&] { ++after; })}));
    // Gives up the test's own share. From here the token expires only when both the timer and the
    // sequence are gone, and the timer, set for 100 seconds, cannot have fired within the 60
    // frames.
    token.reset();
    frames(60);
    EXPECT_TRUE(aliveInCallback);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(heldByCallbacks.expired());
    EXPECT_EQ(after, 0);
    // Only the sibling is left on the layer.
    EXPECT_EQ(layer()->getChildren().size(), 1u);
    EXPECT_EQ(sibling_->getPosition(), Vec2(60, 0));
}

TEST_F(LifetimeTest, RemoveSelfActionReleasesTheNode) {
    Sprite* s = addPair();
    std::weak_ptr<Node> weak = s->self();
    s->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.2), engine::RemoveSelf::create(),
                                  engine::MoveBy::create(1, {5, 0})}));
    // A delay of 0.2 seconds is 12 frames, so the node must still live after 11 and be gone after
    // the next. The 48 that follow complete the sibling's 60. The move behind the removal must not
    // keep the node alive.
    frames(11);
    EXPECT_FALSE(weak.expired());
    frames(1);
    EXPECT_TRUE(weak.expired());
    frames(48);
    EXPECT_EQ(sibling_->getPosition(), Vec2(60, 0));
}

TEST_F(LifetimeTest, ScheduledCallbackRemovesItsOwnNode) {
    Sprite* s = addPair();
    std::weak_ptr<Node> weak = s->self();
    int ticks = 0;
    bool aliveInCallback = false;
    // An interval of 0 calls back on every frame, so the third frame removes the node. The other 7
    // of the 10 frames would raise the count past 3 if the timer outlived its node.
    s->schedule(
        [s, &ticks, &weak, &aliveInCallback](float) {
            if (++ticks != 3) return;
            s->removeFromParent();
            aliveInCallback = !weak.expired();
        },
        0, "tick");
    frames(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(aliveInCallback);
    EXPECT_TRUE(weak.expired());
}

TEST_F(LifetimeTest, RemovingANodeReleasesItsSubtreeAndWhatItHeld) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> held = token;
    Node* parent = layer()->addChild(Node::create());
    Node* child = parent->addChild(Node::create());
    std::weak_ptr<Node> weakParent = parent->self(), weakChild = child->self();
    // The token gets three holders on the child: an action, a timer and a touch listener. One that
    // is not released with the subtree is enough to keep it from expiring.
    child->runAction(engine::RepeatForever::create(engine::CallFunc::create([token] {})));
    child->schedule([token](float) {}, 0, "tick");
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [token](engine::Touch*) { return true; };
    director().eventDispatcher().addListener(listener, child);
    // Drops the test's share of the listener, and the next line its share of the token, so that
    // only the engine holds them when the parent is removed.
    listener.reset();
    token.reset();
    frames(2);
    // Only the parent is named here. The child must go with it, together with its listener, which
    // was registered for the child and not for the parent.
    layer()->removeChild(parent);
    EXPECT_TRUE(weakParent.expired());
    EXPECT_TRUE(weakChild.expired());
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(director().eventDispatcher().listenerCount(), 0u);
    // Runs the loops once more after the removal, so that an action or timer left behind would be
    // stepped here.
    frames(2);
}

TEST_F(LifetimeTest, RemovingWithoutCleanupKeepsTheNodeRunningElsewhere) {
    // An owning pointer, which keeps the node alive between leaving the layer and being added
    // again.
    auto kept = layer()->addChild(Node::create())->self();
    kept->runAction(engine::MoveBy::create(1, {60, 0}));
    frames(30);
    // With false the node keeps its actions while it has no parent. The move is halfway, at 30 of
    // its 60 units, and the next 30 frames finish it; had it been stopped, the node would stay at
    // 30.
    kept->removeFromParent(false);
    layer()->addChild(kept);
    frames(30);
    EXPECT_EQ(kept->getPosition(), Vec2(60, 0));
}

TEST_F(LifetimeTest, ScheduledCallbackUnschedulesItselfAndSchedulesAnother) {
    int a = 0, b = 0;
    Node* n = layer();
    n->schedule(
        [n, &a, &b](float) {
            ++a;
            // Ends the timer whose call-back is running. The next line still reads n and b from
            // this lambda, so the scheduler has to keep the lambda alive until it returns.
            n->unschedule("a");
            n->scheduleOnce([&b](float) { ++b; }, 0, "b");
        },
        0, "a");
    // Leaves several frames after the change: a second run of "a" or a repeat of "b" would push
    // its count past 1.
    frames(5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(n->isScheduled("a"));
    EXPECT_FALSE(n->isScheduled("b"));
}

// The parameter is the length of the fade in seconds.
class ReplaceFromCallback : public LifetimeTest, public ::testing::WithParamInterface<float> {};

TEST_P(ReplaceFromCallback, ReleasesTheOldSceneWhenTheChangeEnds) {
    const float fade = GetParam();
    Sprite* s = addPair();
    std::weak_ptr<Node> oldScene = scene()->self();
    std::weak_ptr<Node> oldNode = s->self();
    auto next = engine::Scene::createWith(engine::Layer::create());
    engine::Scene* nextRaw = next.get();
    // The sequence runs on a node of the scene being replaced, so the change pulls away the action
    // that asked for it. The lambda owns the next scene until then.
    s->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1),
         engine::CallFunc::create([this, next, fade] { director().replaceScene(next, fade); }),
         engine::MoveBy::create(1, {100, 0})}));
    // Leaves the lambda as the scene's holder until the director takes it over. The plain pointer
    // above serves only for the comparison at the end.
    next.reset();
    // Six frames for the delay, the fade's own frames and one more to finish: 7 without a fade,
    // and 6 + 30 + 1 = 37 for half a second.
    frames(6 + static_cast<int>(fade * 60) + 1);
    EXPECT_TRUE(oldScene.expired());
    EXPECT_TRUE(oldNode.expired());
    EXPECT_EQ(scene(), nextRaw);
    EXPECT_FALSE(director().isInTransition());
}

// Zero changes the scene without a fade, and 0.5 goes through a transition during which old and
// new scene exist together.
INSTANTIATE_TEST_SUITE_P(Fades, ReplaceFromCallback, ::testing::Values(0.0f, 0.5f));

TEST_F(LifetimeTest, CallbackRemovesItsOwnListener) {
    auto listener = engine::TouchListener::create();
    int touches = 0;
    // Counts the touch and, as the count is above 0 by then, also claims it.
    listener->onTouchBegan = [&](engine::Touch*) { return ++touches > 0; };
    director().eventDispatcher().addListener(listener, layer());
    engine::TouchListener* raw = listener.get();
    std::weak_ptr<engine::TouchListener> weak = listener;
    listener.reset();
    // The removal comes from an action, outside any touch. The lambda holds a plain pointer, so
    // the action is no owner that could keep the listener alive.
    layer()->runAction(engine::CallFunc::create(
        [this, raw] { director().eventDispatcher().removeListener(raw); }));
    frames(1);
    EXPECT_TRUE(weak.expired());
    tapAt({10, 10});
    EXPECT_EQ(touches, 0);
}

// What a touch handler does to itself, by phase.
enum class SelfChange { RemoveListener, RemoveNode, ReplaceScene };
struct TouchMutation {
    const char* name;
    SelfChange change;
    bool onBegan;  // else on the end of the touch
};

// GoogleTest finds this function by its parameter type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TouchMutation& m, std::ostream* os) {
    *os << m.name;
}

class TouchHandlerMutates : public LifetimeTest,
                            public ::testing::WithParamInterface<TouchMutation> {};

TEST_P(TouchHandlerMutates, WithoutCrashingOrLeaking) {
    const TouchMutation& m = GetParam();
    Sprite* target = layer()->add(Sprite::create());
    std::weak_ptr<Node> weakNode = target->self();
    std::weak_ptr<Node> weakScene = scene()->self();
    // A second listener below, which must still be safe to reach afterwards.
    auto below = engine::TouchListener::create();
    int belowBegan = 0;
    // Claims each touch it hears. Both taps are expected here even when the target's listener
    // claims the first one too, so claiming alone does not keep a touch from this listener.
    below->onTouchBegan = [&](engine::Touch*) { return ++belowBegan > 0; };
    director().eventDispatcher().addListener(below, layer());

    auto listener = engine::TouchListener::create();
    std::weak_ptr<engine::TouchListener> weakListener = listener;
    engine::TouchListener* raw = listener.get();
    int ended = 0;
    bool aliveInHandler = false;
    // Shared by both handlers, each with its own copy. The node is captured weakly and the
    // listener as a plain pointer, since an owning capture would keep alive what the test expects
    // to be freed.
    auto act = [this, target, raw, weakNode, &aliveInHandler, change = m.change] {
        switch (change) {
            case SelfChange::RemoveListener:
                director().eventDispatcher().removeListener(raw);
                break;
            case SelfChange::RemoveNode:
                target->removeFromParent();
                break;
            case SelfChange::ReplaceScene:
                director().replaceScene(engine::Scene::createWith(engine::Layer::create()), 0);
                break;
        }
        // The node must outlive the handler that removed it.
        aliveInHandler = !weakNode.expired();
    };
    // Claims the touch even after the change. The end would then normally follow, so an end count
    // of 0 shows that the dispatcher dropped the listener in the middle of the touch.
    listener->onTouchBegan = [act, onBegan = m.onBegan](engine::Touch*) {
        if (onBegan) act();
        return true;
    };
    // Counts before acting, so the end that triggers the change is itself counted: 1 when the
    // change waits for the end.
    listener->onTouchEnded = [act, &ended, onBegan = m.onBegan](engine::Touch*) {
        ++ended;
        if (!onBegan) act();
    };
    director().eventDispatcher().addListener(listener, target);
    listener.reset();

    // The first tap triggers the change, the frame lets it complete, and the second tap shows
    // whether anything removed still hears touches.
    tapAt({10, 10});
    frames(1);
    tapAt({10, 10});
    EXPECT_TRUE(weakListener.expired());
    EXPECT_TRUE(aliveInHandler);
    EXPECT_EQ(ended, m.onBegan ? 0 : 1) << "a listener gone on began still heard the end";
    // Removing just the listener leaves the sprite on the layer, so only the other two changes
    // free the node.
    if (m.change != SelfChange::RemoveListener) {
        EXPECT_TRUE(weakNode.expired());
    }
    if (m.change == SelfChange::ReplaceScene) {
        EXPECT_TRUE(weakScene.expired());
        // The lower listener was tied to the old scene's layer and leaves the dispatcher with it,
        // although this test still holds a pointer to the listener.
        EXPECT_EQ(director().eventDispatcher().listenerCount(), 0u);
    } else {
        // The old layer is still in place, so the lower listener hears both taps, including the
        // one during which its neighbour was removed.
        EXPECT_EQ(belowBegan, 2);
    }
}

// Each of the three changes, once on the began phase and once on the end.
const TouchMutation kTouchMutations[] = {
    {"RemoveListenerOnBegan", SelfChange::RemoveListener, true},
    {"RemoveListenerOnEnded", SelfChange::RemoveListener, false},
    {"RemoveNodeOnBegan", SelfChange::RemoveNode, true},
    {"RemoveNodeOnEnded", SelfChange::RemoveNode, false},
    {"ReplaceSceneOnBegan", SelfChange::ReplaceScene, true},
    {"ReplaceSceneOnEnded", SelfChange::ReplaceScene, false},
};

// Uses the name as the test's suffix, so the names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Phases, TouchHandlerMutates, ::testing::ValuesIn(kTouchMutations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// The live counts that leak checks read: a released scene takes all its
// nodes with it, and only scenes count as scenes.
TEST(LiveCount, FollowsNodesAndScenesAsTheyComeAndGo) {
    // Measured first and compared as differences, so nodes that are alive for other reasons do not
    // matter.
    const long nodes = Node::liveCount();
    const long scenes = Node::liveSceneCount();
    {
        auto scene = engine::Scene::create();
        auto layer = engine::Layer::create();
        layer->addChild(Sprite::create());
        layer->addChild(Node::create());
        scene->addChild(layer);
        // The scene, the layer, the sprite and the plain node make four. The scene is in both
        // counts: once as a node, once as a scene.
        EXPECT_EQ(Node::liveCount(), nodes + 4);
        EXPECT_EQ(Node::liveSceneCount(), scenes + 1);
    }
    // The block's end dropped both local pointers. The layer had a second owner in the scene, so
    // the counts fall back only if the scene lets go of its children.
    EXPECT_EQ(Node::liveCount(), nodes);
    EXPECT_EQ(Node::liveSceneCount(), scenes);
}

}  // namespace
}  // namespace enginetest

// Drawing only what changed: when the director asks for a frame, and how
// long a host may sleep before the next tick.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/View.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::Node;
using engine::Vec2;

// Counts the frames presented.
class CountingRenderer : public enginetest::NullRenderer {
public:
    void endFrame() override { ++presented; }

    int presented = 0;
};

class RedrawTest : public EngineTest {
protected:
    void configure(engine::Platform& platform) override { platform.renderer = &renderer_; }

    // One turn of an event-driven host: a tick, a frame if it would differ,
    // then the time it may sleep (a 60 Hz frame while something moves).
    double turn(double dt) {
        director().mainLoop(dt);
        if (director().needsRedraw()) director().drawFrame();
        const double wake = director().nextWakeIn();
        return wake <= 0 ? kFrame : wake;
    }

    engine::Sprite* addSprite() {
        auto* s = layer()->add(engine::Sprite::create());
        s->setTexture(solidTexture("dot.png", 8, 8));
        s->setPosition({100, 100});
        return s;
    }

    CountingRenderer renderer_;
};

TEST_F(RedrawTest, StillScreenPresentsNothingWhileItsCallbacksFireOnTime) {
    engine::Sprite* dot = addSprite();
    std::vector<double> ticks;  // when the repeating step ran
    dot->schedule([&](float) { ticks.push_back(director().totalTime()); }, 0.5f, "idle");
    double movedAt = -1;
    dot->scheduleOnce(
        [&](float) {
            movedAt = director().totalTime();
            dot->setPositionX(200);
        },
        1.25f, "move");

    double sleep = turn(kFrame);  // the first frame is always drawn
    ASSERT_EQ(renderer_.presented, 1);
    int turns = 0;
    while (director().totalTime() < 2.2 && turns < 1000) {
        sleep = turn(std::min(sleep, 2.2 - director().totalTime() + 1e-9));
        ++turns;
    }
    // Four idle steps and one move, each at its time; only the move is drawn.
    ASSERT_EQ(ticks.size(), 4u);
    for (size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i], 0.5 * static_cast<double>(i + 1), 1e-6) << i;
    EXPECT_NEAR(movedAt, 1.25, 1e-6);
    EXPECT_EQ(renderer_.presented, 2);
    EXPECT_LE(turns, 8) << "the host woke for nothing";
}

TEST_F(RedrawTest, NothingPendingSleepsUntilInput) {
    addSprite();
    turn(kFrame);
    EXPECT_FALSE(director().needsRedraw());
    EXPECT_EQ(director().nextWakeIn(), std::numeric_limits<double>::infinity());
    touchBegan({5, 5});
    EXPECT_EQ(director().nextWakeIn(), 0);
    turn(kFrame);
    EXPECT_EQ(renderer_.presented, 2);
}

// What makes the next frame differ from the last one, and what does not.
TEST_F(RedrawTest, ChangesThatRedrawAndChangesThatDoNot) {
    struct Case {
        const char* what;
        std::function<void(engine::Sprite&)> change;
        bool redraws;
    };
    const std::vector<Case> cases = {
        {"moved", [](auto& s) { s.setPositionX(101); }, true},
        {"moved by a fraction", [](auto& s) { s.setPositionX(100.25f); }, true},
        {"scaled", [](auto& s) { s.setScale(2); }, true},
        {"faded", [](auto& s) { s.setOpacity(128); }, true},
        {"tinted",
         [](auto& s) {
             s.setColor({255, 0, 0});
         },
         true},
        {"hidden", [](auto& s) { s.setVisible(false); }, true},
        {"another picture of the same size",
         [](auto& s) { s.setTexture(solidTexture("other.png", 8, 8)); }, true},
        {"a child added",
         [](auto& s) {
             auto c = engine::Sprite::create();
             c->setTexture(solidTexture("child.png", 4, 4));
             s.addChild(c);
         },
         true},
        {"the window resized",
         [this](auto&) {
             director().view().setFrameSize({400, 300});
         },
         true},
        {"a tap that hits nothing",
         [this](auto&) {
             tapAt({700, 500});
         },
         true},
        {"set to what it was",
         [](auto& s) {
             s.setPosition({100, 100});
         },
         false},
        {"an invisible node changed",
         [](auto& s) {
             auto c = engine::Sprite::create();
             c->setVisible(false);
             Node* hidden = s.addChild(c);
             hidden->setPositionX(50);
         },
         false},
        {"renamed", [](auto& s) { s.setName("renamed"); }, false},
        {"a fully transparent node moved",
         [](auto& s) {
             auto c = engine::Sprite::create();
             c->setTexture(solidTexture("ghost.png", 4, 4));
             c->setOpacity(0);
             s.addChild(c)->setPositionX(30);
         },
         false},
    };
    for (const Case& c : cases) {
        layer()->removeAllChildren();
        engine::Sprite* sprite = addSprite();
        // Nodes that draw nothing may be added without a frame: settle first.
        turn(kFrame);
        const int before = renderer_.presented;
        c.change(*sprite);
        turn(kFrame);
        EXPECT_EQ(renderer_.presented - before, c.redraws ? 1 : 0) << c.what;
        turn(kFrame);
        EXPECT_EQ(renderer_.presented - before, c.redraws ? 1 : 0) << c.what << ", then still";
        director().view().setFrameSize({kViewWidth, kViewHeight});
    }
}

// A delay sleeps until it ends, and what follows it happens on time; a
// moving action ticks and draws every frame.
TEST_F(RedrawTest, DelaysSleepAndMovesDrawEveryFrame) {
    engine::Sprite* dot = addSprite();
    turn(kFrame);
    double movedAt = -1;
    dot->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(0.5), engine::CallFunc::create([&] {
                                      movedAt = director().totalTime();
                                      dot->setPositionX(dot->getPositionX() + 1);
                                  })})));
    const double sleep = turn(kFrame);
    EXPECT_NEAR(sleep, 0.5 - kFrame, 1e-9);
    int before = renderer_.presented;
    turn(sleep);
    EXPECT_NEAR(movedAt, 0.5 + kFrame, 1e-9);
    EXPECT_EQ(renderer_.presented - before, 1);
    // The next round starts its delay at the next tick, then sleeps again.
    EXPECT_EQ(director().nextWakeIn(), 0);
    EXPECT_NEAR(turn(kFrame), 0.5 - kFrame, 1e-9);
    EXPECT_EQ(renderer_.presented - before, 1);
    dot->stopAllActions();

    dot->runAction(engine::MoveBy::create(0.5f, {30, 0}));
    before = renderer_.presented;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(turn(kFrame), kFrame);
    EXPECT_EQ(renderer_.presented - before, 10);
    while (dot->getNumberOfRunningActions() > 0) turn(kFrame);
    before = renderer_.presented;
    EXPECT_EQ(director().nextWakeIn(), std::numeric_limits<double>::infinity());
    turn(1.0);
    EXPECT_EQ(renderer_.presented, before);
}

TEST_F(RedrawTest, FadeDrawsEveryFrameAndItsEndOnce) {
    addSprite();
    turn(kFrame);
    auto next = engine::Scene::createWith(engine::Layer::create());
    director().replaceScene(next, 0.5f);
    const int before = renderer_.presented;
    for (int i = 0; i < 29; ++i) EXPECT_EQ(turn(kFrame), kFrame) << i;
    // The last frame of the fade: nothing is pending after it.
    EXPECT_EQ(turn(kFrame), std::numeric_limits<double>::infinity());
    // The fade's 30 frames, its last one with the overlay cleared included.
    EXPECT_EQ(renderer_.presented - before, 30);
    EXPECT_FALSE(director().isInTransition());
    turn(kFrame);
    EXPECT_EQ(renderer_.presented - before, 30);
}

TEST_F(RedrawTest, PausedCallbacksAndOtherScenesDoNotWakeTheHost) {
    engine::Sprite* dot = addSprite();
    dot->scheduleOnce([](float) {}, 0.75f, "later");
    turn(kFrame);
    EXPECT_NEAR(director().nextWakeIn(), 0.75 - kFrame, 1e-6);
    dot->pause();
    EXPECT_EQ(director().nextWakeIn(), std::numeric_limits<double>::infinity());
    dot->resume();
    dot->schedule([](float) {}, 0, "every frame");
    EXPECT_EQ(director().nextWakeIn(), 0);
}

}  // namespace
}  // namespace enginetest

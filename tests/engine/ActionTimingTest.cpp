// Action timing as the game sees it: everything driven by Director::mainLoop
// at 60 frames a second, with the frame on which each action ends, and the
// value it ends on, checked exactly.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Action.h"
#include "engine/Animate.h"
#include "engine/Sprite.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::Action;
using engine::Ptr;
using engine::Sprite;
using engine::Vec2;

// Each test here starts actions or timers, steps whole frames with frames(), and then compares
// director().frameCount() or the node's state with exact numbers. The expected frames are
// durations times 60, which relies on the frame count being zero when a test body begins.
class ActionTimingTest : public EngineTest {
protected:
    // The start at (100, 100) is built into the expected positions below: a MoveBy of (30, -12)
    // ends at (130, 88), while a MoveTo ends on its target whatever the start.
    Sprite* addSprite() {
        Sprite* s = layer()->add(Sprite::create());
        s->setPosition({100, 100});
        return s;
    }

    // Steps frames until the node has no running action; returns the count
    // (or -1 after limit frames).
    int framesUntilDone(engine::Node& node, int limit = 1000) {
        // A frame is stepped before the check, so the result is at least 1. An instant action such
        // as CallFunc therefore counts as ending on frame 1, not 0.
        for (int frame = 1; frame <= limit; ++frame) {
            frames(1);
            if (node.getNumberOfRunningActions() == 0) return frame;
        }
        return -1;
    }
};

// Four 8x8 frames side by side on one texture made in memory.
std::vector<engine::SpriteFramePtr> makeFrames(int count) {
    // The texture is exactly as wide as its frames: four of them need 32x8 pixels, with left edges
    // at x = 0, 8, 16 and 24.
    auto texture = solidTexture("anim.png", 8 * count, 8);
    std::vector<engine::SpriteFramePtr> out;
    for (int i = 0; i < count; ++i) {
        engine::FrameDef def;
        // The animation tests tell which picture is showing by this name, read back through
        // frameName(), so the index has to match the playing order.
        def.name = "frame_" + std::to_string(i);
        def.rect = {8 * i, 0, 8, 8};
        def.trim = {0, 0, 8, 8};
        def.sourceSize = {8, 8};
        out.push_back(std::make_shared<engine::SpriteFrame>(texture, def));
    }
    return out;
}

// The sprite is handed to make so that a case can set a start state before its action exists, as
// RotateTo and FadeIn do. expectEnd looks at the same sprite once the action has gone.
struct TimedCase {
    const char* name;
    std::function<Ptr<Action>(Sprite&)> make;
    int frames;  // the frame on which the action ends
    std::function<void(const Sprite&)> expectEnd;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const TimedCase& c, std::ostream* os) {
    *os << c.name;
}

// The table is built during static initialization, before any fixture exists, so it holds lambdas
// rather than ready actions. Textures and actions are made only when a test calls make.
const TimedCase kTimedCases[] = {
    {"MoveBy",
     [](Sprite&) {
         return engine::MoveBy::create(0.5, {30, -12});
     },
     30, [](const Sprite& s) { EXPECT_EQ(s.getPosition(), Vec2(130, 88)); }},
    {"MoveTo",
     [](Sprite&) {
         return engine::MoveTo::create(0.75, {10, 20});
     },
     45, [](const Sprite& s) { EXPECT_EQ(s.getPosition(), Vec2(10, 20)); }},
    {"JumpBy",
     [](Sprite&) {
         // Three hops of height 40 across 60 units. The height adds nothing at the end of a hop,
         // so the sprite must finish at its starting y of 100.
         return engine::JumpBy::create(1.0, {60, 0}, 40, 3);
     },
     60, [](const Sprite& s) { EXPECT_EQ(s.getPosition(), Vec2(160, 100)); }},
    {"RotateBy", [](Sprite&) { return engine::RotateBy::create(0.5, 450); }, 30,
     [](const Sprite& s) { EXPECT_FLOAT_EQ(s.getRotation(), 450); }},
    {"RotateTo",
     [](Sprite& s) {
         // From 350 to 20 the short way crosses 360, so the stored angle may end as 380 or as 20.
         // The check compares modulo 360: 380 + 360 = 740, which leaves 20.
         s.setRotation(350);
         return engine::RotateTo::create(0.5, 20);
     },
     30, [](const Sprite& s) { EXPECT_NEAR(std::fmod(s.getRotation() + 360, 360), 20, 1e-3); }},
    {"ScaleTo", [](Sprite&) { return engine::ScaleTo::create(0.25, 2, 3); }, 15,
     [](const Sprite& s) {
         EXPECT_FLOAT_EQ(s.getScaleX(), 2);
         EXPECT_FLOAT_EQ(s.getScaleY(), 3);
     }},
    {"FadeIn",
     [](Sprite& s) {
         // Starting fully transparent makes the final 255 the action's own work.
         s.setOpacity(0);
         return engine::FadeIn::create(1.0 / 3);
     },
     20, [](const Sprite& s) { EXPECT_EQ(s.getOpacity(), 255); }},
    {"FadeOut", [](Sprite&) { return engine::FadeOut::create(0.5); }, 30,
     [](const Sprite& s) { EXPECT_EQ(s.getOpacity(), 0); }},
    {"DelayTime", [](Sprite&) { return engine::DelayTime::create(2.5); }, 150,
     [](const Sprite& s) { EXPECT_EQ(s.getPosition(), Vec2(100, 100)); }},
    {"CallFunc", [](Sprite& s) { return engine::CallFunc::create([&s] { s.setTag(7); }); }, 1,
     [](const Sprite& s) { EXPECT_EQ(s.getTag(), 7); }},
    {"Sequence",
     [](Sprite&) {
         // The steps add up: 0.5 + 0.25 + 0.25 s is 60 frames, with the move ending on frame 30
         // and the fade running from 45 to 60.
         return engine::Sequence::create({engine::MoveBy::create(0.5, {10, 0}),
                                          engine::DelayTime::create(0.25),
                                          engine::FadeOut::create(0.25)});
     },
     60,
     [](const Sprite& s) {
         EXPECT_EQ(s.getPosition(), Vec2(110, 100));
         EXPECT_EQ(s.getOpacity(), 0);
     }},
    {"Spawn",
     [](Sprite&) {
         // A spawn lasts as long as its longest member. The rotation is finished at frame 30 and
         // must keep its 90 degrees until the move ends at frame 60.
         return engine::Spawn::create(
             {engine::RotateBy::create(0.5, 90), engine::MoveBy::create(1.0, {10, 0})});
     },
     60,
     [](const Sprite& s) {
         EXPECT_EQ(s.getPosition(), Vec2(110, 100));
         EXPECT_FLOAT_EQ(s.getRotation(), 90);
     }},
    {"SpawnInSequenceCarriesLeftoverTime",
     [](Sprite&) {
         // 0.125 s is seven and a half frames: the second spawn must start
         // with the half frame the first left over.
         return engine::Sequence::create(
             {engine::Spawn::create(
                  {engine::MoveBy::create(0.125, {10, 0}), engine::DelayTime::create(0.0625)}),
              engine::Spawn::create({engine::MoveBy::create(0.125, {10, 0})})});
     },
     15, [](const Sprite& s) { EXPECT_EQ(s.getPosition(), Vec2(120, 100)); }},
    {"Repeat",
     [](Sprite&) {
         // MoveBy is relative, so a repeated round has to continue from where the last one ended:
         // 4 rounds of 10 units give x = 140, and 4 times 15 frames give 60.
         return engine::Repeat::create(engine::MoveBy::create(0.25, {10, 0}), 4);
     },
     60, [](const Sprite& s) { EXPECT_EQ(s.getPosition(), Vec2(140, 100)); }},
    {"Animate",
     [](Sprite&) {
         // Four pictures of 0.1 s played twice take 0.8 s, or 48 frames. The last picture stays up
         // instead of the one shown before the animation.
         return engine::Animate::create({makeFrames(4), 0.1, 2});
     },
     48, [](const Sprite& s) { EXPECT_EQ(s.frameName(), "frame_3"); }},
};

class ActionEndsOnTime : public ActionTimingTest,
                         public ::testing::WithParamInterface<TimedCase> {};

TEST_P(ActionEndsOnTime, EndsOnTheFrameOfItsDurationWithItsFinalValue) {
    const TimedCase& c = GetParam();
    Sprite* s = addSprite();
    // make runs before runAction, so a start state set by the case is in place when the action
    // begins.
    s->runAction(c.make(*s));
    EXPECT_EQ(framesUntilDone(*s), c.frames);
    c.expectEnd(*s);
}

// GoogleTest accepts only unique names of letters, digits and underscores here, so a new table row
// needs such a name.
INSTANTIATE_TEST_SUITE_P(EveryKind, ActionEndsOnTime, ::testing::ValuesIn(kTimedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTimingTest, DelaysAndCallbacksFireOnTheirFrames) {
    Sprite* s = addSprite();
    std::vector<std::pair<char, std::uint64_t>> calls;
    // The callback runs long after mark has returned, so the letter is captured by value; a
    // reference to the parameter would dangle.
    auto mark = [&](char what) {
        return engine::CallFunc::create(
            [&calls, what, this] { calls.emplace_back(what, director().frameCount()); });
    };
    s->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1), mark('A'), engine::DelayTime::create(2.5), mark('B')}));
    // Runs 30 frames past the last expected call at 60 + 150 = 210, so an extra call in that time
    // would show in the size.
    frames(240);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair('A', std::uint64_t{60}));
    EXPECT_EQ(calls[1], std::make_pair('B', std::uint64_t{210}));
}

// Durations often arrive as floats: 0.8f is 0.800000012 s, a hair longer
// than 48 frames, and must still end on frame 48 (as must a 0.7f call-back).
TEST_F(ActionTimingTest, FloatDurationsEndOnTheirFrame) {
    Sprite* s = addSprite();
    // Zero stands for a callback that never ran, since the expected frames are 48 and 42.
    std::uint64_t moved = 0, called = 0;
    s->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.8f, {0, 10}),
         engine::CallFunc::create([&] { moved = director().frameCount(); })}));
    layer()->scheduleOnce([&](float) { called = director().frameCount(); }, 0.7f, "later");
    frames(60);
    EXPECT_EQ(moved, 48u);
    EXPECT_EQ(called, 42u);
}

// 0.1 s is no whole number of 1/60 s frames in binary, and 0.125 s is seven
// and a half frames: leftover time that a sequence dropped or counted twice
// would show after a few steps.
class DelayChain : public ActionTimingTest, public ::testing::WithParamInterface<double> {};

TEST_P(DelayChain, LongChainsOfDelaysDoNotDrift) {
    const double step = GetParam();
    Sprite* s = addSprite();
    std::vector<std::uint64_t> callFrames;
    std::vector<Ptr<Action>> steps;
    for (int i = 0; i < 100; ++i) {
        steps.push_back(engine::DelayTime::create(step));
        steps.push_back(
            engine::CallFunc::create([&] { callFrames.push_back(director().frameCount()); }));
    }
    s->runAction(engine::Sequence::create(std::move(steps)));
    // The chain needs 600 frames for 0.1 s and 750 for 0.125 s. The ten extra leave room for late
    // calls, which then fail on their frame number rather than on the count.
    frames(static_cast<int>(100 * step * 60) + 10);
    ASSERT_EQ(callFrames.size(), 100u);
    // With steps of 0.125 s the due frames are 7.5, 15 and 22.5 rounded up: 8, 15, 23. The 1e-6
    // absorbs rounding in the product: 3 * 0.1 * 60 comes out slightly above 18, and a bare ceil
    // would make it 19.
    for (size_t i = 0; i < callFrames.size(); ++i) {
        // The first frame whose end is at or past the call's time.
        const auto due =
            static_cast<std::uint64_t>(std::ceil(static_cast<double>(i + 1) * step * 60 - 1e-6));
        EXPECT_EQ(callFrames[i], due) << "call " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, DelayChain, ::testing::Values(0.1, 0.125));

TEST_F(ActionTimingTest, ScheduledCallbacksFireOnTheirFrames) {
    std::vector<std::uint64_t> once, every;
    layer()->scheduleOnce([&](float) { once.push_back(director().frameCount()); }, 1.5f, "once");
    // A repeating callback waits one full interval before its first call, hence 30 and not 0 or 1.
    layer()->schedule([&](float) { every.push_back(director().frameCount()); }, 0.5f, "every");
    frames(125);
    EXPECT_EQ(once, (std::vector<std::uint64_t>{90}));
    EXPECT_EQ(every, (std::vector<std::uint64_t>{30, 60, 90, 120}));
    // A one-time call gives up its key once it has fired, while a repeating one keeps it.
    EXPECT_FALSE(layer()->isScheduled("once"));
    EXPECT_TRUE(layer()->isScheduled("every"));
}

// A key names one pending call: scheduling it again replaces the call and
// its time (a scene that re-arms a timeout must not get two).
TEST_F(ActionTimingTest, TheSameKeyAgainReplacesThePendingCall) {
    std::vector<std::pair<char, std::uint64_t>> calls;
    auto mark = [&](char what) {
        return [&calls, what, this](float) { calls.emplace_back(what, director().frameCount()); };
    };
    layer()->scheduleOnce(mark('a'), 1.0f, "once");
    layer()->schedule(mark('p'), 0.25f, "every");
    // Frame 6 comes before either first call is due ('a' at 60, 'p' at 15), so neither letter may
    // ever appear.
    frames(6);
    layer()->scheduleOnce(mark('b'), 0.5f, "once");  // due at frame 36, not 60
    layer()->schedule(mark('q'), 0.5f, "every");     // every 30 frames from frame 6
    // Ends on frame 96, the last expected call, and passes frame 60, where a surviving 'a' would
    // fire.
    frames(90);
    // 'b' and 'q' both fall on frame 36 and their order within a frame is not being tested, so
    // ties are settled by letter.
    std::sort(calls.begin(), calls.end(), [](const auto& l, const auto& r) {
        return std::tie(l.second, l.first) < std::tie(r.second, r.first);
    });
    EXPECT_EQ(calls, (std::vector<std::pair<char, std::uint64_t>>{
                         {'b', 36}, {'q', 36}, {'q', 66}, {'q', 96}}));
}

TEST_F(ActionTimingTest, JumpByHopsToItsHeightAndLandsBetweenHops) {
    Sprite* s = addSprite();
    // Two hops in 60 frames take 30 each, with the tops at frames 15 and 45. Sideways motion is
    // even: a quarter of 60 units puts x at 115 on frame 15.
    s->runAction(engine::JumpBy::create(1.0, {60, 0}, 40, 2));
    frames(15);  // the top of the first hop
    EXPECT_NEAR(s->getPositionY(), 140, 1e-3);
    EXPECT_NEAR(s->getPositionX(), 115, 1e-3);
    frames(15);  // landed between the hops
    EXPECT_NEAR(s->getPositionY(), 100, 1e-3);
    frames(15);
    EXPECT_NEAR(s->getPositionY(), 140, 1e-3);
}

TEST_F(ActionTimingTest, ZeroDurationStepsTakeEffectInTheSameFrame) {
    Sprite* s = addSprite();
    std::uint64_t calledAt = 0;
    s->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5),
        engine::MoveBy::create(0, {5, 0}),
        engine::DelayTime::create(0),
        engine::RotateTo::create(0, 90),
        engine::FadeTo::create(0, 100),
        engine::Hide::create(),
        engine::CallFunc::create([&] { calledAt = director().frameCount(); }),
    }));
    // One frame before the delay ends nothing may have happened yet; the next frame must run the
    // whole rest of the sequence.
    frames(29);
    EXPECT_EQ(s->getPosition(), Vec2(100, 100));
    EXPECT_TRUE(s->isVisible());
    frames(1);
    EXPECT_EQ(s->getPosition(), Vec2(105, 100));
    EXPECT_FLOAT_EQ(s->getRotation(), 90);
    EXPECT_EQ(s->getOpacity(), 100);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(calledAt, 30u);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, RepeatRunsItsInnerActionNTimesBackToBack) {
    Sprite* s = addSprite();
    std::vector<std::uint64_t> calls;
    auto call = [&] { calls.push_back(director().frameCount()); };
    // 0.125 s is seven and a half frames: each round must start where the last ended.
    s->runAction(engine::Repeat::create(engine::Sequence::create({engine::DelayTime::create(0.125),
                                                                  engine::CallFunc::create(call)}),
                                        4));
    EXPECT_EQ(framesUntilDone(*s), 30);
    // The rounds end at 7.5, 15, 22.5 and 30 frames, and a call fires on the first whole frame at
    // or after its time.
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{8, 15, 23, 30}));

    // An inner action of no duration repeats within one frame.
    int count = 0;
    s->runAction(engine::Repeat::create(engine::CallFunc::create([&] { ++count; }), 5));
    frames(1);
    EXPECT_EQ(count, 5);
}

TEST_F(ActionTimingTest, RepeatForeverRestartsWithoutLosingTime) {
    Sprite* s = addSprite();
    std::vector<std::uint64_t> calls;
    s->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.25, {10, 0}), engine::MoveBy::create(0.25, {-10, 0}),
         engine::CallFunc::create([&] { calls.push_back(director().frameCount()); })})));
    int everyFrame = 0;
    // Unlike Repeat, which gets through its rounds of no duration in one frame, RepeatForever must
    // run such an action once a frame, or the frame would never end.
    s->runAction(engine::RepeatForever::create(engine::CallFunc::create([&] { ++everyFrame; })));
    std::vector<std::uint64_t> halfFrameCalls;
    s->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(0.125),
         engine::CallFunc::create([&] { halfFrameCalls.push_back(director().frameCount()); })})));
    frames(15);
    EXPECT_EQ(s->getPosition(), Vec2(110, 100));
    frames(285);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{30, 60, 90, 120, 150, 180, 210, 240, 270, 300}));
    EXPECT_EQ(s->getPosition(), Vec2(100, 100));
    EXPECT_EQ(everyFrame, 300);
    ASSERT_EQ(halfFrameCalls.size(), 40u);
    // Integer arithmetic for 7.5 * (k + 1) rounded up: k = 0 gives 16 / 2 = 8, k = 1 gives 31 / 2
    // = 15, k = 2 gives 46 / 2 = 23.
    for (size_t k = 0; k < halfFrameCalls.size(); ++k)
        EXPECT_EQ(halfFrameCalls[k], (15 * (k + 1) + 1) / 2) << "call " << k;
    EXPECT_EQ(s->getNumberOfRunningActions(), 3);
}

TEST_F(ActionTimingTest, PausedNodeHoldsItsOwnActionsAndTimersButNotItsChildren) {
    Sprite* parent = addSprite();
    engine::Node* child = parent->addChild(engine::Node::create());
    parent->runAction(engine::MoveBy::create(1, {60, 0}));
    child->runAction(engine::MoveBy::create(1, {60, 0}));
    int ticks = 0;
    // An interval of 0 means a call on every frame, so ticks counts the frames the parent was not
    // paused.
    parent->schedule([&](float) { ++ticks; }, 0, "tick");
    frames(15);
    parent->pause();
    frames(30);
    EXPECT_EQ(parent->getPosition(), Vec2(115, 100));
    EXPECT_EQ(ticks, 15);
    // The child's position is relative to its parent and starts at (0, 0). It moved one unit a
    // frame through all 45 frames, pause included.
    EXPECT_EQ(child->getPosition(), Vec2(45, 0));
    parent->resume();
    frames(45);  // the paused time is not made up for at once
    EXPECT_EQ(parent->getPosition(), Vec2(160, 100));
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, AnimationShowsFramesInOrderAndKeepsTheLast) {
    Sprite* s = addSprite();
    s->runAction(engine::Animate::create({makeFrames(4), 0.1, 1}));
    EXPECT_EQ(s->frameName(), "frame_0") << "the first frame shows as the animation starts";
    EXPECT_EQ(s->getContentSize(), engine::Size(8, 8));
    for (int frame = 1; frame <= 40; ++frame) {
        frames(1);
        // A picture lasts 6 frames, so frame 5 still shows frame_0 and frame 6 shows frame_1. The
        // minimum holds frame_3 after the animation ends at frame 24.
        const int expected = std::min(3, frame / 6);
        EXPECT_EQ(s->frameName(), "frame_" + std::to_string(expected)) << "frame " << frame;
    }
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, LoopedAnimationStartsOverOnTheCycleBoundary) {
    Sprite* s = addSprite();
    s->runAction(engine::RepeatForever::create(engine::Animate::create({makeFrames(4), 0.1, 1})));
    for (int frame = 1; frame <= 100; ++frame) {
        frames(1);
        // A cycle is 24 frames. At frame 24, 24 / 6 % 4 is 0, so the first picture must be back on
        // the boundary itself, with no extra frame of the last one.
        EXPECT_EQ(s->frameName(), "frame_" + std::to_string(frame / 6 % 4)) << "frame " << frame;
    }
}

}  // namespace
}  // namespace enginetest

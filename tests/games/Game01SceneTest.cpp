// The maze game played as a child plays it: drags of rufo's head through the
// real touch path, the clock advanced frame by frame, results read from the
// scene graph and the trace. The six mazes are walked corridor by corridor.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/MenuItemImage.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "games/Game01Scene.h"
#include "tests/games/GameTestSupport.h"
#include "tests/games/MazeMap.h"

namespace gloomberry::testing {
namespace {

using engine::Vec2;

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class MazeGame : public GameSceneFixture {
protected:
    // Level `level` of a visit with the layout variant `variant`: draws of the
    // random source that would give the other variant are used up first.
    void startLevel(int level, int variant, engine::Size frameSize = {1280, 720}) {
        launch(frameSize, 1);
        clearTrace();
        app().stageCounter = app().levelCounter = level - 1;
        for (engine::SeededRandom probe = *random_;
             static_cast<int>(probe.next() & 1) + 1 != variant;)
            random_->next();
        show(Game01Scene::createScene());
        frame();
        ASSERT_NE(game(), nullptr);
        ASSERT_EQ(game()->variant(), variant);
        ASSERT_EQ(game()->level(), level);
        map_ = MazeMap::read(dump());
    }

    Game01Scene* game() { return layerOf<Game01Scene>(); }
    engine::Node* head() { return anyNode("rufo_head"); }
    Vec2 headAt() { return head()->getPosition(); }
    Vec2 at(Corner c) { return map_.corners.at(c); }
    int tags() { return game()->tagCount(); }
    bool headOnExit() {
        return head()->getBoundingBox().intersects(anyNode("exit")->getBoundingBox());
    }

    // The finger's path: down at the first point, a move every frame of at
    // most 5 units through the others, up at the last (unless told not to).
    void stroke(const std::vector<Vec2>& points, bool lift = true) {
        down(points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            const Vec2 from = points[i - 1], to = points[i];
            const int steps = std::max(1, static_cast<int>(std::ceil(distance(from, to) / 5)));
            for (int s = 1; s <= steps; ++s) {
                frame();
                move(from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps)));
                if (tags() < 5 && headOnExit()) exitBeforeFifthTag_ = true;
            }
        }
        if (lift) up(points.back());
        frame();
    }

    // Drags the head from corner a to corner b along the segment between
    // them, on its middle line or, failing that, on a lane near either edge
    // (a child does not keep to the middle). True if the head got there.
    bool step(Corner a, Corner b) {
        const bool across = a.first == b.first;  // a horizontal segment: lanes differ in y
        for (float lane : {0.0f, 0.3f, -0.3f}) {
            const float off = lane * kCorridor;
            const Vec2 shift = across ? Vec2{0, off} : Vec2{off, 0};
            stroke({headAt(), at(a) + shift, at(b) + shift});
            if (distance(headAt(), at(b) + shift) < 1) return true;
        }
        stroke({headAt(), at(a)});
        return false;
    }

    // Along a way of corners, one drag per segment; the last is not lifted
    // when `liftAtEnd` is false.
    void walk(const std::vector<Corner>& way, bool liftAtEnd = true) {
        for (size_t i = 1; i < way.size(); ++i) {
            const bool last = i + 1 == way.size();
            if (last && !liftAtEnd) {
                stroke({headAt(), at(way[i - 1]), at(way[i])}, false);
            } else {
                ASSERT_TRUE(step(way[i - 1], way[i]))
                    << "no way from (" << way[i - 1].first << "," << way[i - 1].second << ")";
            }
        }
    }

    // Plays the level to its win as the dump-reading driver does: the
    // nearest wolf still to tag, then, with the gate gone, the exit.
    void solve() {
        for (int i = 0; i < 40 && !anyNode("smoke_screen"); ++i) {
            const MazeMap m = MazeMap::read(dump());
            const std::vector<Corner> way = m.nextWay();
            if (way.empty())
                runFor(0.1);
            else
                walk(way);
        }
        ASSERT_NE(anyNode("smoke_screen"), nullptr) << "the level was not won";
    }

    // Every corner the head can reach along visible segments by the real
    // handlers, never passing avoid_.
    void explore(Corner c) {
        reached_.insert(c);
        for (const MazeSegment& s : map_.segments) {
            if (!s.visible || (s.a != c && s.b != c)) continue;
            const Corner n = s.a == c ? s.b : s.a;
            if (reached_.count(n)) continue;
            if (n == avoid_) continue;
            if (!step(c, n)) continue;
            explore(n);
            ASSERT_TRUE(step(n, c)) << "the way back is the way there";
        }
    }

    Corner wolfCorner(int n) {
        return map_.nearest(anyNode("wolf_head_" + std::to_string(n))->getPosition());
    }

    static constexpr float kCorridor = 56;  // the segments' picture height

    MazeMap map_;
    std::set<Corner> reached_;
    bool exitBeforeFifthTag_ = false;
    Corner avoid_{0, 0};  // the walk does not pass this corner
};

// --- the six mazes ---------------------------------------------------------------------------

struct LayoutCase {
    int level;
    int variant;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "level " << c.level << " variant " << c.variant;
}

class MazeLayouts : public MazeGame, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MazeLayouts, TheExitOpensOnlyAfterTheFifthTagAndIsWonAtTouchUp) {
    const LayoutCase c = GetParam();
    bool won = false;
    // Each wolf in turn is the one left for last: the walk tags the others
    // it can reach, never passing the last one's corner.
    for (int last = 1; last <= 5 && !won; ++last) {
        SCOPED_TRACE("wolf " + std::to_string(last) + " left for last");
        startLevel(c.level, c.variant);
        reached_.clear();
        exitBeforeFifthTag_ = false;
        const Corner exitCorner = map_.exitCorner();
        ASSERT_EQ(exitCorner, Corner(4, 3));
        ASSERT_EQ(map_.headCorner(), Corner(1, 0));
        for (int n = 1; n <= 5; ++n)
            EXPECT_TRUE(anyNode("wolf_head_" + std::to_string(n))
                            ->getBoundingBox()
                            .containsPoint(at(wolfCorner(n))))
                << "wolf head " << n << " sits on its corner";

        // Everything reachable while the gate stands.
        avoid_ = wolfCorner(last);
        explore({1, 0});
        EXPECT_LE(tags(), 4);
        EXPECT_FALSE(reached_.count(exitCorner));
        EXPECT_FALSE(exitBeforeFifthTag_)
            << "the head touched the exit marker before the fifth tag";
        EXPECT_EQ(anyNode("smoke_screen"), nullptr);
        if (tags() < 4) continue;  // a wolf lies behind the one left for last

        // The last wolf, through corners already reached.
        std::set<Corner> unreached;
        for (const auto& [corner, p] : map_.corners)
            if (!reached_.count(corner)) unreached.insert(corner);
        unreached.erase(avoid_);
        walk(map_.route(map_.nearest(headAt()), avoid_, unreached));
        EXPECT_EQ(tags(), 5);
        EXPECT_EQ(count(Fields{{"file", "audio/1_tag.mp3"}}), 5);
        runFor(0.6);
        EXPECT_EQ(anyNode("gate")->getOpacity(), 0) << "the gate has faded";

        // Now the exit: held there, nothing is won until the finger lifts.
        const std::vector<Corner> way = map_.route(map_.nearest(headAt()), exitCorner);
        ASSERT_GE(way.size(), 2u);
        walk(way, false);
        EXPECT_TRUE(headOnExit());
        EXPECT_EQ(anyNode("smoke_screen"), nullptr) << "the win waits for touch-up";
        up(headAt());
        frame();
        ASSERT_NE(anyNode("smoke_screen"), nullptr);
        EXPECT_EQ(anyNode("star_trail"), nullptr);
        EXPECT_EQ(count(Fields{{"file", "audio/qn_1_2.mp3"}}), 1);
        won = true;
    }
    EXPECT_TRUE(won) << "no walk reached four wolves without the fifth";
}

INSTANTIATE_TEST_SUITE_P(SixMazes, MazeLayouts,
                         ::testing::Values(LayoutCase{1, 1}, LayoutCase{1, 2}, LayoutCase{2, 1},
                                           LayoutCase{2, 2}, LayoutCase{3, 1}, LayoutCase{3, 2}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "Variant" +
                                    std::to_string(info.param.variant);
                         });

// --- the lattice --------------------------------------------------------------------------------

TEST_F(MazeGame, TheLatticeJoinsAtItsCornersAndTheGateAndExitStandAtTheEnd) {
    startLevel(1, 1);
    // Every segment's box holds both corners it joins, and only the gate's
    // and the exit's corners are shared with the pieces at the end.
    for (const MazeSegment& s : map_.segments) {
        EXPECT_TRUE(s.box.containsPoint(at(s.a))) << s.name;
        EXPECT_TRUE(s.box.containsPoint(at(s.b))) << s.name;
    }
    EXPECT_NEAR(at({1, 1}).x - at({1, 0}).x, 164, 0.01) << "pw - ph between corners";
    EXPECT_NEAR(at({1, 0}).y - at({2, 0}).y, 136, 0.01);
    EXPECT_EQ(headAt(), at({1, 0}));
    EXPECT_EQ(anyNode("exit")->getOpacity(), 10);
    EXPECT_TRUE(anyNode("exit")->getBoundingBox().containsPoint(at({4, 3})));
    EXPECT_TRUE(anyNode("gate")->getBoundingBox().containsPoint(at({4, 2})))
        << "at (4,2) the gate stands on the corner before the exit";
    EXPECT_EQ(anyNode("wolf")->getScaleX(), -1) << "the wolf beside the maze is mirrored";
    int hidden = 0;
    for (const MazeSegment& s : map_.segments) hidden += !s.visible;
    EXPECT_EQ(hidden, 10);
    EXPECT_FALSE(game()->segmentCarries(24)) << "the exit segment is closed";
    EXPECT_TRUE(anyNode("h_4_3")->isVisible()) << "and stays in sight";

    startLevel(3, 1);
    EXPECT_FALSE(game()->segmentCarries(21));
    EXPECT_TRUE(anyNode("gate")->getBoundingBox().containsPoint(at({3, 3})))
        << "on V(3,3) the gate stands at its top";
    EXPECT_FALSE(anyNode("exit")->getBoundingBox().intersects(anyNode("gate")->getBoundingBox()));
}

TEST_F(MazeGame, TheGateHoldsTheHeadOnTheOverlapOfTheCorridorBeforeIt) {
    startLevel(1, 2);  // H(4,1) and H(4,2) open, the gate at (4,2)
    walk(map_.route({1, 0}, {4, 1}, {{4, 2}}));
    ASSERT_EQ(map_.nearest(headAt()), Corner(4, 1));
    stroke({headAt(), at({4, 2})});
    const float gateLeft = anyNode("gate")->getBoundingBox().minX();
    EXPECT_LT(headAt().x, gateLeft) << "the head stopped in front of the gate";
    EXPECT_GT(headAt().x, gateLeft - 10) << "but followed up to it";
}

// --- tags ---------------------------------------------------------------------------------------

TEST_F(MazeGame, AWolfHeadIsTaggedOnceHoweverOftenTheHeadPasses) {
    startLevel(1, 1);  // wolf 2 at (2,0), just down V(1,0)
    ASSERT_EQ(wolfCorner(2), Corner(2, 0));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(step({1, 0}, {2, 0}));
        ASSERT_TRUE(step({2, 0}, {1, 0}));
    }
    EXPECT_EQ(tags(), 1);
    EXPECT_FALSE(game()->wolfHeadTaggable(2));
    EXPECT_EQ(count(Fields{{"file", "audio/1_tag.mp3"}}), 1);
    runFor(0.6);
    EXPECT_EQ(anyNode("wolf_head_2")->getOpacity(), 0) << "the tagged wolf head faded away";
}

TEST_F(MazeGame, TaggingNeedsTheFingerOnRufosHead) {
    startLevel(1, 1);
    // A finger on the wolf head, away from rufo's head, tags nothing.
    stroke({at({2, 0}) + Vec2{0, 10}, at({2, 0}), at({2, 0}) + Vec2{10, 0}});
    EXPECT_EQ(tags(), 0);
    EXPECT_EQ(headAt(), at({1, 0}));
}

TEST_F(MazeGame, OneMoveOverTwoWolfHeadsTagsOnlyTheLowerNumber) {
    startLevel(1, 1);
    // Wolf 4 is put on wolf 2's place, so one move touches both.
    anyNode("wolf_head_4")->setPosition(anyNode("wolf_head_2")->getPosition());
    const engine::Rect both = anyNode("wolf_head_2")->getBoundingBox();
    down(at({1, 0}));
    Vec2 p = at({1, 0});
    while (!both.containsPoint(p)) {
        ASSERT_EQ(tags(), 0);
        p.y -= 4;
        frame();
        move(p);
    }
    EXPECT_EQ(tags(), 1);
    EXPECT_FALSE(game()->wolfHeadTaggable(2));
    EXPECT_TRUE(game()->wolfHeadTaggable(4));
    frame();
    move(p + Vec2{0, -2});
    EXPECT_EQ(tags(), 2) << "the next move tags the other";
    EXPECT_FALSE(game()->wolfHeadTaggable(4));
    up(p);
}

// --- lifting, the trail
// ----------------------------------------------------------------------------

TEST_F(MazeGame, LiftingAwayFromTheExitOnlyRemovesTheTrailAndTheNextDragStartsOnTheHead) {
    startLevel(1, 1);
    const Vec2 halfway = (at({1, 0}) + at({2, 0})) / 2;
    stroke({at({1, 0}), halfway});
    EXPECT_EQ(headAt(), halfway);
    EXPECT_EQ(anyNode("star_trail"), nullptr);
    EXPECT_EQ(anyNode("smoke_screen"), nullptr);
    EXPECT_TRUE(node("back")) << "play goes on";

    // A drag along the corridor that does not start on the head leaves it.
    stroke({at({2, 0}) + Vec2{0, 5}, at({2, 0}) + Vec2{100, 5}});
    EXPECT_EQ(headAt(), halfway);
    EXPECT_EQ(tags(), 0);
    // From the head it follows again.
    ASSERT_TRUE(step({1, 0}, {2, 0}));
    EXPECT_EQ(tags(), 1);
}

TEST_F(MazeGame, TheTrailIsMadeAtTouchDownFollowsTheHeadAndGoesAtTouchUp) {
    startLevel(1, 1);
    const Vec2 start = at({1, 0});
    down(start + Vec2{3, 0});
    auto* trail = dynamic_cast<engine::ParticleEmitter*>(anyNode("star_trail"));
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->isVisible()) << "hidden until the finger moves";
    EXPECT_EQ(trail->getPosition(), (start + Vec2{3, 0}));
    EXPECT_EQ(trail->config().totalParticles, 100);
    EXPECT_EQ(trail->config().tangentialAccel, 10);
    EXPECT_EQ(trail->config().life, 3);
    EXPECT_EQ(trail->getLocalZOrder(), 4);
    for (int i = 1; i <= 20; ++i) {
        frame();
        move(start + Vec2{0, -4.0f * static_cast<float>(i)});
    }
    EXPECT_TRUE(trail->isVisible());
    EXPECT_EQ(trail->getPosition(), (start + Vec2{0, -80}));
    EXPECT_EQ(trail->getPosition(), headAt());
    EXPECT_GT(trail->particleCount(), 5);
    // Off the corridors (still on the head) the trail stays with the head.
    frame();
    move(headAt() + Vec2{30, 0});
    EXPECT_EQ(trail->getPosition(), (start + Vec2{0, -80}));
    up(headAt());
    EXPECT_EQ(anyNode("star_trail"), nullptr);
    // Every touch makes its own.
    down(headAt());
    EXPECT_NE(anyNode("star_trail"), nullptr);
    up(headAt());
    EXPECT_EQ(anyNode("star_trail"), nullptr);
}

// At the half-size design every picture is drawn at half its pixels; the
// stars keep their size beside rufo's head.
TEST_F(MazeGame, TheTrailKeepsItsScaleBesideThePicturesAtTheHalfSizeDesign) {
    std::vector<std::array<float, 3>> relative;  // star size, speed, swirl over the head's width
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{800, 480}}) {
        startLevel(1, 1, frameSize);
        down(headAt());
        auto* trail = dynamic_cast<engine::ParticleEmitter*>(anyNode("star_trail"));
        ASSERT_NE(trail, nullptr);
        const float w = head()->getContentSize().width;
        relative.push_back({trail->config().startSize / w, trail->config().speed / w,
                            trail->config().tangentialAccel / w});
        up(headAt());
    }
    EXPECT_EQ(director().getVisibleSize().width, 540) << "800x480 lays out at the half-size design";
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(relative[0][i], relative[1][i]) << i;
}

// --- the reward and the visit ------------------------------------------------------------------

TEST_F(MazeGame, TheRewardDancesRufoAndTheWolfThenOpensTheNextLevelOrThePicker) {
    struct Case {
        int level;
        const char* next;
    };
    for (const Case c : {Case{2, "Game01Scene"}, Case{3, "SelectionScene"}}) {
        SCOPED_TRACE(c.level);
        startLevel(c.level, 2);
        solve();
        const double won = director().totalTime();
        auto until = [&](double after) { runFor(won + after - director().totalTime()); };
        auto* back = dynamic_cast<engine::MenuItemImage*>(anyNode("back"));
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->isEnabled());
        key(engine::KeyCode::kBack);  // follows the disabled back button: ignored
        const Vec2 headWhenWon = headAt();
        stroke({headAt(), headAt() + Vec2{-60, 0}});
        EXPECT_EQ(headAt(), headWhenWon) << "no more drags once won";
        EXPECT_EQ(anyNode("star_trail"), nullptr) << "nor trails";

        until(0.6);
        EXPECT_EQ(head()->getOpacity(), 0);
        EXPECT_EQ(anyNode("wolf")->getOpacity(), 0);
        auto* rufo = dynamic_cast<engine::Sprite*>(anyNode("reward_rufo"));
        auto* wolf = dynamic_cast<engine::Sprite*>(anyNode("reward_wolf"));
        ASSERT_TRUE(rufo && wolf);
        const engine::Size bg = anyNode("bg")->getBoundingBox().size;
        const engine::Size visible = director().getVisibleSize();
        EXPECT_NEAR(rufo->getPositionX(), visible.width / 2 + bg.width * 0.082f, 0.01);
        EXPECT_NEAR(rufo->getPositionY(), visible.height / 2 + bg.height * 0.004f, 0.01);
        EXPECT_NEAR(wolf->getPositionX(), visible.width / 2 - bg.width * 0.048f, 0.01);
        EXPECT_NEAR(wolf->getPositionY(), visible.height / 2 + bg.height * 0.06f, 0.01);
        EXPECT_EQ(wolf->getScaleX(), 1) << "the reward wolf is not mirrored";
        EXPECT_EQ(wolf->frameName(), "1_wolf_23.png");

        // fn_animate at 1 s: the wolf plays its frames from 23 down to 1 once,
        // 0.06 s each.
        until(1.0 + 0.75);
        EXPECT_EQ(wolf->frameName(), "1_wolf_11.png");
        until(1.0 + 1.45);
        EXPECT_EQ(wolf->frameName(), "1_wolf_1.png");
        until(3.5);
        EXPECT_EQ(wolf->frameName(), "1_wolf_1.png") << "once, not again";
        EXPECT_NE(rufo->frameName(), "");

        ASSERT_TRUE(runUntil([&] { return count("RUFO GAME completed") == 1; }, 2));
        EXPECT_NEAR(director().totalTime() - won, 4.0, 0.05);
        EXPECT_EQ(screen(), c.next);
    }
}

// Pictures to look at (set GLOOMBERRY_SHOTS to a folder to keep them): each
// of the six mazes as the level opens, a drag with its star trail, and the
// reward, on an exact-fit frame and on a no-border one.
TEST_F(MazeGame, Screenshots) {
    const char* keep = std::getenv("GLOOMBERRY_SHOTS");
    const std::string folder = keep ? keep : dir_;
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        const std::string size = std::to_string(static_cast<int>(frameSize.width)) + "x" +
                                 std::to_string(static_cast<int>(frameSize.height));
        for (int level = 1; level <= 3; ++level) {
            for (int variant = 1; variant <= 2; ++variant) {
                startLevel(level, variant, frameSize);
                const std::string name = "/maze_" + std::to_string(level) + "_" +
                                         std::to_string(variant) + "_" + size + ".png";
                EXPECT_TRUE(shot(folder + name));
            }
        }
        startLevel(1, 1, frameSize);
        const Corner mid{2, 0};
        stroke({at({1, 0}), at(mid), (at(mid) + at({3, 0})) / 2}, false);
        runFor(0.5);
        EXPECT_TRUE(shot(folder + "/maze_trail_" + size + ".png"));
        up(headAt());
        solve();
        runFor(2.0);
        EXPECT_TRUE(shot(folder + "/maze_reward_" + size + ".png"));
    }
}

}  // namespace
}  // namespace gloomberry::testing

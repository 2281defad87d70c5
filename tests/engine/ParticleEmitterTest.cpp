// The particle emitter: how many particles it keeps, where they go (the
// flower's swirl, the tangential push), what the frame shows of them while
// the emitter moves, hides and shows, and that removing it ends everything.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Json.h"
#include "engine/ParticleEmitter.h"
#include "engine/SceneDump.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::ParticleConfig;
using engine::ParticleEmitter;
using engine::Ptr;
using engine::Vec2;

// Keeps the quads of the last frame, with their centres in design units.
class QuadRecorder : public enginetest::NullRenderer {
public:
    // Without the clear, quads of earlier frames would pile up and the counts below would mix
    // frames.
    void beginFrame(engine::Color4B) override { quads.clear(); }
    void drawQuad(const engine::Quad& q) override { quads.push_back(q); }

    // The midpoint of two opposite corners is the centre however the quad is turned. Corners count
    // y downwards from the top, so y is taken from the view height to match node positions, where
    // y grows upwards.
    static Vec2 centre(const engine::Quad& q) {
        const Vec2 c = (q.corners[0] + q.corners[2]) / 2;
        return {c.x, kViewHeight - c.y};
    }

    std::vector<engine::Quad> quads;
};

class ParticleEmitterTest : public EngineTest {
protected:
    void configure(engine::Platform& platform) override { platform.renderer = &renderer_; }
    void SetUp() override {
        EngineTest::SetUp();
        writePicture("star.png", 8, 8);
    }

    // The layer owns the emitter; the returned pointer is good only until the emitter is removed.
    ParticleEmitter* addEmitter(const ParticleConfig& config, Vec2 at) {
        auto e = ParticleEmitter::create(config, "star.png");
        e->setPosition(at);
        return layer()->add(std::move(e), 4);
    }
    // Draws without advancing time, so two calls in a row show the same particles. The reference
    // is to the recorder's own vector, which the next frame clears: copy what must outlast it.
    const std::vector<engine::Quad>& drawn() {
        director().drawFrame();
        return renderer_.quads;
    }
    // One particle straight along +x, no spread, so its path can be checked.
    static ParticleConfig single(float tangential) {
        // At 1000 a second the first 1/60 s step already owes about 16 particles, and the cap of
        // one holds them back. A life of 5 s outlasts the runs below that keep it.
        ParticleConfig c;
        c.totalParticles = 1;
        c.emissionRate = 1000;
        c.life = 5;
        c.angle = 0;
        c.speed = 100;
        c.tangentialAccel = tangential;
        return c;
    }

    QuadRecorder renderer_;
};

TEST_F(ParticleEmitterTest, FlowerFillsUpToItsCountAndStaysThere) {
    ParticleConfig flower = ParticleEmitter::flower(100);
    flower.life = 3;
    ParticleEmitter* e = addEmitter(flower, {400, 300});
    int most = 0;
    // Ten seconds cover more than three lifetimes of 3 s. Stepping frame by frame catches the
    // peak, which must reach the cap and not pass it.
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        most = std::max(most, e->particleCount());
    }
    EXPECT_EQ(most, 100);
    EXPECT_GE(e->particleCount(), 85)
        << "emission does not keep up with the particles that age out";
    EXPECT_TRUE(e->isActive());
}

TEST_F(ParticleEmitterTest, FlowerParticlesGoOutInAllDirectionsAndComeRoundAgain) {
    ParticleConfig flower = ParticleEmitter::flower(200);
    addEmitter(flower, {400, 300});
    frames(90);
    int quadrants[4] = {};
    float farthest = 0;
    for (const engine::Quad& q : drawn()) {
        const Vec2 d = QuadRecorder::centre(q) - Vec2{400, 300};
        // The index adds 1 for left of the emitter and 2 for below it: an offset of (-5, 3) counts
        // in quadrant 1, (-5, -3) in quadrant 3.
        quadrants[(d.x >= 0 ? 0 : 1) + (d.y >= 0 ? 0 : 2)] += 1;
        farthest = std::max(farthest, std::hypot(d.x, d.y));
    }
    for (int n : quadrants) EXPECT_GE(n, 10) << "particles leave in every direction";
    // Speed 80 against a pull of 60: a particle turns back after about 1.3 s,
    // at about 55 units, so the swirl stays near the emitter.
    EXPECT_GT(farthest, 30);
    EXPECT_LT(farthest, 120);
}

TEST_F(ParticleEmitterTest, TangentialAccelerationCurlsTheFlightCounterClockwise) {
    struct Case {
        float tangential;
        bool turnsUp;
    };
    for (const Case& c : {Case{0, false}, Case{60, true}, Case{-60, false}}) {
        SCOPED_TRACE(c.tangential);
        ParticleEmitter* e = addEmitter(single(c.tangential), {100, 300});
        frames(60);
        // Also shows that the previous case's emitter is gone; the next line reads the frame drawn
        // here.
        ASSERT_EQ(drawn().size(), 1u);
        const Vec2 at = QuadRecorder::centre(renderer_.quads[0]);
        // One second at speed 100 leads from 100 to about 200. The slack is for the sideways push,
        // whose direction turns with the particle and so takes a little off x.
        EXPECT_NEAR(at.x, 200, 15);
        // Without a push the height must hold exactly; with 60 it changes by about 60 / 2 = 30 in
        // a second, well past the 310 mark.
        if (c.tangential == 0)
            EXPECT_NEAR(at.y, 300, 0.5f);
        else
            EXPECT_EQ(at.y > 310, c.turnsUp) << "y " << at.y;
        e->removeFromParent();
    }
}

TEST_F(ParticleEmitterTest, ParticlesFadeAsTheyAge) {
    ParticleConfig c = single(0);
    c.life = 2;
    addEmitter(c, {100, 300});
    frames(1);
    const int young = drawn().at(0).color.a;
    frames(60);
    const int middle = drawn().at(0).color.a;
    // 116 frames are about 1.93 s of the 2 s life, leaving some 3% of the opacity, about 8 of 255.
    // Past 120 frames a fresh, opaque particle could take its place.
    frames(55);
    const int old = drawn().at(0).color.a;
    EXPECT_GT(young, 245);
    EXPECT_NEAR(middle, 127, 6);
    EXPECT_LT(old, 15);
}

TEST_F(ParticleEmitterTest, MovingTheEmitterLeavesTheParticlesBehind) {
    ParticleConfig still;
    still.totalParticles = 50;
    // With a life of 10 s nothing dies during the test, and two half seconds at 30 a second make
    // about 30 particles, below the cap of 50. So both groups can be counted exactly.
    still.life = 10;
    still.emissionRate = 30;
    ParticleEmitter* e = addEmitter(still, {100, 100});
    frames(30);
    const int before = e->particleCount();
    e->setPosition(600, 500);
    frames(30);
    int atOld = 0, atNew = 0;
    for (const engine::Quad& q : drawn()) {
        const Vec2 p = QuadRecorder::centre(q);
        if (std::hypot(p.x - 100, p.y - 100) < 1) ++atOld;
        if (std::hypot(p.x - 600, p.y - 500) < 1) ++atNew;
    }
    EXPECT_EQ(atOld, before);
    // Every particle born after the move must be at the new place, with none lost or in between.
    EXPECT_EQ(atNew, e->particleCount() - before);
    EXPECT_GT(atNew, 10);
}

TEST_F(ParticleEmitterTest, HiddenItKeepsRunningAndShowsItsParticlesWhenShownAgain) {
    ParticleEmitter* e = addEmitter(ParticleEmitter::flower(100), {400, 300});
    e->setVisible(false);
    frames(60);
    EXPECT_TRUE(drawn().empty());
    const int hiddenCount = e->particleCount();
    EXPECT_GT(hiddenCount, 15);
    e->setVisible(true);
    frames(1);
    EXPECT_EQ(static_cast<int>(drawn().size()), e->particleCount());
    EXPECT_GE(e->particleCount(), hiddenCount);
}

TEST_F(ParticleEmitterTest, DurationEndsTheEmissionAndTheLastParticlesDie) {
    ParticleConfig c = ParticleEmitter::flower(100);
    c.life = 1;
    // No spread in life, so the last particle's death can be timed: born by 0.5 s, dead by 1.5 s.
    // The 31 + 61 frames reach about 1.53 s.
    c.lifeVar = 0;
    c.duration = 0.5f;
    ParticleEmitter* e = addEmitter(c, {400, 300});
    frames(31);
    EXPECT_FALSE(e->isActive());
    EXPECT_GT(e->particleCount(), 0);
    frames(61);
    EXPECT_EQ(e->particleCount(), 0);
    e->resetSystem();
    // Ten frames are about 0.17 s, within the restarted duration of 0.5 s.
    frames(10);
    EXPECT_TRUE(e->isActive());
    EXPECT_GT(e->particleCount(), 0);
}

TEST_F(ParticleEmitterTest, RemovedWithCleanUpItIsReleasedAndStepsNoMore) {
    ParticleEmitter* e = addEmitter(ParticleEmitter::flower(200), {400, 300});
    frames(30);
    // A weak pointer does not keep the emitter alive, so it expires only if the layer held the
    // last reference. After the removal the raw pointer must not be used.
    std::weak_ptr<engine::Node> weak = e->self();
    e->removeFromParent();
    EXPECT_TRUE(weak.expired());
    frames(5);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ParticleEmitterTest, PausedItHoldsItsParticlesStill) {
    ParticleEmitter* e = addEmitter(ParticleEmitter::flower(100), {400, 300});
    frames(30);
    e->pause();
    const int count = e->particleCount();
    std::vector<Vec2> before;
    // Centres are copied out because the next frame overwrites the recorded quads.
    for (const engine::Quad& q : drawn()) before.push_back(QuadRecorder::centre(q));
    frames(30);
    EXPECT_EQ(e->particleCount(), count);
    std::vector<Vec2> after;
    for (const engine::Quad& q : drawn()) after.push_back(QuadRecorder::centre(q));
    // Exact equality is meant: a paused emitter does no arithmetic on its positions, so there is
    // no rounding to allow for.
    EXPECT_EQ(before, after);
}

TEST_F(ParticleEmitterTest, MissingTextureRunsUndrawnAndTheDumpShowsTheCount) {
    // Must exist before the emitter is created, or a message logged during creation would be
    // missed.
    LogRecorder log;
    auto e = ParticleEmitter::create(ParticleEmitter::flower(100), "nowhere.png");
    ParticleEmitter* added = layer()->add(std::move(e), 4);
    added->setName("trail");
    frames(30);
    // One message in all, not one for each of the 30 frames.
    EXPECT_EQ(log.count("nowhere.png"), 1);
    EXPECT_TRUE(drawn().empty());
    EXPECT_GT(added->particleCount(), 0);
    engine::JsonObject out;
    added->describe(out);
    const std::string json = out.str();
    EXPECT_NE(json.find("\"class\":\"ParticleEmitter\""), std::string::npos) << json;
    // The expected number is read from the emitter itself, with no frame run since the dump, so
    // the test does not depend on the exact emission count.
    EXPECT_NE(json.find("\"particles\":" + std::to_string(added->particleCount())),
              std::string::npos)
        << json;
}

}  // namespace
}  // namespace enginetest

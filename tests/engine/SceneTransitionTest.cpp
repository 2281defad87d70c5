// Scene changes through the director's fade: which scene ticks, which is
// drawn, and that the old scene goes with all it held when the fade ends.
#include <memory>
#include <set>
#include <vector>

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
using engine::Vec2;

// Keeps the textures of the quads of the last frame and the fade overlays.
class RecordingRenderer : public enginetest::NullRenderer {
public:
    // Ids count up from 1 and are never handed out twice, so an id names one upload for the whole
    // test. Both totals run on across frames; tests compare differences.
    engine::TextureId createTexture(const engine::Image& image) override {
        ++uploads;
        uploadedBytes += image.rgba.size();
        return nextId_++;
    }
    // Only what belongs to a single frame starts over here. The uploads and the list of readied
    // quads carry on, so a test that wants them fresh clears them itself.
    void beginFrame(engine::Color4B) override {
        textures.clear();
        overlayAlpha = 0;
    }
    void drawQuad(const engine::Quad& q) override { textures.push_back(q.texture); }
    // Each texture's quad costs preparedBytes to make ready, once.
    size_t prepareQuad(const engine::Quad& q, size_t budget) override {
        // Noted before the budget is looked at, so refused and repeated requests are listed too,
        // and an empty list means no quad was offered at all.
        prepared.push_back(q.texture);
        // The budget test comes first, so a quad that does not fit is not marked as readied and
        // can still be paid for later. With a cost of 1000, a budget of 400 returns 0 and leaves
        // no mark; a later budget of 5000 returns 1000, and after that the same texture costs 0.
        if (preparedBytes > budget || !readied_.insert(q.texture).second) return 0;
        return preparedBytes;
    }
    void fillRect(const engine::RectI&, engine::Color4B c) override { overlayAlpha = c.a; }

    std::vector<engine::TextureId> textures;
    int overlayAlpha = 0;
    int uploads = 0;
    size_t uploadedBytes = 0;
    std::vector<engine::TextureId> prepared;  // quads readied between frames
    size_t preparedBytes = 0;                 // what readying one of them costs

private:
    engine::TextureId nextId_ = 1;
    std::set<engine::TextureId> readied_;
};

class SceneTransitionTest : public EngineTest {
protected:
    void configure(engine::Platform& platform) override { platform.renderer = &renderer_; }

    RecordingRenderer renderer_;
};

TEST_F(SceneTransitionTest, NewSceneTicksFromTheStartWhileTheOldFreezes) {
    Node* oldMover = layer()->addChild(Node::create());
    // 600 units in 10 seconds is one unit a frame, so after ten frames the move is far from done
    // and only the freeze can stop it.
    oldMover->runAction(engine::MoveBy::create(10, {600, 0}));
    int oldTimer = 0;
    oldMover->schedule([&](float) { ++oldTimer; }, 0, "tick");
    frames(10);
    const Vec2 frozenAt = oldMover->getPosition();

    auto next = engine::Scene::createWith(engine::Layer::create());
    Node* newMover = next->addChild(Node::create());
    newMover->runAction(engine::MoveBy::create(1, {60, 0}));
    director().replaceScene(next, 1.0f);
    EXPECT_EQ(director().getRunningScene(), next.get());
    // Drops the test's own reference, so newMover stays valid only because the director keeps the
    // running scene.
    next.reset();

    frames(30);
    EXPECT_EQ(oldMover->getPosition(), frozenAt);
    EXPECT_EQ(oldTimer, 10);
    // 30 frames are half a second, hence half of the 60 units: the new scene's actions run from
    // the first frame of the fade, not from the midpoint.
    EXPECT_EQ(newMover->getPosition(), Vec2(30, 0));
    EXPECT_TRUE(director().isInTransition());
    // The fade ends in these frames and takes the old scene with it, so oldMover must not be read
    // after this line.
    frames(30);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(newMover->getPosition(), Vec2(60, 0));
}

TEST_F(SceneTransitionTest, OldSceneIsDrawnUntilTheMidpointAndTheNewOneFromIt) {
    auto oldPicture = solidTexture("old.png", 10, 10);
    auto newPicture = solidTexture("new.png", 10, 10);
    layer()->add(engine::Sprite::create())->setTexture(oldPicture);
    // Drawn once before the change to learn which id the old picture has.
    director().drawFrame();
    ASSERT_EQ(renderer_.textures.size(), 1u);
    const engine::TextureId oldId = renderer_.textures[0];

    auto nextLayer = engine::Layer::create();
    auto sprite = engine::Sprite::create();
    sprite->setTexture(newPicture);
    nextLayer->addChild(sprite);
    director().replaceScene(engine::Scene::createWith(nextLayer), 1.0f);
    std::vector<int> overlays;
    for (int frame = 1; frame <= 60; ++frame) {
        frames(1);
        director().drawFrame();
        ASSERT_EQ(renderer_.textures.size(), 1u) << "frame " << frame;
        const bool showsOld = renderer_.textures[0] == oldId;
        EXPECT_EQ(showsOld, frame < 30) << "frame " << frame;
        overlays.push_back(renderer_.overlayAlpha);
    }
    // The overlay darkens to full at the midpoint and clears again.
    EXPECT_LT(overlays[0], 20);
    // Index 29 is frame 30, the first to show the new scene, so the switch happens under a fully
    // opaque overlay.
    EXPECT_EQ(overlays[29], 255);
    EXPECT_EQ(overlays[59], 0);
    for (int i = 1; i < 30; ++i) EXPECT_GE(overlays[i], overlays[i - 1]);
    // Starts by comparing frame 31 with the peak at frame 30, so the two loops together cover
    // every neighbouring pair.
    for (int i = 30; i < 60; ++i) EXPECT_LE(overlays[i], overlays[i - 1]);
}

// While the old scene is shown, the incoming one's pictures are uploaded and
// its quads readied a budget's worth a frame (about one full-screen picture),
// and nothing of it is drawn; at the midpoint there is nothing left to upload.
TEST_F(SceneTransitionTest, IncomingSceneIsReadiedAPieceAFrameWhileTheOldOneShows) {
    layer()->add(engine::Sprite::create())->setTexture(solidTexture("old.png", 10, 10));
    director().drawFrame();
    // Taken after the old picture has been drawn, so later differences count the incoming scene's
    // pictures alone.
    const int oldUploads = renderer_.uploads;

    auto nextLayer = engine::Layer::create();
    for (int i = 0; i < 4; ++i) {
        // 1400 x 1200 x 4 bytes: over the budget alone, so one a frame.
        nextLayer->add(engine::Sprite::create())
            ->setTexture(solidTexture("big" + std::to_string(i), 1400, 1200));
    }
    for (int i = 0; i < 3; ++i)
        nextLayer->add(engine::Sprite::create())
            ->setTexture(solidTexture("small" + std::to_string(i), 8, 8));
    director().replaceScene(engine::Scene::createWith(nextLayer), 1.0f);
    renderer_.preparedBytes = 1000;
    constexpr size_t kBig = 1400 * 1200 * 4;
    // Zero stands for not ready yet; the first frame that reaches all seven uploads, four big and
    // three small, is kept.
    int readyBy = 0;
    for (int frame = 1; frame < 30; ++frame) {
        frames(1);
        const size_t before = renderer_.uploadedBytes;
        director().drawFrame();
        ASSERT_EQ(renderer_.textures.size(), 1u) << "only the old scene is drawn, frame " << frame;
        // One big picture is 6,720,000 bytes and just passes; a second one, or even a small one of
        // 256 bytes on top, would fail.
        EXPECT_LE(renderer_.uploadedBytes - before, kBig)
            << "more than a budget's worth in frame " << frame;
        if (!readyBy && renderer_.uploads - oldUploads == 7) readyBy = frame;
    }
    // Also fails if the uploads never finished, since readyBy would still be 0.
    EXPECT_GE(readyBy, 4) << "the big pictures went up one a frame";
    EXPECT_LE(readyBy, 10);
    // Without this, the check for an empty list after the midpoint would pass even if no quad had
    // ever been readied.
    EXPECT_FALSE(renderer_.prepared.empty());

    renderer_.prepared.clear();
    frames(1);
    director().drawFrame();  // the midpoint: the new scene, already uploaded
    EXPECT_EQ(renderer_.textures.size(), 7u);
    EXPECT_EQ(renderer_.uploads - oldUploads, 7);
    EXPECT_TRUE(renderer_.prepared.empty()) << "readying ends once the new scene is shown";
}

TEST_F(SceneTransitionTest, OldSceneIsReleasedWithEverythingItHeldWhenTheFadeEnds) {
    auto token = std::make_shared<int>(0);
    // Watches the token without owning it, so it expires when the last captured copy is gone.
    std::weak_ptr<int> held = token;
    std::weak_ptr<Node> oldScene = scene()->self();
    std::weak_ptr<Node> oldLayer = layer()->self();
    Node* child = layer()->addChild(Node::create());
    std::weak_ptr<Node> oldChild = child->self();
    // Each of these owns a copy of the token; a copy kept by anything that
    // outlives the scene keeps the token alive.
    child->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(0.1), engine::CallFunc::create([token] {})})));
    child->schedule([token](float) {}, 0.5f, "timer");
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [token](engine::Touch*) { return false; };
    director().eventDispatcher().addListener(listener, child);
    std::weak_ptr<engine::TouchListener> weakListener = listener;
    // The test's own references must go first, or the weak pointers could never expire.
    listener.reset();
    token.reset();
    // Five frames are about 0.083 seconds, short of both the 0.1 delay and the 0.5 timer, so both
    // are still pending when the scene is replaced.
    frames(5);

    auto nextLayer = engine::Layer::create();
    // A listener on the incoming layer, which must survive: it is the one left in the final count.
    auto stay = engine::TouchListener::create();
    director().eventDispatcher().addListener(stay, nextLayer.get());
    director().replaceScene(engine::Scene::createWith(nextLayer), 0.5f);
    // Half a second is 30 frames, so this stops one frame before the end of the fade.
    frames(29);
    EXPECT_FALSE(oldScene.expired()) << "released before the fade ended";
    EXPECT_FALSE(held.expired());
    frames(1);
    EXPECT_TRUE(oldScene.expired());
    EXPECT_TRUE(oldLayer.expired());
    EXPECT_TRUE(oldChild.expired());
    EXPECT_TRUE(weakListener.expired());
    EXPECT_TRUE(held.expired()) << "an action, timer or listener of the old scene lives on";
    EXPECT_EQ(director().eventDispatcher().listenerCount(), 1u);
}

TEST_F(SceneTransitionTest, ReplacingDuringAFadeEndsTheFirstFade) {
    std::weak_ptr<Node> first = scene()->self();
    auto second = engine::Scene::create();
    std::weak_ptr<Node> secondWeak = second;
    director().replaceScene(std::move(second), 1.0f);
    frames(10);
    auto third = engine::Scene::create();
    // Kept for comparing only, as the move below leaves third empty.
    engine::Scene* thirdRaw = third.get();
    director().replaceScene(std::move(third), 1.0f);
    // Checked before any further frame: the second replacement itself releases the first scene,
    // and the second becomes the one fading out.
    EXPECT_TRUE(first.expired());
    // A full second counted from the second replacement; the ten frames of the first fade shorten
    // nothing.
    frames(60);
    EXPECT_TRUE(secondWeak.expired());
    EXPECT_EQ(director().getRunningScene(), thirdRaw);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(SceneTransitionTest, ShutdownReleasesBothScenesMidFade) {
    std::weak_ptr<Node> first = scene()->self();
    auto next = engine::Scene::create();
    std::weak_ptr<Node> second = next;
    director().replaceScene(std::move(next), 1.0f);
    // Five of 60 frames in, the director still holds both scenes.
    frames(5);
    engine::Director::shutdown();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
    engine::Director::init({});  // for the fixture's own shutdown
}

}  // namespace
}  // namespace enginetest

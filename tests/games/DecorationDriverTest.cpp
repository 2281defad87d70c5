// A driver that decorates each of the four themes the way a runner script
// over `dump -` would: it reads nothing but the scene-graph dump (the same
// JSON the runner prints), opens the boxes, tries pieces on, takes some off
// again, puts the keepers where a face or a cake wants them, and taps the
// tick. The finished decorations are photographed (set GLOOMBERRY_SHOTS to a
// folder to keep them) alone after the tick and in the reward, on an
// exact-fit frame and on a no-border one.
#include <cstdlib>
#include <string>
#include <vector>

#include "games/Game02Scene.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {
namespace {

using engine::Rect;
using engine::Vec2;

// One move of the driver: piece id, let go with the finger at (fx, fy) of the
// object's box. gripY (a fraction of the piece's height on its tray, from its
// centre) takes tall pieces low, so that they stand above the finger; keep
// false: the piece is only tried on and taken off again.
struct Step {
    int id;
    float fx, fy;
    float gripY = 0;
    bool keep = true;
};

struct Decoration {
    int theme;
    const char* name;
    std::vector<Step> steps;
};

const std::vector<Decoration>& decorations() {
    static const std::vector<Decoration> all = {
        {1,
         "pumpkin",
         {{12, 0.5f, 0.3f, 0, false},
          {11, 0.5f, 0.3f},
          {21, 0.5f, 0.6f, 0, false},
          {23, 0.5f, 0.6f},
          {33, 0.5f, 0.95f, -0.35f, false},
          {31, 0.5f, 0.95f, -0.35f}}},
        {2,
         "ghost",
         {{12, 0.5f, 0.62f, 0, false},
          {11, 0.5f, 0.62f},
          {21, 0.5f, 0.42f, 0, false},
          {22, 0.5f, 0.42f},
          {31, 0.72f, 0.88f},
          {32, 0.5f, 0.2f},
          {33, 0.3f, 0.88f, 0, false}}},
        {3,
         "cake",
         {{12, 0.5f, 0.55f, 0, false},
          {11, 0.5f, 0.55f},
          {13, 0.5f, 0.12f},
          {21, 0.32f, 0.86f, -0.15f},
          {22, 0.5f, 0.86f, -0.15f},
          {23, 0.68f, 0.86f, -0.15f},
          {31, 0.5f, 0.72f},
          {32, 0.2f, 0.3f},
          {33, 0.8f, 0.3f}}},
        {4,
         "spider",
         {{11, 0.5f, 0.62f, 0, false},
          {13, 0.5f, 0.62f},
          {21, 0.5f, 0.4f},
          {32, 0.5f, 0.85f, -0.35f, false},
          {31, 0.5f, 0.85f, -0.35f}}},
    };
    return all;
}

class DecorationDriver : public GameSceneFixture {
protected:
    std::string view() { return dump(); }

    void openBoxOf(int id) {
        const std::string box = "box_" + std::to_string(id / 10);
        const DumpNode b = DumpNode::read(view(), box);
        ASSERT_TRUE(b.visible) << box;
        tap(b.box.center());
        frame();
    }

    // Drags piece id from its tray (or wherever it lies) so that the finger
    // is let go at to; byTaps_: a tap on the piece, then a tap at to.
    void carry(int id, Vec2 to, float gripY) {
        const DumpNode p = DumpNode::read(view(), "piece_" + std::to_string(id));
        ASSERT_TRUE(p.visible) << id;
        const Vec2 from = p.box.center() + Vec2{0, p.box.size.height * gripY};
        if (byTaps_) {
            tap(from);
            runFor(0.3);
            tap(to);
        } else {
            drag(from, to, 0.4);
        }
        frame();
    }
    bool byTaps_ = false;

    // Somewhere on the sky, away from the object and the controls.
    Vec2 offTheObject(const Rect& object) { return {object.minX() / 2, object.midY()}; }

    void decorate(const Decoration& d) {
        const Rect object = DumpNode::read(view(), "object").box;
        for (const Step& s : d.steps) {
            openBoxOf(s.id);
            const Vec2 to{object.minX() + object.size.width * s.fx,
                          object.minY() + object.size.height * s.fy};
            carry(s.id, to, s.gripY);
            if (!s.keep) carry(s.id, offTheObject(object), 0);
        }
    }

    // After the tick: exactly the kept pieces are left, on the object.
    void expectOnlyTheKeepers(const Decoration& d) {
        const std::string v = view();
        const Rect object = DumpNode::read(v, "object").box;
        for (int id : Game02Scene::kPieceIds) {
            bool kept = false;
            for (const Step& s : d.steps)
                if (s.id == id) kept = s.keep;
            const DumpNode p = DumpNode::read(v, "piece_" + std::to_string(id));
            EXPECT_EQ(p.visible, kept) << d.name << " piece " << id;
            if (kept) {
                EXPECT_TRUE(object.intersects(p.box)) << d.name << " piece " << id;
            }
        }
        EXPECT_FALSE(DumpNode::read(v, "tick").visible);
        EXPECT_FALSE(DumpNode::read(v, "tray_11").visible);
    }

    // One theme decorated, ticked and rewarded; shots go to folder when given.
    void visit(const Decoration& d, engine::Size frameSize, const std::string& folder) {
        const std::string size = std::to_string(static_cast<int>(frameSize.width)) + "x" +
                                 std::to_string(static_cast<int>(frameSize.height));
        SCOPED_TRACE(std::string(d.name) + " " + size);
        launch(frameSize);
        clearTrace();
        app().stageCounter = d.theme;
        show(Game02Scene::createScene());
        runFor(0.5);
        if (d.theme == 1 && !folder.empty()) {
            EXPECT_TRUE(shot(folder + "/decoration_board_" + size + ".png"));
        }
        decorate(d);
        if (d.theme == 3 && !folder.empty()) {
            EXPECT_TRUE(shot(folder + "/decoration_playing_" + size + ".png"));
        }
        tap(DumpNode::read(view(), "tick").box.center());
        runFor(1);
        expectOnlyTheKeepers(d);
        if (!folder.empty()) {
            EXPECT_TRUE(shot(folder + "/decoration_" + d.name + "_" + size + ".png"));
        }
        runFor(2.5);
        EXPECT_TRUE(DumpNode::read(view(), "wendle").found);
        if (!folder.empty()) {
            EXPECT_TRUE(shot(folder + "/decoration_reward_" + d.name + "_" + size + ".png"));
        }
        runFor(4);
        EXPECT_EQ(screen(), "Game02SelectionScene");
        EXPECT_EQ(count("DECORATION GAME completed"), 1);
    }
};

TEST_F(DecorationDriver, DecoratesEachThemeAndComesBackToTheThemePicker) {
    const char* keep = std::getenv("GLOOMBERRY_SHOTS");
    const std::string folder = keep ? keep : dir_;
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}})
        for (const Decoration& d : decorations()) visit(d, frameSize, folder);
}

// The same decorations without a single drag: each piece carried by a tap
// on it and a tap where it goes, and taken off again the same way.
TEST_F(DecorationDriver, DecoratesEachThemeByTapsAlone) {
    byTaps_ = true;
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{800, 480}})
        for (const Decoration& d : decorations()) visit(d, frameSize, "");
}

}  // namespace
}  // namespace gloomberry::testing

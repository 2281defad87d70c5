// Drivers that play whole visits of the two drag games the way a runner
// script over `dump -` would: they read nothing but the scene-graph dump (the
// same JSON the runner prints), find what to drag by its name, picture and
// box, and drag it with the finger. The drag-and-drop driver takes the piece
// in the holder to the silhouette of the same picture; the sticker driver
// takes every sticker off the strip onto the picture and taps the camera.
#include <string>

#include "games/Game05Scene.h"
#include "games/Game07Scene.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {
namespace {

class DragGamesDriver : public GameSceneFixture {
protected:
    // Starts a visit as the picker does, on a fresh launch.
    void startVisit(engine::Ptr<engine::Scene> (*create)(), std::uint32_t seed,
                    engine::Size frameSize) {
        launch(frameSize, seed);
        clearTrace();
        app().stagePicks = {2, 3, 1};
        app().stageCounter = app().levelCounter = 0;
        show(create());
        frame();
    }

    // Looks every 0.1 s; calls play(dump) while the game is on and not in
    // its reward. A new level fades in for 1 s, and no touch counts during a
    // fade, so the driver waits for it as a child would. Returns the number
    // of levels seen.
    template <class Play>
    int playVisit(const std::string& game, Play play) {
        std::string json = dump();
        int levels = 1;
        bool inReward = false;
        double fadedInAt = 0;
        while (dumpScene(json) == game && director().totalTime() < 300) {
            for (int i = 0; i < 6; ++i) frame();
            json = dump();
            const double t = dumpNumber(json, "\"scene\"", "t");
            const bool reward = DumpNode::read(json, "smoke_screen").found;
            if (inReward && !reward && dumpScene(json) == game) {
                levels += 1;
                fadedInAt = t + 1.0;
            }
            inReward = reward;
            if (!reward && dumpScene(json) == game && t >= fadedInAt) play(json);
        }
        return levels;
    }
};

TEST_F(DragGamesDriver, DragAndDropVisitPlayedFromTheDumpEndsInThePicker) {
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        SCOPED_TRACE(frameSize.width);
        startVisit(&Game05Scene::createScene, 17, frameSize);
        int drags = 0;
        const int levels = playVisit("Game05Scene", [&](const std::string& json) {
            const DumpNode holder = DumpNode::read(json, "holder");
            if (!holder.visible) return;
            for (int n = 1; n <= 8; ++n) {
                const DumpNode piece = DumpNode::read(json, "piece_" + std::to_string(n));
                if (!piece.visible || !holder.box.containsPoint(piece.centre())) continue;
                // Its silhouette has the same picture, ending in _1 instead of _2.
                std::string outline = piece.texture;
                outline.replace(outline.size() - 5, 1, "1");
                for (int m = 1; m <= 8; ++m) {
                    const DumpNode s = DumpNode::read(json, "silhouette_" + std::to_string(m));
                    if (s.texture != outline) continue;
                    drag(piece.centre(), s.centre(), 0.3);
                    drags += 1;
                }
                return;
            }
        });
        EXPECT_EQ(screen(), "SelectionScene");
        EXPECT_EQ(levels, 3);
        EXPECT_EQ(drags, 3 * 8) << "every drag placed its piece";
        EXPECT_EQ(count("drop_wrong.mp3"), 0);
        EXPECT_EQ(count("DRAG AND DROP completed"), 3);
    }
}

TEST_F(DragGamesDriver, StickerVisitPlayedFromTheDumpEndsInThePicker) {
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        SCOPED_TRACE(frameSize.width);
        startVisit(&Game07Scene::createScene, 23, frameSize);
        int drags = 0, photos = 0;
        const int levels = playVisit("Game07Scene", [&](const std::string& json) {
            const DumpNode camera = DumpNode::read(json, "camera");
            if (camera.visible) {
                tap(camera.centre());
                photos += 1;
                return;
            }
            const DumpNode holder = DumpNode::read(json, "holder");
            for (int slot = 1; slot <= 7; ++slot) {
                const DumpNode sticker = DumpNode::read(json, "sticker_" + std::to_string(slot));
                if (!holder.box.containsPoint(sticker.centre())) continue;
                // A place of its own on the picture, above the strip.
                const engine::Vec2 to{holder.box.minX() + holder.box.size.width * slot / 8,
                                      holder.box.maxY() + (slot % 2 ? 100.0f : 250.0f)};
                drag(sticker.centre(), to, 0.3);
                drags += 1;
            }
        });
        EXPECT_EQ(screen(), "SelectionScene");
        EXPECT_EQ(levels, 3);
        EXPECT_EQ(drags, 3 * 7) << "every sticker came off at the first drag";
        EXPECT_EQ(photos, 3);
        EXPECT_EQ(count("drop_wrong.mp3"), 0);
        EXPECT_EQ(count("STICKER GAME completed"), 3);
    }
}

}  // namespace
}  // namespace gloomberry::testing

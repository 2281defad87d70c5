// Drivers that play whole visits of the two drag games the way a runner
// script over `dump -` would: they read nothing but the scene-graph dump,
// decide as tests/games/DragGamesPlayer.h says, and drag with the finger
// through the real touch path (or carry by two taps), at both frame sizes.
#include <string>

#include "games/Game05Scene.h"
#include "games/Game07Scene.h"
#include "tests/games/DragGamesPlayer.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {
namespace {

class DragGamesDriver : public GameSceneFixture {
protected:
    // A visit as the picker starts it, on a fresh launch, played by looking
    // every 0.1 s; returns the number of levels seen.
    template <class Next>
    int playVisit(engine::Ptr<engine::Scene> (*create)(), const std::string& game,
                  std::uint32_t seed, engine::Size frameSize, Next next) {
        launch(frameSize, seed);
        clearTrace();
        app().stagePicks = {2, 3, 1};
        app().stageCounter = app().levelCounter = 0;
        show(create());
        VisitWatcher visit(game);
        while (visit.on() && director().totalTime() < 300) {
            for (int i = 0; i < 6; ++i) frame();
            const std::string json = dump();
            if (!visit.observe(json)) continue;
            if (const auto m = next(json)) {
                if (m->tap) {
                    tap(m->from);
                } else if (byTaps_) {
                    tap(m->from);
                    for (int i = 0; i < 6; ++i) frame();
                    tap(m->to);
                } else {
                    drag(m->from, m->to, 0.3);
                }
                moves_ += 1;
            }
        }
        return visit.levels();
    }
    int moves_ = 0;
    // Each drag made as two taps: one on the piece, one where it goes.
    bool byTaps_ = false;
};

TEST_F(DragGamesDriver, DragAndDropVisitPlayedFromTheDumpEndsInThePicker) {
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}})
        for (const bool taps : {false, true}) {
            SCOPED_TRACE(std::to_string(frameSize.width) + (taps ? " by taps" : " by drags"));
            byTaps_ = taps;
            moves_ = 0;
            const int levels = playVisit(&Game05Scene::createScene, "Game05Scene", 17, frameSize,
                                         nextDragAndDropMove);
            EXPECT_EQ(screen(), "SelectionScene");
            EXPECT_EQ(levels, 3);
            EXPECT_EQ(moves_, 3 * 8) << "every drag placed its piece";
            EXPECT_EQ(count("drop_wrong.mp3"), 0);
            EXPECT_EQ(count("DRAG AND DROP completed"), 3);
        }
}

TEST_F(DragGamesDriver, StickerVisitPlayedFromTheDumpEndsInThePicker) {
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}})
        for (const bool taps : {false, true}) {
            SCOPED_TRACE(std::to_string(frameSize.width) + (taps ? " by taps" : " by drags"));
            byTaps_ = taps;
            moves_ = 0;
            const int levels =
                playVisit(&Game07Scene::createScene, "Game07Scene", 23, frameSize, nextStickerMove);
            EXPECT_EQ(screen(), "SelectionScene");
            EXPECT_EQ(levels, 3);
            EXPECT_EQ(moves_, 3 * (7 + 1)) << "every sticker came off at the first drag; one photo";
            EXPECT_EQ(count("camera.mp3"), 3);
            EXPECT_EQ(count("drop_wrong.mp3"), 0);
            EXPECT_EQ(count("STICKER GAME completed"), 3);
        }
}

}  // namespace
}  // namespace gloomberry::testing

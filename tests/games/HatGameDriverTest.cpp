// A driver that plays a whole visit of the hat game the way a runner script
// over `dump -` would: it reads nothing but the scene-graph dump (the same
// JSON the runner prints), follows the hats with its eyes while they slide,
// and taps the hat that hides the treat once they stand still. If the swaps
// on screen did not match the game's own bookkeeping, it would tap wrong.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/SceneDump.h"
#include "games/Game04Scene.h"
#include "tests/games/GameTestSupport.h"
#include "tests/games/HatWatcher.h"

namespace gloomberry::testing {
namespace {

class HatGameDriver : public GameSceneFixture {};

TEST_F(HatGameDriver, PlaysAWholeVisitFromTheDumpAndEndsInThePicker) {
    for (std::uint32_t seed : {7u, 21u}) {
        SCOPED_TRACE(seed);
        launch({1280, 720}, seed);
        clearTrace();
        app().stagePicks = {2, 3, 1};
        app().stageCounter = app().levelCounter = 0;
        show(Game04Scene::createScene());
        frame();

        HatWatcher watcher;
        HatView view = HatView::read(dump());
        watcher.newLevel(view);
        int levels = 1, taps = 0;
        bool inReward = false;
        while (view.scene == "Game04Scene" && director().totalTime() < 300) {
            for (int i = 0; i < 6; ++i) frame();  // look every 0.1 s
            view = HatView::read(dump());
            if (inReward && !view.reward && view.scene == "Game04Scene") {
                levels += 1;  // a fresh scene: the next level
                watcher.newLevel(view);
            }
            inReward = view.reward;
            if (!inReward && watcher.observe(view, director().totalTime())) {
                tap(view.centre[watcher.itemHat() - 1]);
                watcher.tapped();
                taps += 1;
            }
        }
        EXPECT_EQ(screen(), "SelectionScene");
        EXPECT_EQ(levels, 3);
        EXPECT_EQ(taps, 3 + 4 + 5) << "every tap found the treat";
        EXPECT_EQ(count("drop_wrong.mp3"), 0);
        EXPECT_EQ(count("HAT GAME completed"), 3);
    }
}

}  // namespace
}  // namespace gloomberry::testing

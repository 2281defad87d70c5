// The runner played through its line protocol (`--script -`), as an outside
// driver plays it: from the splash through the main menu and the picker into
// the hat game, then a whole visit by reading `dump -` and tapping the hat
// that hides the treat, back to the picker.
#include <string>

#include "tests/games/HatWatcher.h"
#include "tests/games/RunnerSession.h"

namespace gloomberry::testing {
namespace {

class HatGameRunner : public RunnerTest {};

TEST_F(HatGameRunner, ADriverPlaysAVisitFromTheMainMenuToThePicker) {
    Runner runner(dir_, 11);
    ASSERT_TRUE(runner.ok());
    ASSERT_TRUE(enterPicker(runner));
    ASSERT_TRUE(openGame(runner, "selection/game4_1.png", "Game04Scene", "wait 0.5"));

    HatView view = HatView::read(runner.ask("dump -"));
    ASSERT_EQ(view.scene, "Game04Scene");
    HatWatcher watcher;
    watcher.newLevel(view);
    int levels = 1, taps = 0;
    bool inReward = false;
    for (int look = 0; look < 3000 && view.scene == "Game04Scene"; ++look) {
        ASSERT_EQ(runner.ask("wait 0.1"), "ok");
        const std::string dump = runner.ask("dump -");
        view = HatView::read(dump);
        if (inReward && !view.reward && view.scene == "Game04Scene") {
            levels += 1;
            watcher.newLevel(view);
        }
        inReward = view.reward;
        if (!inReward && watcher.observe(view, runner.clock(dump))) {
            ASSERT_EQ(runner.ask(tapAt(view.centre[watcher.itemHat() - 1])), "ok");
            watcher.tapped();
            taps += 1;
        }
    }
    EXPECT_EQ(view.scene, "SelectionScene");
    EXPECT_EQ(levels, 3);
    EXPECT_EQ(taps, 3 + 4 + 5) << "every tap found the treat";
    runner.finish();
    EXPECT_EQ(traceCount("drop_wrong.mp3"), 0);
    EXPECT_EQ(traceCount("HAT GAME completed"), 3);
}

}  // namespace
}  // namespace gloomberry::testing

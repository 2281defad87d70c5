// The runner played through its line protocol (`--script -`), as an outside
// driver plays it: from the splash through the main menu and the picker into
// the lamb or the fizzo game, then a whole visit by reading `dump -` and
// tapping the hit area of whichever creature is up, back to the picker.
#include <gtest/gtest.h>

#include <string>

#include "tests/games/PopUpWatcher.h"
#include "tests/games/RunnerSession.h"

namespace gloomberry::testing {
namespace {

struct RunnerCase {
    const char* sign;  // the picker's sign picture
    const char* scene;
    const char* creature;
    const char* framePrefix;
    const char* event;
};

void PrintTo(const RunnerCase& c, std::ostream* os) {
    *os << c.scene;
}

class PopUpGameRunner : public RunnerTest, public ::testing::WithParamInterface<RunnerCase> {};

TEST_P(PopUpGameRunner, ADriverPlaysAVisitFromTheMainMenuToThePicker) {
    const RunnerCase c = GetParam();
    Runner runner(dir_, 11);
    ASSERT_TRUE(runner.ok());
    ASSERT_TRUE(enterPicker(runner));
    ASSERT_TRUE(openGame(runner, c.sign, c.scene, "wait 0.5"));

    std::string dump = runner.ask("dump -");
    engine::Vec2 at;
    int taps = 0;
    for (int look = 0; look < 3000 && sceneOf(dump) == c.scene; ++look) {
        ASSERT_EQ(runner.ask("wait 0.1"), "ok");
        dump = runner.ask("dump -");
        const int place = placeUp(dump, c.creature, c.framePrefix);
        if (place && boxCentre(dump, "hit_area_" + std::to_string(place), at)) {
            ASSERT_EQ(runner.ask(tapAt(at)), "ok");
            taps += 1;
        }
    }
    EXPECT_EQ(sceneOf(dump), "SelectionScene");
    EXPECT_EQ(taps, 3 + 5 + 7) << "every tap found the creature that was up";
    runner.finish();
    EXPECT_EQ(traceFileCount(dir_ + "/trace.jsonl", c.event), 3);
}

INSTANTIATE_TEST_SUITE_P(BothGames, PopUpGameRunner,
                         ::testing::Values(RunnerCase{"selection/game3_1.png", "Game03Scene",
                                                      "lamb", "3_sh_", "WENDLE GAME completed"},
                                           RunnerCase{"selection/game6_1.png", "Game06Scene",
                                                      "fizzo", "6_fizzo_", "FIZZO GAME completed"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace gloomberry::testing

// The maze game played through the runner's line protocol, as an outside
// driver plays it: into the maze from the main menu, then all three levels
// by reading `dump -` and dragging rufo's head along the corridors to each
// wolf and out of the exit, back to the picker.
#include <string>
#include <vector>

#include "tests/games/MazeMap.h"
#include "tests/games/RunnerSession.h"

namespace gloomberry::testing {
namespace {

class MazeGameRunner : public RunnerTest {};

std::string dragAlong(engine::Vec2 a, engine::Vec2 b) {
    return "drag " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(b.x) +
           " " + std::to_string(b.y) + " 0.5";
}

TEST_F(MazeGameRunner, ADriverSolvesAVisitFromTheMainMenuToThePicker) {
    Runner runner(dir_, 5);
    ASSERT_TRUE(runner.ok());
    ASSERT_TRUE(enterPicker(runner));
    ASSERT_TRUE(openGame(runner, "selection/game1_1.png", "Game01Scene", "wait 1.1"));

    int levels = 1, drags = 0;
    bool inReward = false;
    std::string dump = runner.ask("dump -");
    for (int look = 0; look < 2000 && dumpScene(dump) == "Game01Scene"; ++look) {
        const MazeMap m = MazeMap::read(dump);
        if (inReward && !m.reward) levels += 1;  // a fresh scene: the next level
        inReward = m.reward;
        const std::vector<Corner> way = inReward ? std::vector<Corner>{} : m.nextWay();
        if (way.empty()) {
            ASSERT_EQ(runner.ask("wait 0.1"), "ok");
        }
        for (size_t i = 1; i < way.size(); ++i) {
            ASSERT_EQ(runner.ask(dragAlong(m.corners.at(way[i - 1]), m.corners.at(way[i]))), "ok");
            drags += 1;
        }
        dump = runner.ask("dump -");
    }
    EXPECT_EQ(dumpScene(dump), "SelectionScene");
    EXPECT_EQ(levels, 3);
    EXPECT_LT(drags, 3 * 40);
    runner.finish();
    EXPECT_EQ(traceCount("\"file\":\"audio/1_tag.mp3\""), 15) << "five tags a level";
    EXPECT_EQ(traceCount("RUFO GAME completed"), 3);
}

}  // namespace
}  // namespace gloomberry::testing

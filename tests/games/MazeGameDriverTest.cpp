// A driver that plays a whole visit of the maze game the way a runner script
// over `dump -` would: it reads nothing but the scene-graph dump (the same
// JSON the runner prints), computes a way along the visible corridors to the
// nearest wolf still to tag and, once the gate has gone, to the exit, and
// drags rufo's head along it one corridor at a time, as the runner's `drag`;
// or, without a single drag, taps the corner at the end of each corridor and
// waits while the head walks there.
#include <set>
#include <string>
#include <vector>

#include "games/Game01Scene.h"
#include "tests/games/GameTestSupport.h"
#include "tests/games/MazeMap.h"

namespace gloomberry::testing {
namespace {

class MazeGameDriver : public GameSceneFixture {};

TEST_F(MazeGameDriver, SolvesAWholeVisitFromTheDumpAndEndsInThePicker) {
    std::set<std::string> layoutsSeen;
    for (const bool taps : {false, true})
        for (std::uint32_t seed : {5u, 11u, 23u}) {
            SCOPED_TRACE(std::to_string(seed) + (taps ? " by taps" : " by drags"));
            launch({1280, 720}, seed);
            clearTrace();
            app().stageCounter = app().levelCounter = 0;
            show(Game01Scene::createScene());
            frame();

            int levels = 1, drags = 0;
            bool inReward = false;
            while (screen() == "Game01Scene" && director().totalTime() < 600) {
                const MazeMap m = MazeMap::read(dump());
                if (inReward && !m.reward) {
                    levels += 1;  // a fresh scene: the next level
                    inReward = false;
                }
                if (!inReward && !m.reward && levels <= 3) {
                    auto* game = layerOf<Game01Scene>();
                    layoutsSeen.insert(std::to_string(game->level()) + "." +
                                       std::to_string(game->variant()));
                }
                inReward = m.reward;
                const std::vector<Corner> way = inReward ? std::vector<Corner>{} : m.nextWay();
                if (way.empty()) {
                    runFor(0.1);
                    continue;
                }
                for (size_t i = 1; i < way.size(); ++i) {
                    const engine::Vec2 from = m.corners.at(way[i - 1]), to = m.corners.at(way[i]);
                    if (taps) {
                        tap(to);
                        runFor(from.distance(to) / Game01Scene::kWalkSpeed + 0.2);
                    } else {
                        drag(from, to, 0.5);
                    }
                    drags += 1;
                }
                frame();
            }
            EXPECT_EQ(screen(), "SelectionScene");
            EXPECT_EQ(levels, 3);
            EXPECT_EQ(count(Fields{{"file", "audio/1_tag.mp3"}}), 15) << "five tags a level";
            EXPECT_EQ(count("RUFO GAME completed"), 3);
            EXPECT_EQ(count("GAME 01 - Rufo's Maze Game"), 3);
            EXPECT_LT(drags, 3 * 40);
        }
    EXPECT_GE(layoutsSeen.size(), 4u) << "the variants are drawn anew every level";
}

}  // namespace
}  // namespace gloomberry::testing

// The two drag games played through the runner's line protocol, from the
// main menu: the play button, the picker's drag-and-drop sign, a whole visit
// by `dump -` and `drag X1 Y1 X2 Y2 S`, back in the picker, then the sticker
// sign and a whole visit of the sticker game, back in the picker again.
#include <string>

#include "tests/games/DragGamesPlayer.h"
#include "tests/games/RunnerSession.h"

namespace gloomberry::testing {
namespace {

class DragGamesRunner : public RunnerTest {
protected:
    // Plays the visit of game from its first level on; the scene it ends in.
    template <class Next>
    std::string playVisit(Runner& runner, const std::string& game, Next next) {
        VisitWatcher visit(game);
        std::string json = runner.ask("dump -");
        visit.observe(json);
        for (int look = 0; look < 3000 && visit.on(); ++look) {
            EXPECT_EQ(runner.ask("wait 0.1"), "ok");
            json = runner.ask("dump -");
            if (!visit.observe(json)) continue;
            const auto m = next(json);
            if (!m) continue;
            const std::string command =
                m->tap ? tapAt(m->from)
                       : "drag " + std::to_string(m->from.x) + " " + std::to_string(m->from.y) +
                             " " + std::to_string(m->to.x) + " " + std::to_string(m->to.y) + " 0.3";
            EXPECT_EQ(runner.ask(command), "ok");
        }
        EXPECT_EQ(visit.levels(), 3) << game;
        return dumpScene(json);
    }

    // From the picker, the game behind this sign (its first level on screen).
};

TEST_F(DragGamesRunner, ADriverPlaysBothDragGamesFromTheMainMenuBackToThePicker) {
    Runner runner(dir_, 5);
    ASSERT_TRUE(runner.ok());
    ASSERT_TRUE(enterPicker(runner));

    ASSERT_TRUE(openGame(runner, "selection/game5_1.png", "Game05Scene"));
    EXPECT_EQ(playVisit(runner, "Game05Scene", nextDragAndDropMove), "SelectionScene");
    ASSERT_EQ(runner.ask("wait 2"), "ok");
    ASSERT_TRUE(openGame(runner, "selection/game7_1.png", "Game07Scene"));
    EXPECT_EQ(playVisit(runner, "Game07Scene", nextStickerMove), "SelectionScene");
    runner.finish();
    EXPECT_EQ(traceCount("DRAG AND DROP completed"), 3);
    EXPECT_EQ(traceCount("STICKER GAME completed"), 3);
    EXPECT_EQ(traceCount("drop_wrong.mp3"), 0);
}

}  // namespace
}  // namespace gloomberry::testing

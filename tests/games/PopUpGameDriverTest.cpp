// A driver that plays whole visits of the lamb and the fizzo games the way a
// runner script over `dump -` would: from the game picker, it reads nothing
// but the scene-graph dump (the same JSON the runner prints), looks for the
// creature that is up (shown, not fading, past the first frames of its
// pop-up, which a ducking one never is) and taps the middle of that place's
// hit area, until the picker is back.
#include <string>

#include "menus/SelectionScene.h"
#include "tests/games/GameTestSupport.h"
#include "tests/games/PopUpWatcher.h"

namespace gloomberry::testing {
namespace {

struct DriverCase {
    const char* sign;
    const char* scene;
    const char* creature;
    const char* framePrefix;
    const char* event;
};

void PrintTo(const DriverCase& c, std::ostream* os) {
    *os << c.scene;
}

class PopUpDriver : public GameSceneFixture, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(PopUpDriver, PlaysAWholeVisitFromThePickerByTappingWhateverIsUp) {
    const DriverCase c = GetParam();
    for (std::uint32_t seed : {7u, 21u}) {
        SCOPED_TRACE(seed);
        launch({1280, 720}, seed);
        show(SelectionScene::createScene());
        runFor(0.5);
        clearTrace();
        tapNode(c.sign);
        runFor(1.1);
        std::string dump = this->dump();
        ASSERT_EQ(sceneOf(dump), c.scene);
        int taps = 0;
        while (sceneOf(dump) == c.scene && director().totalTime() < 300) {
            for (int i = 0; i < 6; ++i) frame();  // look every 0.1 s
            dump = this->dump();
            const int place = placeUp(dump, c.creature, c.framePrefix);
            engine::Vec2 at;
            if (place && boxCentre(dump, "hit_area_" + std::to_string(place), at)) {
                tap(at);
                taps += 1;
            }
        }
        runFor(1.1);
        EXPECT_EQ(screen(), "SelectionScene");
        EXPECT_EQ(count(c.event), 3);
        EXPECT_EQ(taps, 3 + 5 + 7) << "every tap found the creature that was up";
    }
}

INSTANTIATE_TEST_SUITE_P(BothGames, PopUpDriver,
                         ::testing::Values(DriverCase{"game_3", "Game03Scene", "lamb", "3_sh_",
                                                      "WENDLE GAME completed"},
                                           DriverCase{"game_6", "Game06Scene", "fizzo", "6_fizzo_",
                                                      "FIZZO GAME completed"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace gloomberry::testing

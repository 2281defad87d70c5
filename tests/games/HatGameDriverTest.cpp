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

namespace gloomberry::testing {
namespace {

// What one dump shows of the hat game.
struct HatView {
    std::string scene;
    std::array<float, 3> x{};
    std::array<float, 3> y{};
    std::array<engine::Vec2, 3> centre{};
    bool reward = false;

    static HatView read(const std::string& dump) {
        HatView v;
        const size_t s = dump.find("\"scene\":\"") + 9;
        v.scene = dump.substr(s, dump.find('"', s) - s);
        v.reward = dump.find("\"name\":\"smoke_screen\"") != std::string::npos;
        for (int n = 0; n < 3; ++n) {
            const std::string name = "\"name\":\"hat_" + std::to_string(n + 1) + "\"";
            v.x[n] = static_cast<float>(dumpNumber(dump, name, "x"));
            v.y[n] = static_cast<float>(dumpNumber(dump, name, "y"));
            const size_t at = dump.find(name);
            const size_t box = dump.find("\"bbox\":[", at) + 8;
            float bx = 0, by = 0, bw = 0, bh = 0;
            std::sscanf(dump.c_str() + box, "%f,%f,%f,%f", &bx, &by, &bw, &bh);
            v.centre[n] = {bx + bw / 2, by + bh / 2};
        }
        return v;
    }
};

// Follows the treat through the swaps, as a child's eyes would.
class HatWatcher {
public:
    void newLevel(const HatView& v) {
        home_ = v.x;
        itemHat_ = 2;
        moving_ = {};
        swapsSeen_ = 0;
        stillSince_ = -1;
    }

    // True when the hats have stood still long enough after swapping: time to tap.
    bool observe(const HatView& v, double t) {
        std::array<bool, 3> off{};
        int displaced = 0;
        for (int n = 0; n < 3; ++n) {
            off[n] = std::abs(v.x[n] - home_[n]) > 0.5f;
            displaced += off[n];
        }
        if (displaced == 2 && !inSwap()) moving_ = off;
        if (displaced == 0 && inSwap()) {
            // The two hats that slid have changed places (seen from outside).
            const int a = moving_[0] ? 1 : 2;
            const int b = moving_[2] ? 3 : 2;
            if (itemHat_ == a)
                itemHat_ = b;
            else if (itemHat_ == b)
                itemHat_ = a;
            moving_ = {};
            swapsSeen_ += 1;
        }
        if (displaced > 0 || lastY_ != v.y) stillSince_ = t;
        lastY_ = v.y;
        return swapsSeen_ > 0 && !inSwap() && t - stillSince_ >= 0.8;
    }

    void tapped() { swapsSeen_ = 0; }
    int itemHat() const { return itemHat_; }

private:
    bool inSwap() const { return moving_[0] || moving_[1] || moving_[2]; }

    std::array<float, 3> home_{};
    std::array<float, 3> lastY_{};
    std::array<bool, 3> moving_{};
    int itemHat_ = 2;
    int swapsSeen_ = 0;
    double stillSince_ = -1;
};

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

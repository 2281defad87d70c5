// Watching the hat game from the scene-graph dump alone, as a runner driver
// over `dump -` does: where the hats are, and which one hides the treat,
// followed through the swaps as a child's eyes follow them.
#pragma once

#include <array>
#include <cmath>
#include <string>

#include "engine/Geometry.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {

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
            v.centre[n] = dumpBox(dump, dump.find(name)).center();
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

}  // namespace gloomberry::testing

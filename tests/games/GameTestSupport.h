// What the game-scene tests share: the running layer by its class, the name of
// the screen that is on (a placeholder counts as the screen it stands for),
// and reading fields out of the scene-graph dump as a runner driver would.
#pragma once

#include <cstdlib>
#include <string>

#include "menus/PlaceholderScene.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {

class GameSceneFixture : public SceneFixture {
protected:
    template <class Layer>
    Layer* layerOf() {
        engine::Scene* s = director().getRunningScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<Layer*>(s->getChildren().front().get());
    }

    // The running screen's class; for a screen not built yet, the class its
    // placeholder stands for.
    std::string screen() {
        if (auto* p = layerOf<PlaceholderScene>()) return p->comingScene();
        return runningClass();
    }

    // Runs frames until pred holds or seconds have passed; true if it held.
    template <class Pred>
    bool runUntil(Pred pred, double seconds) {
        const double until = director().totalTime() + seconds;
        while (!pred()) {
            if (director().totalTime() >= until) return false;
            frame();
        }
        return true;
    }
};

// The number that follows "key": after the first occurrence of "from" in a
// dump (or a trace line); NaN-free: 0 when absent.
inline double dumpNumber(const std::string& json, const std::string& from, const std::string& key) {
    const size_t at = json.find(from);
    if (at == std::string::npos) return 0;
    const size_t k = json.find("\"" + key + "\":", at);
    if (k == std::string::npos) return 0;
    return std::strtod(json.c_str() + k + key.size() + 3, nullptr);
}

inline bool dumpFlag(const std::string& json, const std::string& from, const std::string& key) {
    const size_t at = json.find(from);
    if (at == std::string::npos) return false;
    const size_t k = json.find("\"" + key + "\":", at);
    return k != std::string::npos && json.compare(k + key.size() + 3, 4, "true") == 0;
}

}  // namespace gloomberry::testing

// What the game-scene tests share: the running layer by its class, the name of
// the screen that is on,
// and reading fields out of the scene-graph dump as a runner driver would.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Geometry.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {

class GameSceneFixture : public SceneFixture {
protected:
    // A level of a game as the picker starts a visit (counters zeroed, picks
    // drawn), after levelsDone levels of it: launched afresh, the scene on,
    // one frame run. With forgetLaunch the trace starts at the scene's set-up.
    void startGameLevel(engine::Ptr<engine::Scene> (*createScene)(), int levelsDone,
                        std::array<int, 3> picks, std::uint32_t seed,
                        engine::Size frameSize = {1280, 720}, bool forgetLaunch = false) {
        launch(frameSize, seed);
        app().stagePicks = picks;
        app().stageCounter = levelsDone;
        app().levelCounter = levelsDone;
        if (forgetLaunch) clearTrace();
        show(createScene());
        frame();
    }

    template <class Layer>
    Layer* layerOf() {
        engine::Scene* s = director().getRunningScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<Layer*>(s->getChildren().front().get());
    }

    // The running screen's class.
    std::string screen() { return runningClass(); }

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

// The box ("bbox", world coordinates) of the first node record from `at` on; empty when there is
// none.
inline engine::Rect dumpBox(const std::string& json, size_t at) {
    const size_t box = at == std::string::npos ? at : json.find("\"bbox\":[", at);
    if (box == std::string::npos) return {};
    float x = 0, y = 0, w = 0, h = 0;
    std::sscanf(json.c_str() + box + 8, "%f,%f,%f,%f", &x, &y, &w, &h);
    return {x, y, w, h};
}

// One node of a dump, found by its name, as a runner driver reads it.
struct DumpNode {
    bool found = false;
    std::string texture;
    bool visible = false;
    int opacity = 0;
    engine::Rect box;  // world (design) coordinates

    engine::Vec2 centre() const { return box.center(); }

    // The first node called name (the name matched whole).
    static DumpNode read(const std::string& json, const std::string& name) {
        DumpNode n;
        const std::string tag = "\"name\":\"" + name + "\"";
        const size_t at = json.find(tag);
        if (at == std::string::npos) return n;
        n.found = true;
        const size_t t = json.find("\"texture\":", at);
        if (t != std::string::npos && json.compare(t + 10, 1, "\"") == 0) {
            const size_t from = t + 11;
            n.texture = json.substr(from, json.find('"', from) - from);
        }
        n.visible = dumpFlag(json, tag, "visible");
        if (const size_t o = json.find("\"opacity\":", at); o != std::string::npos)
            n.opacity = std::atoi(json.c_str() + o + 10);
        n.box = dumpBox(json, at);
        return n;
    }
};

// The running scene's class in a dump.
inline std::string dumpScene(const std::string& json) {
    const size_t s = json.find("\"scene\":\"");
    if (s == std::string::npos) return "";
    return json.substr(s + 9, json.find('"', s + 9) - s - 9);
}

}  // namespace gloomberry::testing

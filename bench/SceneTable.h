// Every screen of the screen map, as the benchmarks visit it: its factory and
// the short script of its steps (Screens::Steps) that plays it for a few
// seconds once it is on screen; a script's taps on names the screen lacks are
// skipped.
//
// The visit (a "tour") fades to each entry in turn, as the app fades between
// screens, so every scene change is measured too. A screen joins the table
// when it joins the screen map and its steps.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"

namespace bench {

class BenchGame;

struct SceneEntry {
    std::string name;  // the screen class the factory opens
    std::function<engine::Ptr<engine::Scene>()> factory;
    std::string script;  // runner commands, played after the fade in
};

const std::vector<SceneEntry>& sceneTable();
// The table's entry of that screen class; nullptr when it has none.
const SceneEntry* findScene(std::string_view name);

// Plays runner commands on a BenchGame: wait, tap, down, move, up, drag and
// key; the others are ignored. frame() advances one 1/60 s frame (the caller
// decides what it measures). Waits are scaled by waitScale (short smoke runs).
class ScriptPlayer {
public:
    ScriptPlayer(BenchGame& game, std::function<void()> frame, double waitScale = 1)
        : game_(game), frame_(std::move(frame)), waitScale_(waitScale) {}
    void play(const std::string& script);
    void frames(int count);
    // Commands skipped because their node was not on screen.
    int skipped() const { return skipped_; }

private:
    BenchGame& game_;
    std::function<void()> frame_;
    double waitScale_;
    int skipped_ = 0;
};

}  // namespace bench

// What the tests of the two parents' pages share: the way to tell that the
// main menu is on, the last scene
// change, and bringing a catalogue entry into view with the finger.
#pragma once

#include <string>

#include "engine/TableView.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {

class ParentsFixture : public SceneFixture {
protected:
    bool atMainMenu() { return runningClass() == "MainMenuScene"; }

    std::string lastSceneChange() const {
        const auto scenes = traceOf("scene");
        return scenes.empty() ? "" : scenes.back();
    }

    engine::TableView* table() { return dynamic_cast<engine::TableView*>(anyNode("table")); }

    // True when entry n's cell lies wholly inside the list's view.
    bool inView(int n) {
        engine::Node* cell = node("cell_" + std::to_string(n));
        if (!cell) return false;
        const engine::Rect c = cell->getWorldBoundingBox(), v = table()->getWorldBoundingBox();
        return c.minY() >= v.minY() - 0.01f && c.maxY() <= v.maxY() + 0.01f;
    }

    // Drags the list a cell at a time (resting before each release, so it
    // does not glide) until entry n is wholly in view.
    void bringIntoView(int n) {
        for (int tries = 0; tries < 20 && !inView(n); ++tries) {
            const engine::Rect v = table()->getWorldBoundingBox();
            const engine::Node* first =
                node("cell_" + std::to_string(table()->liveRows().front() + 1));
            const bool below = !first || n > table()->liveRows().front() + 1;
            const float step = 0.8f * first->getContentSize().height;
            const engine::Vec2 from{v.minX() + 40, v.midY() - (below ? step / 2 : -step / 2)};
            const engine::Vec2 to = from + engine::Vec2{0, below ? step : -step};
            down(from);
            for (int i = 1; i <= 20; ++i) {
                frame();
                move(from + (to - from) * (static_cast<float>(i) / 20));
            }
            runFor(0.2);
            up(to);
            runFor(1.0);
        }
        ASSERT_TRUE(inView(n)) << "entry " << n << " never came into view";
    }
};

}  // namespace gloomberry::testing

/*
 * Builds the list of screens once from the screen map and plays a screen's script as touches and
 * keys on the running game. The player parses the script, turns each point or node name into a
 * screen position, and sends the input to the director. Time passes only through the frame
 * callback, so whatever the caller measures there covers the waits, the taps and the drags alike.
 */
#include "bench/SceneTable.h"

#include <cmath>
#include <functional>

#include "bench/BenchGame.h"
#include "engine/View.h"
#include "games/DoorScene.h"
#include "games/Game01Scene.h"
#include "games/Game02Scene.h"
#include "games/Game03Scene.h"
#include "games/Game04Scene.h"
#include "games/Game05Scene.h"
#include "games/Game06Scene.h"
#include "games/Game07Scene.h"
#include "host/Script.h"
#include "kit/Screens.h"
#include "menus/Game02SelectionScene.h"
#include "menus/MainMenuScene.h"
#include "menus/SelectionScene.h"
#include "menus/SplashScene.h"
#include "parents/FocusAreasScene.h"
#include "parents/MoreAppsScene.h"

namespace bench {

// Built on the first call and constant afterwards, so the references and the pointers from
// findScene() stay valid until the process exits.
const std::vector<SceneEntry>& sceneTable() {
    using namespace gloomberry;
    // The screen map in its order, each screen played by its steps' script.
    static const std::vector<SceneEntry> table = [] {
        std::vector<SceneEntry> out;
        // A screen without a script has a null play, which must become "" because a std::string
        // cannot be built from null.
        for (const Screens::Screen& screen : Screens::all())
            out.push_back(
                {screen.className, screen.create, screen.steps.play ? screen.steps.play : ""});
        return out;
    }();
    return table;
}

const SceneEntry* findScene(std::string_view name) {
    for (const SceneEntry& e : sceneTable())
        if (e.name == name) return &e;
    return nullptr;
}

namespace {

// Depth first, a parent before its children. A hidden node ends the search of its whole subtree,
// so a visible child under it is not found.
engine::Node* findVisible(engine::Node* n, const std::string& name) {
    if (!n || !n->isVisible()) return nullptr;
    if (n->getName() == name) return n;
    for (const auto& c : n->getChildren())
        if (engine::Node* f = findVisible(c.get(), name)) return f;
    return nullptr;
}

}  // namespace

// The end is checked before each frame, so a scene that quits the game stops the count early.
void ScriptPlayer::frames(int count) {
    for (int i = 0; i < count && !game_.director().isEnded(); ++i) frame_();
}

void ScriptPlayer::play(const std::string& script) {
    const host::ParsedScript parsed = host::parseScript(script);
    engine::Director& d = game_.director();
    // Gives the screen position of a script point: a named node's centre as it is now, else the
    // point's own design coordinates. False means that the node is absent or hidden.
    auto pixel = [&](const host::ScriptPoint& p, engine::Vec2& out) {
        engine::Vec2 design{p.x, p.y};
        if (!p.node.empty()) {
            engine::Node* n = findVisible(d.getRunningScene(), p.node);
            if (!n) return false;
            design = n->getWorldBoundingBox().center();
        }
        out = d.view().designToScreen().apply(design);
        return true;
    };
    for (const host::ScriptCommand& c : parsed.commands) {
        if (d.isEnded()) return;
        engine::Vec2 a, b;
        const bool needsPoint =
            c.kind == host::CommandKind::Tap || c.kind == host::CommandKind::Down ||
            c.kind == host::CommandKind::Move || c.kind == host::CommandKind::Up ||
            c.kind == host::CommandKind::Drag;
        // Both ends of a drag are resolved before its touch begins, so a skipped drag leaves no
        // finger down. The second end is looked up for drags only.
        if (needsPoint &&
            (!pixel(c.from, a) || (c.kind == host::CommandKind::Drag && !pixel(c.to, b)))) {
            ++skipped_;
            continue;
        }
        switch (c.kind) {
            case host::CommandKind::Wait:
                // Rounded up to whole frames: 0.5 s is 30 frames at scale 1 and 3 at scale 0.1.
                // The 1e-9 keeps a rounding error just above a whole number from adding a frame.
                frames(static_cast<int>(std::ceil(c.seconds * waitScale_ * 60.0 - 1e-9)));
                break;
            case host::CommandKind::Tap:
                d.touchBegan(a);
                // One frame passes with the finger down, so the scene runs between press and
                // release.
                frames(1);
                d.touchEnded(a);
                break;
            case host::CommandKind::Down:
                d.touchBegan(a, c.finger);
                break;
            case host::CommandKind::Move:
                d.touchMoved(a, c.finger);
                break;
            case host::CommandKind::Up:
                d.touchEnded(a, c.finger);
                break;
            case host::CommandKind::Drag: {
                d.touchBegan(a);
                // Drags ignore waitScale_, so a short run keeps their speed. 0.25 s gives 15 moves
                // of a fifteenth of the way each; a drag of 0 s still gets one move, straight to
                // the end.
                const int n = std::max(1, static_cast<int>(std::ceil(c.seconds * 60.0 - 1e-9)));
                for (int i = 1; i <= n; ++i) {
                    frames(1);
                    d.touchMoved(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)));
                }
                d.touchEnded(b);
                break;
            }
            case host::CommandKind::Key:
                d.keyDown(c.keyCode);
                d.keyUp(c.keyCode);
                break;
            default:
                break;  // shots, dumps and checks belong to tests, not to timings
        }
    }
}

}  // namespace bench

#include "bench/SceneTable.h"

#include <cmath>
#include <functional>

#include "bench/BenchGame.h"
#include "desktop/Script.h"
#include "engine/View.h"
#include "games/DoorScene.h"
#include "games/Game01Scene.h"
#include "games/Game02Scene.h"
#include "games/Game03Scene.h"
#include "games/Game04Scene.h"
#include "games/Game05Scene.h"
#include "games/Game06Scene.h"
#include "games/Game07Scene.h"
#include "menus/Game02SelectionScene.h"
#include "menus/MainMenuScene.h"
#include "menus/SelectionScene.h"
#include "menus/SplashScene.h"
#include "parents/FocusAreasScene.h"
#include "parents/MoreAppsScene.h"

namespace bench {

const std::vector<SceneEntry>& sceneTable() {
    using namespace gloomberry;
    // In the order a child meets them; about four seconds each, so a tour is a minute.
    static const std::vector<SceneEntry> table = {
        {"SplashScene", &SplashScene::createScene, "wait 0.9"},
        {"MainMenuScene", &MainMenuScene::createScene, "wait 4"},
        {"SelectionScene", &SelectionScene::createScene, "wait 4"},
        {"Game01Scene", &Game01Scene::createScene, "wait 4"},
        {"Game02SelectionScene", &Game02SelectionScene::createScene, "wait 3"},
        {"Game02Scene", &Game02Scene::createScene, "wait 4"},
        {"Game03Scene", &Game03Scene::createScene, "wait 4"},
        {"Game04Scene", &Game04Scene::createScene, "wait 4"},
        {"Game05Scene", &Game05Scene::createScene, "wait 4"},
        {"Game06Scene", &Game06Scene::createScene, "wait 4"},
        {"Game07Scene", &Game07Scene::createScene, "wait 4"},
        {"DoorScene", &DoorScene::createScene, "wait 3"},
        {"FocusAreasScene", &FocusAreasScene::createScene, "wait 3"},
        {"MoreAppsScene", &MoreAppsScene::createScene, "wait 3"},
    };
    return table;
}

namespace {

engine::Node* findVisible(engine::Node* n, const std::string& name) {
    if (!n || !n->isVisible()) return nullptr;
    if (n->getName() == name) return n;
    for (const auto& c : n->getChildren())
        if (engine::Node* f = findVisible(c.get(), name)) return f;
    return nullptr;
}

}  // namespace

void ScriptPlayer::frames(int count) {
    for (int i = 0; i < count && !game_.director().isEnded(); ++i) frame_();
}

void ScriptPlayer::play(const std::string& script) {
    const desktop::ParsedScript parsed = desktop::parseScript(script);
    engine::Director& d = game_.director();
    auto pixel = [&](const desktop::ScriptPoint& p, engine::Vec2& out) {
        engine::Vec2 design{p.x, p.y};
        if (!p.node.empty()) {
            engine::Node* n = findVisible(d.getRunningScene(), p.node);
            if (!n) return false;
            design = n->getWorldBoundingBox().center();
        }
        out = d.view().designToScreen().apply(design);
        return true;
    };
    for (const desktop::ScriptCommand& c : parsed.commands) {
        if (d.isEnded()) return;
        engine::Vec2 a, b;
        const bool needsPoint =
            c.kind == desktop::CommandKind::Tap || c.kind == desktop::CommandKind::Down ||
            c.kind == desktop::CommandKind::Move || c.kind == desktop::CommandKind::Up ||
            c.kind == desktop::CommandKind::Drag;
        if (needsPoint &&
            (!pixel(c.from, a) || (c.kind == desktop::CommandKind::Drag && !pixel(c.to, b)))) {
            ++skipped_;
            continue;
        }
        switch (c.kind) {
            case desktop::CommandKind::Wait:
                frames(static_cast<int>(std::ceil(c.seconds * waitScale_ * 60.0 - 1e-9)));
                break;
            case desktop::CommandKind::Tap:
                d.touchBegan(a);
                frames(1);
                d.touchEnded(a);
                break;
            case desktop::CommandKind::Down:
                d.touchBegan(a, c.finger);
                break;
            case desktop::CommandKind::Move:
                d.touchMoved(a, c.finger);
                break;
            case desktop::CommandKind::Up:
                d.touchEnded(a, c.finger);
                break;
            case desktop::CommandKind::Drag: {
                d.touchBegan(a);
                const int n = std::max(1, static_cast<int>(std::ceil(c.seconds * 60.0 - 1e-9)));
                for (int i = 1; i <= n; ++i) {
                    frames(1);
                    d.touchMoved(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)));
                }
                d.touchEnded(b);
                break;
            }
            case desktop::CommandKind::Key:
                d.keyDown(c.keyCode);
                d.keyUp(c.keyCode);
                break;
            default:
                break;  // shots, dumps and checks belong to tests, not to timings
        }
    }
}

}  // namespace bench

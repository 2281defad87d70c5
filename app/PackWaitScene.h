// Stands in for a screen whose asset pack has not arrived yet (the browser
// downloads the packs after the start one): the screen map fades to this
// plain black scene, the host shows the pack's progress, and once every file
// of its packs can be read the screen is built and faded in. Touches and keys
// do nothing here; the back key goes on waiting, as a fade does.
//
// Node names: none (the scene is empty).
//
//     auto wait = PackWaitScene::createScene({"shared", "game01"}, &Game01Scene::createScene);
//     SceneKit::fadeTo(wait, 1.0f);
//     // once both packs are in: replaceScene(Game01Scene::createScene(), 0.6 s)
#pragma once

#include <string>
#include <vector>

#include "engine/Scene.h"

namespace gloomberry {

class PackWaitScene : public engine::Layer {
public:
    using Factory = engine::Ptr<engine::Scene> (*)();

    // packs: every pack the screen needs; screen: builds it.
    static engine::Ptr<engine::Scene> createScene(std::vector<std::string> packs, Factory screen);

    bool init(std::vector<std::string> packs, Factory screen);
    // Builds the screen once its packs are in and no fade is under way.
    void fn_check(float dt);

private:
    bool packsReady() const;

    std::vector<std::string> packs_;
    Factory screen_ = nullptr;
};

}  // namespace gloomberry

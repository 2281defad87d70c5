// The drag-and-drop shape game.
// Not built yet: its factory opens a placeholder that names it.
//
//     director->replaceScene(Game05Scene::createScene(), 1.0f);
#pragma once

#include "engine/Scene.h"

namespace gloomberry {

class Game05Scene {
public:
    static engine::Ptr<engine::Scene> createScene();
};

}  // namespace gloomberry

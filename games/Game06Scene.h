// The fizzo hide-and-seek game.
// Not built yet: its factory opens a placeholder that names it.
//
//     director->replaceScene(Game06Scene::createScene(), 1.0f);
#pragma once

#include "engine/Scene.h"

namespace gloomberry {

class Game06Scene {
public:
    static engine::Ptr<engine::Scene> createScene();
};

}  // namespace gloomberry

// The sticker game.
// Not built yet: its factory opens a placeholder that names it.
//
//     director->replaceScene(Game07Scene::createScene(), 1.0f);
#pragma once

#include "engine/Scene.h"

namespace gloomberry {

class Game07Scene {
public:
    static engine::Ptr<engine::Scene> createScene();
};

}  // namespace gloomberry

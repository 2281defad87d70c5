// The decoration game's theme picker: four themes.
// Not built yet: its factory opens a placeholder that names it.
//
//     director->replaceScene(Game02SelectionScene::createScene(), 1.0f);
#pragma once

#include "engine/Scene.h"

namespace gloomberry {

class Game02SelectionScene {
public:
    static engine::Ptr<engine::Scene> createScene();
};

}  // namespace gloomberry

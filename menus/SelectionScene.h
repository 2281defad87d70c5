// The game picker: seven game buttons, the door to the free-play room, the taxi.
// Not built yet: its factory opens a placeholder that names it.
//
//     director->replaceScene(SelectionScene::createScene(), 1.0f);
#pragma once

#include "engine/Scene.h"

namespace gloomberry {

class SelectionScene {
public:
    static engine::Ptr<engine::Scene> createScene();
};

}  // namespace gloomberry

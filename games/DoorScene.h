// The free-play room behind the picker's door.
// Not built yet: its factory opens a placeholder that names it.
//
//     director->replaceScene(DoorScene::createScene(), 1.0f);
#pragma once

#include "engine/Scene.h"

namespace gloomberry {

class DoorScene {
public:
    static engine::Ptr<engine::Scene> createScene();
};

}  // namespace gloomberry

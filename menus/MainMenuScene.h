// The title screen: animated scenery, the play button, the parents' controls and the parent lock.
// Not built yet: its factory opens a placeholder that names it.
//
//     director->replaceScene(MainMenuScene::createScene(), 1.0f);
#pragma once

#include "engine/Scene.h"

namespace gloomberry {

class MainMenuScene {
public:
    static engine::Ptr<engine::Scene> createScene();
};

}  // namespace gloomberry

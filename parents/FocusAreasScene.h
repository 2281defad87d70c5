// The parents' page on the app's learning goals.
// Not built yet: its factory opens a placeholder that names it.
//
//     director->replaceScene(FocusAreasScene::createScene(), 1.0f);
#pragma once

#include "engine/Scene.h"

namespace gloomberry {

class FocusAreasScene {
public:
    static engine::Ptr<engine::Scene> createScene();
};

}  // namespace gloomberry

// The parents' catalogue of other apps.
// Not built yet: its factory opens a placeholder that names it.
//
//     director->replaceScene(MoreAppsScene::createScene(), 1.0f);
#pragma once

#include "engine/Scene.h"

namespace gloomberry {

class MoreAppsScene {
public:
    static engine::Ptr<engine::Scene> createScene();
};

}  // namespace gloomberry

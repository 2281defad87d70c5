// The first screen: the splash picture, centred, for one second; then a
// half-second fade to the main menu (or to the game a run was started with,
// Screens::afterSplash). Touches and keys do nothing here.
//
// Node names: "bg_splash" (the picture).
//
//     director->runWithScene(SplashScene::createScene());
//     // after 1 s: replaceScene(main menu, 0.5 s fade)
#pragma once

#include "engine/Scene.h"

namespace gloomberry {

class SplashScene : public engine::Layer {
public:
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();
    void fn_start(float dt);

private:
    float W = 0;
    float H = 0;
};

}  // namespace gloomberry

/*
 * Shows one centred picture and arms a one-shot timer; when it fires, fn_start replaces the scene
 * with whatever Screens::afterSplash() supplies.
 */
#include "menus/SplashScene.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "kit/Screens.h"

namespace gloomberry {
namespace {

constexpr const char* kSplashPicture = "mainMenu/bg_splash.png";
constexpr float kSplashSeconds = 1.0f;
constexpr float kFadeSeconds = 0.5f;

}  // namespace

engine::Ptr<engine::Scene> SplashScene::createScene() {
    return engine::Scene::createFor<SplashScene>();
}

bool SplashScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    W = visible.width;
    H = visible.height;

    auto splash = engine::Sprite::create(kSplashPicture);
    splash->setName("bg_splash");
    splash->setPosition(W / 2, H / 2);
    addChild(splash);

    // The timer is the way off this screen: init adds no listener or button that could leave it
    // sooner.
    scheduleOnce([this](float dt) { fn_start(dt); }, kSplashSeconds, "fn_start");
    return true;
}

void SplashScene::fn_start(float dt) {
    engine::Director::getInstance()->replaceScene(Screens::afterSplash(), kFadeSeconds);
}

}  // namespace gloomberry

#include "menus/MainMenuScene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> MainMenuScene::createScene() { return PlaceholderScene::createScene("MainMenuScene"); }

}  // namespace gloomberry

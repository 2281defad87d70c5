#include "games/Game03Scene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> Game03Scene::createScene() { return PlaceholderScene::createScene("Game03Scene"); }

}  // namespace gloomberry

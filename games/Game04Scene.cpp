#include "games/Game04Scene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> Game04Scene::createScene() { return PlaceholderScene::createScene("Game04Scene"); }

}  // namespace gloomberry

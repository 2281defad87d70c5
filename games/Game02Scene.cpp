#include "games/Game02Scene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> Game02Scene::createScene() { return PlaceholderScene::createScene("Game02Scene"); }

}  // namespace gloomberry

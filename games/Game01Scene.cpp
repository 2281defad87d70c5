#include "games/Game01Scene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> Game01Scene::createScene() { return PlaceholderScene::createScene("Game01Scene"); }

}  // namespace gloomberry

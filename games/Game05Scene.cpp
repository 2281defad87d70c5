#include "games/Game05Scene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> Game05Scene::createScene() { return PlaceholderScene::createScene("Game05Scene"); }

}  // namespace gloomberry

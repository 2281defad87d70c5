#include "games/Game07Scene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> Game07Scene::createScene() { return PlaceholderScene::createScene("Game07Scene"); }

}  // namespace gloomberry

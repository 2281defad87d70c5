#include "games/Game06Scene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> Game06Scene::createScene() { return PlaceholderScene::createScene("Game06Scene"); }

}  // namespace gloomberry

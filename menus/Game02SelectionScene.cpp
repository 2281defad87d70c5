#include "menus/Game02SelectionScene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> Game02SelectionScene::createScene() { return PlaceholderScene::createScene("Game02SelectionScene"); }

}  // namespace gloomberry

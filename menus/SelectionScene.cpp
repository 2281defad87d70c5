#include "menus/SelectionScene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> SelectionScene::createScene() { return PlaceholderScene::createScene("SelectionScene"); }

}  // namespace gloomberry

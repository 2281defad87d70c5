#include "parents/FocusAreasScene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> FocusAreasScene::createScene() { return PlaceholderScene::createScene("FocusAreasScene"); }

}  // namespace gloomberry

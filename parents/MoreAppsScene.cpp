#include "parents/MoreAppsScene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> MoreAppsScene::createScene() { return PlaceholderScene::createScene("MoreAppsScene"); }

}  // namespace gloomberry

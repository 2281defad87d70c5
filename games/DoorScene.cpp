#include "games/DoorScene.h"

#include "menus/PlaceholderScene.h"

namespace gloomberry {

engine::Ptr<engine::Scene> DoorScene::createScene() {
    return PlaceholderScene::createScene("DoorScene");
}

}  // namespace gloomberry

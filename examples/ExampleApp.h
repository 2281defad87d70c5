// The frame every example runs in: an application that lays scenes out on the
// game's 1080 × 640 design (exact fit), looks assets up under "2x" and runs
// one scene. Each example is a scene plus one line of main().
//
//     int main(int argc, char** argv) { return examples::run(argc, argv, &MyScene::createScene); }
#pragma once

#include <functional>

#include "engine/Scene.h"

namespace examples {

using SceneFactory = std::function<engine::Ptr<engine::Scene>()>;

int run(int argc, char** argv, SceneFactory firstScene);

}  // namespace examples

// The game's screens, by the class name the dump shows, with their factories:
// the one table the soak needs when a screen is added.
#pragma once

#include <string>
#include <vector>

#include "engine/Scene.h"

namespace soak {

struct Screen {
    const char* name;
    engine::Ptr<engine::Scene> (*create)();
};

const std::vector<Screen>& screens();

}  // namespace soak

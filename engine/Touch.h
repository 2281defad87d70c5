// One finger on the screen, in design coordinates.
#pragma once

#include "engine/Geometry.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
};

}  // namespace engine

// Watching a pop-up game (lamb or fizzo) from the scene-graph dump alone, as
// a runner driver over `dump -` does: which creature is up, and where its
// hit area is.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/Geometry.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {

// The centre of a node's box in a dump.
inline bool boxCentre(const std::string& dump, const std::string& name, engine::Vec2& centre) {
    const DumpNode node = DumpNode::read(dump, name);
    if (!node.found) return false;
    centre = node.centre();
    return true;
}

// The place whose creature is up, from a dump; 0 when none is.
inline int placeUp(const std::string& dump, const std::string& creature,
                   const std::string& pattern) {
    for (int p = 1; p <= 8; ++p) {
        const std::string name = "\"name\":\"" + creature + "_" + std::to_string(p) + "\"";
        const size_t at = dump.find(name);
        if (at == std::string::npos) break;
        if (!dumpFlag(dump, name, "visible") || dumpNumber(dump, name, "opacity") < 255) continue;
        const size_t f = dump.find("\"frame\":\"" + pattern, at);
        if (f == std::string::npos) continue;
        const int frame = std::atoi(dump.c_str() + f + 9 + pattern.size());
        if (frame > 6) return p;  // the duck shows frames 6 down to 1 only
    }
    return 0;
}

inline std::string sceneOf(const std::string& dump) {
    const size_t s = dump.find("\"scene\":\"") + 9;
    return dump.substr(s, dump.find('"', s) - s);
}

}  // namespace gloomberry::testing

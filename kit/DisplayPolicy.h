// Chooses the design resolution and its policy from the device frame size.
// The rules are tried in order and the first that matches wins, so a
// 2048 x 1536 tablet takes the "height at least 1440" rule before the
// "2048 wide" one. A frame of no size (a window minimised at start) takes the
// last rule.
//
//     DisplayPolicy::Choice c = DisplayPolicy::choose({1024, 600});
//     view.setDesignResolution(c.design, c.policy);  // 1024 x 600, no border
#pragma once

#include "engine/Geometry.h"
#include "engine/View.h"

namespace gloomberry {

class DisplayPolicy {
public:
    struct Choice {
        int rule = 0;  // 1-based number of the rule that matched
        engine::Size design;
        engine::ResolutionPolicy policy = engine::ResolutionPolicy::ExactFit;
        // Pixels of an asset picture per design unit: the pictures are drawn
        // for a 1080 x 640 design, so the half-size design counts them double.
        float contentScale = 1;
    };

    static Choice choose(engine::Size frame);
};

}  // namespace gloomberry

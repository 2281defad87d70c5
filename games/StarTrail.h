// The star trail of the drag games (maze, drag-and-drop): a flower-style
// swirl of stars that is made where the finger comes down, follows the
// finger while it drags and goes when the finger is lifted. The emitter node
// belongs to the layer; the trail only points at the current one.
//
// Node name: "star_trail" (while a finger is down).
//
//     trail_.start(*this, touch.getLocation(), 100, 4);  // touch-down: hidden at first
//     trail_.follow(p);                                   // touch-move: moved there, shown
//     trail_.stop();                                      // touch-up: removed with clean-up
#pragma once

#include "engine/Geometry.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"

namespace gloomberry {

class StarTrail {
public:
    static constexpr const char* kTexture = "common/star.png";
    static constexpr float kTangentialAccel = 10;
    static constexpr float kLife = 3;

    // A new trail of `particles` stars ("common/star.png", tangential
    // acceleration 10, life 3 s) at `at`, hidden, added to the layer with
    // z-order z. A trail still out from an earlier touch is removed first, so
    // a lost touch-up never leaves one behind.
    void start(engine::Layer& layer, engine::Vec2 at, int particles, int z);
    // Moves the trail to `at` and shows it (nothing without a trail).
    void follow(engine::Vec2 at);
    // Removes the trail with clean-up (nothing without a trail).
    void stop();

    engine::ParticleEmitter* node() const { return emitter_; }

private:
    engine::ParticleEmitter* emitter_ = nullptr;
};

}  // namespace gloomberry

// The shape of a quad as both renderers read it (platform/sdl, platform/gles2):
// its two edges from the first corner, whether it is a rectangle, and the
// float noise of the engine's transforms that is taken as exact.
//
//     const QuadShape shape(quad.corners);
//     if (!shape.degenerate() && shape.rectangle(quad.corners)) ...
#pragma once

#include <array>
#include <cmath>

#include "engine/Geometry.h"

namespace platform {

// Corners closer than this (in pixels, or as a cosine) count as exact.
constexpr float kPixelTolerance = 1e-3f;
constexpr float kCosineTolerance = 1e-4f;

inline float cross(engine::Vec2 a, engine::Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float dot(engine::Vec2 a, engine::Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// v on the whole number within kPixelTolerance of it, else v.
inline float snapped(float v) {
    const float whole = std::round(v);
    return std::fabs(v - whole) <= kPixelTolerance ? whole : v;
}

struct QuadShape {
    engine::Vec2 e1;  // c[1] - c[0]: where the source's x axis goes
    engine::Vec2 e2;  // c[3] - c[0]: where the source's y axis goes
    float len1 = 0;
    float len2 = 0;

    explicit QuadShape(const std::array<engine::Vec2, 4>& c)
        : e1(c[1] - c[0]), e2(c[3] - c[0]), len1(e1.length()), len2(e2.length()) {}

    // An edge shorter than a pixel's noise.
    bool degenerate() const { return len1 < kPixelTolerance || len2 < kPixelTolerance; }
    // The fourth corner where the edges put it, and the edges at a right angle.
    bool rectangle(const std::array<engine::Vec2, 4>& c) const {
        const engine::Vec2 far = c[0] + e1 + e2;
        return far.distance(c[2]) <= kPixelTolerance * (1 + len1 + len2) &&
               std::fabs(dot(e1, e2)) <= kCosineTolerance * len1 * len2;
    }
    // The source shown mirrored: its y axis on the other side of its x axis.
    bool mirrored() const { return cross(e1, e2) < 0; }
};

}  // namespace platform

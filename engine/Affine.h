// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
//
//     Affine t = Affine::translation(10, 0) * Affine::scaling(2, 2);
//     Vec2 p = t.apply({1, 1});  // (12, 2)
#pragma once

#include <cmath>

#include "engine/Geometry.h"

namespace engine {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive degrees turn clockwise on screen (the y axis points up).
    static Affine rotationClockwise(float degrees) {
        const float r = -degrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    // (this * o) applies o first, then this.
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    Affine inverse() const {
        const float det = a * d - b * c;
        if (det == 0) return identity();
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }

    // The axis-aligned box around the transformed rectangle.
    Rect applyToRect(const Rect& r) const {
        const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.maxX(), r.maxY()}), apply({r.minX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine

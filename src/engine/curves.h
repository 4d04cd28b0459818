#pragma once
// Eased motion and cubic flight curves.
#include "engine/math.h"

namespace ks {

// The eased fraction of the way covered at progress t in [0, 1].
inline float Ease(float t) {
    t = Clamp01(t);
    return t * t * (3.f - 2.f * t);
}

// A cubic Bezier curve through p0 and p3 with control points p1 and p2.
inline Vec3 Cubic(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float u = 1.f - t;
    const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return p0 * w0 + p1 * w1 + p2 * w2 + p3 * w3;
}

// A quadratic Bezier curve through p0 and p2 with control point p1.
inline Vec3 Quadratic(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    const float u = 1.f - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

}  // namespace ks

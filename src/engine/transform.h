#pragma once
#include "engine/math.h"

namespace ks {

// A node's place relative to its parent: position with depth (smaller z is nearer the
// viewer), rotation about the screen axis in degrees (counter-clockwise, y up), and scale.
struct Transform {
    Vec3 localPosition{0, 0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};

    Affine2 LocalMatrix() const {
        return Affine2::Translate(localPosition.x, localPosition.y) * Affine2::RotateDeg(rotation) *
               Affine2::Scale(scale.x, scale.y);
    }
    void SetScale(float s) { scale = {s, s}; }
};

}  // namespace ks

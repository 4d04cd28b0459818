/*
 * Does the arithmetic behind placing things: adding and scaling vectors, and building, chaining
 * and undoing maps. Maps are chained with operator*, where the right-hand one acts first, so a
 * child's map goes to the right of its parent's. Apply moves a point, translation included, while
 * ApplyVector leaves the translation out, as suits directions and sizes.
 */
#pragma once
// Small value types shared by the whole engine: points, colours and 2D affine maps.
#include <cmath>

namespace ks {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison without tolerance: values that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // 0xRRGGBB
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        // Each channel is shifted to the low byte and scaled from 0..255 to 0..1: 0xff8000 gives r
        // 1, g about 0.502 and b 0. Bits above the low 24 are ignored.
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.f,
                static_cast<float>(rgb & 0xff) / 255.f, alpha};
    }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2 RotateDeg(float deg) {
        const float r = deg * 3.14159265358979f / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        // 90 degrees sends (1, 0) to about (0, 1), which is counter-clockwise where y points up.
        return {cs, sn, -sn, cs, 0, 0};
    }
    // (*this) after o: apply o first, then this.
    Affine2 operator*(const Affine2& o) const {
        // Translate(10, 0) * Scale(2, 2) sends (1, 0) to (12, 0); the other order sends it to (22,
        // 0).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // The inverse, or false when the map is degenerate (a scale of 0).
    bool Inverse(Affine2& out) const {
        const float det = Determinant();
        // An even scale of s has the determinant s * s, so scales below about 1e-6 are refused
        // too. On failure out is left as it was.
        if (std::fabs(det) < 1e-12f) return false;
        const float id = 1.f / det;
        // out must not be this same map, as its fields are still read after the first writes.
        out.a = d * id;
        out.b = -b * id;
        out.c = -c * id;
        out.d = a * id;
        // Uses the inverted a to d, so it has to follow them: a scale of 2 with tx 10 gives a 0.5
        // and tx -5.
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    // The length the map gives to a unit step along x, so a mirrored map loses its sign here.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    bool operator==(const Affine2&) const = default;
};

// t is not clamped: values outside 0..1 run past the ends.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace ks

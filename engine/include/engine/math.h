#pragma once
// Plain value types of the engine: points, sizes, rectangles and 2-D affine transforms.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

// Degrees about the x, y and z axes, applied in that order.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

// A point in view pixels (origin top left). Double precision, so that a design point converted to
// the view and back comes out as the same float.
struct ViewPoint {
    double x = 0.0;
    double y = 0.0;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    friend constexpr bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }
};

// Axis-aligned rectangle; contains() includes the edges.
struct Rect {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;

    constexpr float width() const { return maxX - minX; }
    constexpr float height() const { return maxY - minY; }
    constexpr bool contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
    }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (*this) after (inner): the result applies inner first.
    constexpr Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // The zero transform when there is no inverse (so a node scaled to 0 maps every point to (0, 0)).
    Affine inverse() const {
        const float det = a * d - b * c;
        if (det == 0.0f) return Affine{0, 0, 0, 0, 0, 0};
        const float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
};

// The axis-aligned box of rect r after transform t.
Rect transformRect(const Rect& r, const Affine& t);

}  // namespace engine

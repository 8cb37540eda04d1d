/*
 * Small float value types for points and areas, with the interpolation helpers that work on them.
 * Nothing here holds shared state, and results come back by value except from the compound
 * assignments. A Vec2 converts implicitly to a Vec3 with z = 0, and XY drops z again, so flat and
 * spatial code can be mixed.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares the floats exactly, with no tolerance, so computed positions that differ by
    // rounding count as unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float Distance(Vec2 a, Vec2 b)
{
    return (a - b).Length();
}
inline float Distance(Vec3 a, Vec3 b)
{
    return (a - b).Length();
}

constexpr float Clamp01(float t)
{
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}
// t is not clamped here or in the vector overloads: t = 1.5 from 0 to 10 gives 15. Pass t through
// Clamp01 first where the result must stay between the ends.
constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t)
{
    return a + (b - a) * t;
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t)
{
    return a + (b - a) * t;
}

// Moves towards target by at most maxStep, never overshooting.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep)
{
    const Vec3 delta = target - current;
    const float length = delta.Length();
    // Returning target itself makes arrival exact, so callers can compare with ==. The zero test
    // also keeps the division below defined when maxStep is negative. From x = 0 to x = 10 with
    // maxStep 4, the factor is 0.4 and the result x = 4.
    if (length <= maxStep || length == 0) return target;
    return current + delta * (maxStep / length);
}

// Spherical interpolation of positions treated as vectors from the origin:
// direction turns along the great arc, length is interpolated linearly.
Vec3 Slerp(Vec3 a, Vec3 b, float t);

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
};

} // namespace engine

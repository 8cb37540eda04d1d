/*
 * Blends two vectors by weighting their unit directions with sines, and falls back to a straight
 * Lerp when a length or the angle is close to zero.
 */
#include "engine/core/Math.hpp"

namespace engine {

Vec3 Slerp(Vec3 a, Vec3 b, float t)
{
    t = Clamp01(t);
    const float la = a.Length();
    const float lb = b.Length();
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    const Vec3 na = a * (1.0f / la);
    const Vec3 nb = b * (1.0f / lb);
    float dot = na.x * nb.x + na.y * nb.y + na.z * nb.z;
    // Rounding can push the product just past 1, where acos returns NaN.
    dot = std::clamp(dot, -1.0f, 1.0f);
    const float theta = std::acos(dot);
    const float length = Lerp(la, lb, t);
    if (theta < 1e-4f) return Lerp(a, b, t);
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return (na * wa + nb * wb) * length;
}

} // namespace engine

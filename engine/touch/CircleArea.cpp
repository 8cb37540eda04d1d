/*
 * Hit-tests in world space, with the centre and the radius both brought there first.
 */
#include "engine/touch/CircleArea.hpp"

#include "engine/scene/Transform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

bool CircleArea::OverlapPoint(Vec2 world) const
{
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    // Absolute values keep a mirrored circle hittable: radius 0.5 at scale (-2, 1) gives 1.
    const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return Distance(t.LocalToWorld(offset), world) <= r;
}

} // namespace engine

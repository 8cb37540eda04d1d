/*
 * Hit-tests in local space, so rotation and scale need no handling of their own; points on an edge
 * count as hits.
 */
#include "engine/touch/BoxArea.hpp"

#include "engine/scene/Transform.hpp"

#include <cmath>

namespace engine {

bool BoxArea::OverlapPoint(Vec2 world) const
{
    const Vec2 local = GetTransform().WorldToLocal(world) - offset;
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

} // namespace engine

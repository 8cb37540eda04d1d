/*
 * Maps 2D points between an object's space and the world by walking up its parents. Each level
 * applies scale, then flips, then the turn about z, then the offset; WorldToLocal undoes these in
 * the opposite order, so the two must change together. Turns about x and y act only as flips, and
 * depth along z is a plain sum.
 */
#include "engine/scene/Transform.hpp"

#include "engine/scene/SceneObject.hpp"

#include <cmath>

namespace engine {
namespace {

Vec2 Rotate(Vec2 p, float degrees)
{
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

} // namespace

bool Transform::IsHalfTurn(float degrees)
{
    // The sign and full turns drop out: -180 and 540 both give 180 and count as a half turn, while
    // 360 gives 0 and exactly 90 does not count.
    const float d = std::fmod(std::fabs(degrees), 360.0f);
    return d > 90.0f && d < 270.0f;
}

const Transform* Transform::ParentTransform() const
{
    const SceneObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

bool Transform::MirroredSelf() const
{
    // Flips on both axes together equal a half turn in the plane, not a mirroring.
    return IsHalfTurn(localEulerAngles.y) != IsHalfTurn(localEulerAngles.x);
}

Vec2 Transform::LocalToWorld(Vec2 p) const
{
    // With scale 2, a y turn of 180, a z turn of 90 and position (5, 0), the point (1, 0) becomes
    // (2, 0), (-2, 0), (0, -2) and at last (5, -2).
    Vec2 q{p.x * localScale.x, p.y * localScale.y};
    if (IsHalfTurn(localEulerAngles.y)) q.x = -q.x;
    if (IsHalfTurn(localEulerAngles.x)) q.y = -q.y;
    q = Rotate(q, localEulerAngles.z);
    q += localPosition.XY();
    const Transform* parent = ParentTransform();
    return parent ? parent->LocalToWorld(q) : q;
}

Vec2 Transform::WorldToLocal(Vec2 world) const
{
    const Transform* parent = ParentTransform();
    Vec2 q = parent ? parent->WorldToLocal(world) : world;
    q -= localPosition.XY();
    q = Rotate(q, -localEulerAngles.z);
    if (IsHalfTurn(localEulerAngles.x)) q.y = -q.y;
    if (IsHalfTurn(localEulerAngles.y)) q.x = -q.x;
    // A zero scale has no inverse, so that axis gives 0 instead of a division by zero.
    q.x = localScale.x != 0 ? q.x / localScale.x : 0;
    q.y = localScale.y != 0 ? q.y / localScale.y : 0;
    return q;
}

Vec3 Transform::Position() const
{
    const Vec2 p = LocalToWorld({0, 0});
    float z = localPosition.z;
    for (const Transform* t = ParentTransform(); t; t = t->ParentTransform()) z += t->localPosition.z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world)
{
    const Transform* parent = ParentTransform();
    if (!parent) {
        localPosition = world;
        return;
    }
    const Vec2 local = parent->WorldToLocal(world.XY());
    // Depth is undone by subtraction, matching the sum in Position: world z 10 under a parent at z
    // 3 gives a local 7.
    localPosition = {local.x, local.y, world.z - parent->Position().z};
}

Vec3 Transform::LossyScale() const
{
    Vec3 s{std::fabs(localScale.x), std::fabs(localScale.y), localScale.z};
    // A negative x scale and a mirroring turn cancel out: -2 with a y turn of 180 gives 2.
    if ((localScale.x < 0) != MirroredSelf()) s.x = -s.x;
    if (const Transform* parent = ParentTransform()) {
        const Vec3 ps = parent->LossyScale();
        s = {s.x * ps.x, s.y * std::fabs(ps.y), s.z * ps.z};
    }
    return s;
}

float Transform::WorldRotationZ() const
{
    float z = localEulerAngles.z;
    for (const Transform* t = ParentTransform(); t; t = t->ParentTransform()) z += t->localEulerAngles.z;
    return z;
}

bool Transform::WorldMirrored() const
{
    return LossyScale().x < 0;
}

} // namespace engine

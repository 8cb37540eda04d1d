#pragma once

#include "engine/core/Math.hpp"

namespace engine {

class SceneObject;

// Position, rotation (degrees about x, y, z) and scale relative to the parent.
// A 180 degree turn about y mirrors the drawing.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};

    SceneObject& Object() const { return _owner; }

    Vec3 Position() const; // world position
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;      // world scale, x negative when mirrored
    float WorldRotationZ() const; // degrees
    bool WorldMirrored() const;

    // True for a turn of about 180 degrees, which flips one axis of the drawing.
    static bool IsHalfTurn(float degrees);

    // Maps a point of this transform's local space into the world and back.
    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;

private:
    const Transform* ParentTransform() const;
    bool MirroredSelf() const;

    SceneObject& _owner;
};

} // namespace engine

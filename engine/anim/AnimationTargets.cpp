/*
 * Applies sampled track values to scene objects and reads them back as track values. Each write
 * finds its target by path and, for position, scale and rotation, combines the value with the pose
 * the object has on its own. The result is remembered beside that pose, so a later write, read or
 * restore can tell whether other code has changed the object in between. Targets are kept per path
 * until Restore clears them.
 */
#include "engine/anim/AnimationTargets.hpp"

#include "engine/anim/IColorTarget.hpp"
#include "engine/draw/AlphaGroup.hpp"
#include "engine/scene/SceneObject.hpp"

#include <cstdint>

namespace engine {

namespace {

std::uint8_t Channel(float v)
{
    // Adding a half before the cast rounds to nearest, so 127.6 becomes 128. Clamping first keeps
    // the top at 255.5, which still cuts to 255 instead of overflowing the byte.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

AlphaGroup& AlphaOf(SceneObject& object)
{
    if (auto* group = object.GetComponent<AlphaGroup>()) return *group;
    return object.AddComponent<AlphaGroup>();
}

} // namespace

Vec3 AnimationTargets::Pose::Own(Vec3 current)
{
    // A value that differs from our last write was set by other code and becomes the new base.
    // With own x 10 and offset 5 we write 15; if code then sets 40, the next write gives 45.
    if (!held || !(current == written)) own = current;
    held = true;
    return own;
}

void AnimationTargets::Pose::Restore(Vec3& current) const
{
    // If code has moved the target since our last write, its value stands.
    if (held && current == written) current = own;
}

void AnimationTargets::Write(const AnimationTrack& track, const TrackValue& value)
{
    Target* target = Resolve(track.path);
    if (!target) return;
    SceneObject& object = *target->object;
    Transform& transform = object.GetTransform();
    switch (track.property) {
    case AnimatedProperty::Alpha: AlphaOf(object).alpha = Clamp01(value[0]); break;
    case AnimatedProperty::Scale: {
        const Vec3 own = target->scale.Own(transform.localScale);
        // Computed from the own scale, not the present one; otherwise a factor of 1.1 would
        // compound each frame.
        transform.localScale = {own.x * value[0], own.y * value[1], own.z};
        target->scale.written = transform.localScale;
        target->scale.value = value;
        break;
    }
    case AnimatedProperty::Offset: {
        const Vec3 own = target->position.Own(transform.localPosition);
        transform.localPosition = own + Vec3(value[0], value[1], 0);
        target->position.written = transform.localPosition;
        target->position.value = value;
        break;
    }
    case AnimatedProperty::Rotation: {
        const Vec3 own = target->rotation.Own(transform.localEulerAngles);
        transform.localEulerAngles = own + Vec3(0, 0, value[0]);
        target->rotation.written = transform.localEulerAngles;
        target->rotation.value = value;
        break;
    }
    case AnimatedProperty::Active:
        if (&object == &_root) {
            _warnings.Warn("active:" + track.path,
                           "Animator on '" + _root.Name() + "': its own object must stay active; animate a child or alpha");
            break;
        }
        // SetActive is called just when the state really changes, as this runs on each applied
        // pose.
        if (object.ActiveSelf() != (value[0] >= 0.5f)) object.SetActive(value[0] >= 0.5f);
        break;
    case AnimatedProperty::Color: {
        const Color color{Channel(value[0]), Channel(value[1]), Channel(value[2]), Channel(value[3])};
        if (auto* drawer = object.GetComponent<IColorTarget>())
            drawer->SetAnimatedColor(color);
        else
            AlphaOf(object).tint = color;
        // Kept here because Current answers colour from this copy and does not ask the drawer or
        // the group.
        target->color = value;
        break;
    }
    }
}

TrackValue AnimationTargets::Current(const AnimationTrack& track)
{
    Target* target = Resolve(track.path);
    if (!target) return {};
    const SceneObject& object = *target->object;
    const Transform& transform = object.GetTransform();
    // Gives back the track value behind the present pose, or the resting value once code has moved
    // the target. A scale written as 1.5 reads as 1.5, not as the resulting local scale.
    const auto poseValue = [](const Pose& pose, Vec3 now, TrackValue rest) {
        return pose.held && now == pose.written ? pose.value : rest;
    };
    switch (track.property) {
    case AnimatedProperty::Alpha: {
        const auto* group = object.GetComponent<AlphaGroup>();
        return {group ? group->alpha : 1.0f};
    }
    case AnimatedProperty::Scale: return poseValue(target->scale, transform.localScale, {1, 1});
    case AnimatedProperty::Offset: return poseValue(target->position, transform.localPosition, {0, 0});
    case AnimatedProperty::Rotation: return poseValue(target->rotation, transform.localEulerAngles, {0});
    case AnimatedProperty::Active: return {object.ActiveSelf() ? 1.0f : 0.0f};
    case AnimatedProperty::Color: return target->color.value_or(TrackValue{255, 255, 255, 255});
    }
    return {};
}

// Undoes position, scale and rotation; alpha, colour and the active flag stay as last written.
void AnimationTargets::Restore()
{
    for (auto& [path, target] : _targets) {
        // The path is looked up afresh so that the stored pointer is merely compared: its object
        // may have been destroyed.
        SceneObject* object = path.empty() ? &_root : _root.Find(path);
        if (object != target.object) continue; // gone or replaced: nothing of ours to undo
        Transform& transform = object->GetTransform();
        target.position.Restore(transform.localPosition);
        target.scale.Restore(transform.localScale);
        target.rotation.Restore(transform.localEulerAngles);
    }
    _targets.clear();
}

AnimationTargets::Target* AnimationTargets::Resolve(const std::string& path)
{
    SceneObject* object = path.empty() ? &_root : _root.Find(path);
    if (!object) {
        _warnings.Warn("path:" + path, "Animator on '" + _root.Name() + "': no object '" + path + "' to animate");
        return nullptr;
    }
    Target& target = _targets[path];
    // True for a new entry and when another object now sits at this path. Poses recorded for the
    // old object must not be applied to the new one.
    if (target.object != object) {
        target = Target{};
        target.object = object;
    }
    return &target;
}

} // namespace engine

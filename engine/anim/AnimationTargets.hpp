#pragma once

#include "engine/anim/AnimationClipData.hpp"
#include "engine/anim/WarnOnce.hpp"
#include "engine/core/Math.hpp"

#include <map>
#include <optional>
#include <string>

namespace engine {

class SceneObject;

// Writes sampled track values onto an animator's object and its descendants.
// Offsets, scales and turns apply on top of the target's own pose, taken the first
// time and again whenever code has moved the target since, so code may place an
// object that an animation wiggles.
class AnimationTargets {
public:
    AnimationTargets(SceneObject& root, WarnOnce& warnings) : _root(root), _warnings(warnings) {}

    void Write(const AnimationTrack& track, const TrackValue& value);
    // The value the track's property shows now: what we wrote last, unless code has
    // changed it since; then the resting value (alpha as it is, scale 1, offset 0...).
    TrackValue Current(const AnimationTrack& track);
    // Puts every moved target back to its own pose and forgets them all.
    void Restore();

private:
    struct Pose {
        Vec3 own;
        Vec3 written;
        TrackValue value{}; // the track value that gave `written`
        bool held = false;

        // The target's own value: the one code set last, not the one we wrote.
        Vec3 Own(Vec3 current);
        void Restore(Vec3& current) const;
    };
    struct Target {
        SceneObject* object = nullptr;
        Pose position, scale, rotation;
        std::optional<TrackValue> color;
    };

    Target* Resolve(const std::string& path);

    SceneObject& _root;
    WarnOnce& _warnings;
    std::map<std::string, Target> _targets;
};

} // namespace engine

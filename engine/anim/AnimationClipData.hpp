#pragma once

#include "engine/anim/Easing.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a track drives on its target object.
enum class AnimatedProperty {
    Alpha,    // AlphaGroup::alpha (added to the target when missing)
    Scale,    // x, y: multiplies the target's own local scale
    Offset,   // x, y: added to the target's own local position
    Rotation, // degrees about z, added to the target's own rotation
    Active,   // 1 shows, 0 hides the target (never the controller's own object)
    Color,    // r, g, b, a in 0..255: IColorTarget when the target has one, else AlphaGroup::tint
};

// Authored names: "alpha", "scale", "offset", "rotation", "active", "color".
std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name);
// How many numbers one value of the property holds.
int ValueWidth(AnimatedProperty property);

using TrackValue = std::array<float, 4>;

struct Keyframe {
    float time = 0; // seconds from the start of the state
    TrackValue value{};
    Ease ease = Ease::Linear; // shape of the stretch that arrives at this key
    // Authored "current": the value the target had when the state began, so a state
    // entered halfway through another carries on from where that one left off.
    bool fromCurrent = false;
};

// One property of one object over a state's time.
struct AnimationTrack {
    std::string path; // empty: the controller's own object; else a descendant ("Coin", "Bar/Coin")
    AnimatedProperty property = AnimatedProperty::Alpha;
    std::vector<Keyframe> keys; // sorted by time, at least one

    // Held before the first key and after the last; "active" steps instead of blending.
    // entry is the target's value when the state began, for "current" keys.
    TrackValue Sample(float time, const TrackValue& entry = {}) const;
};

// A named moment of a state, reported to the controller's listeners ("hit").
struct AnimationEvent {
    float time = 0;
    std::string name;
};

// A named state of a controller and what it animates.
struct AnimationClipData {
    std::string name;
    float length = 0; // seconds; one play-through
    bool loop = false;
    bool hidden = false; // the object counts as not shown while this state plays (takes no input)
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // sorted by time
};

} // namespace engine

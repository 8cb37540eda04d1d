/*
 * Maps authored property names to the enum and works out a track's value at a given time by
 * blending the two keys around it.
 */
#include "engine/anim/AnimationClipData.hpp"

#include "engine/core/Math.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 6> kProperties{{
    {"alpha", AnimatedProperty::Alpha},
    {"scale", AnimatedProperty::Scale},
    {"offset", AnimatedProperty::Offset},
    {"rotation", AnimatedProperty::Rotation},
    {"active", AnimatedProperty::Active},
    {"color", AnimatedProperty::Color},
}};

} // namespace

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name)
{
    for (const auto& [text, property] : kProperties)
        if (text == name) return property;
    return std::nullopt;
}

int ValueWidth(AnimatedProperty property)
{
    switch (property) {
    case AnimatedProperty::Scale:
    case AnimatedProperty::Offset: return 2;
    case AnimatedProperty::Color: return 4;
    default: return 1;
    }
}

TrackValue AnimationTrack::Sample(float time, const TrackValue& entry) const
{
    if (keys.empty()) return {};
    // A "current" key has no number of its own; it stands for the value captured when the state
    // began.
    const auto valueOf = [&entry](const Keyframe& k) -> const TrackValue& { return k.fromCurrent ? entry : k.value; };
    // These two early returns also guarantee that the search below finds a key with another one
    // before it.
    if (time <= keys.front().time) return valueOf(keys.front());
    if (time >= keys.back().time) return valueOf(keys.back());
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    // A switch cannot be half on, so the earlier key holds until the next one is reached.
    if (property == AnimatedProperty::Active) return valueOf(from);
    const float span = to.time - from.time;
    // Keys at 1 s and 3 s sampled at 1.5 s give 0.25, which the arriving key's ease then shapes.
    const float t = span > 0 ? Tween::Apply(to.ease, (time - from.time) / span) : 1.0f;
    TrackValue out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Lerp(valueOf(from)[i], valueOf(to)[i], t);
    return out;
}

} // namespace engine

#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Shapes of a tween's progress; authored by name in animation data.
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackOut,    // overshoots a little, then settles: the "pop"
    ElasticOut, // rings around the end value before settling
};

// Easing curves: functions of normalised time t (clamped to 0..1) that start at
// 0 and end at 1.
namespace Tween {

float Linear(float t);
float QuadIn(float t);
float QuadOut(float t);
float QuadInOut(float t);
float CubicIn(float t);
float CubicOut(float t);
float CubicInOut(float t);
float SineIn(float t);
float SineOut(float t);
float SineInOut(float t);
float BackOut(float t);
float ElasticOut(float t);

float Apply(Ease ease, float t);
// The value between from and to at t along the curve.
float Between(float from, float to, float t, Ease ease);

// Names as authored: "linear", "quadIn", "quadOut", "quadInOut", "cubicIn", "cubicOut",
// "cubicInOut", "sineIn", "sineOut", "sineInOut", "backOut", "elasticOut".
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace Tween
} // namespace engine

/*
 * Maps normalised time to eased progress and finds a curve by its authored name. Each curve clamps
 * its own input, so callers may pass times outside 0 to 1. Apply picks the curve for an Ease
 * value, and Between blends two numbers with the result.
 */
#include "engine/anim/Easing.hpp"

#include "engine/core/Math.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace engine::Tween {

namespace {

constexpr float kPi = 3.14159265358979323846f;

constexpr std::array<std::pair<std::string_view, Ease>, 12> kNames{{
    {"linear", Ease::Linear},
    {"quadIn", Ease::QuadIn},
    {"quadOut", Ease::QuadOut},
    {"quadInOut", Ease::QuadInOut},
    {"cubicIn", Ease::CubicIn},
    {"cubicOut", Ease::CubicOut},
    {"cubicInOut", Ease::CubicInOut},
    {"sineIn", Ease::SineIn},
    {"sineOut", Ease::SineOut},
    {"sineInOut", Ease::SineInOut},
    {"backOut", Ease::BackOut},
    {"elasticOut", Ease::ElasticOut},
}};

} // namespace

float Linear(float t)
{
    return Clamp01(t);
}

float QuadIn(float t)
{
    t = Clamp01(t);
    return t * t;
}

float QuadOut(float t)
{
    t = Clamp01(t);
    return 1 - (1 - t) * (1 - t);
}

float QuadInOut(float t)
{
    t = Clamp01(t);
    // Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

float CubicIn(float t)
{
    t = Clamp01(t);
    return t * t * t;
}

float CubicOut(float t)
{
    const float u = 1 - Clamp01(t);
    return 1 - u * u * u;
}

float CubicInOut(float t)
{
    t = Clamp01(t);
    if (t < 0.5f) return 4 * t * t * t;
    const float u = 1 - t;
    return 1 - 4 * u * u * u;
}

float SineIn(float t)
{
    return 1 - std::cos(Clamp01(t) * kPi / 2);
}

float SineOut(float t)
{
    return std::sin(Clamp01(t) * kPi / 2);
}

float SineInOut(float t)
{
    return (1 - std::cos(Clamp01(t) * kPi)) / 2;
}

float BackOut(float t)
{
    // The usual overshoot constant: peaks about 10% past the end.
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1;
    const float u = Clamp01(t) - 1;
    // u runs from -1 to 0, so t = 0.5 gives 1 - 0.338 + 0.425, about 1.088, already past the end.
    return 1 + c3 * u * u * u + c1 * u * u;
}

float ElasticOut(float t)
{
    t = Clamp01(t);
    // The ends are returned as they are because the formula only comes close: at 1 it would give
    // about 1.0005.
    if (t == 0 || t == 1) return t;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

float Apply(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear: return Linear(t);
    case Ease::QuadIn: return QuadIn(t);
    case Ease::QuadOut: return QuadOut(t);
    case Ease::QuadInOut: return QuadInOut(t);
    case Ease::CubicIn: return CubicIn(t);
    case Ease::CubicOut: return CubicOut(t);
    case Ease::CubicInOut: return CubicInOut(t);
    case Ease::SineIn: return SineIn(t);
    case Ease::SineOut: return SineOut(t);
    case Ease::SineInOut: return SineInOut(t);
    case Ease::BackOut: return BackOut(t);
    case Ease::ElasticOut: return ElasticOut(t);
    }
    // Reached only by a value that is no enumerator, such as one from a cast.
    return Linear(t);
}

float Between(float from, float to, float t, Ease ease)
{
    return Lerp(from, to, Apply(ease, t));
}

std::optional<Ease> EaseFromName(std::string_view name)
{
    // The match is exact and case-sensitive, so "QuadIn" finds nothing.
    for (const auto& [text, ease] : kNames)
        if (text == name) return ease;
    return std::nullopt;
}

} // namespace engine::Tween

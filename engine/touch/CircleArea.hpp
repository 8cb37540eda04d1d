#pragma once

#include "engine/touch/TouchArea.hpp"

namespace engine {

// A circle around offset; the radius grows with the larger of the object's
// x and y scale, so it stays round.
class CircleArea : public TouchArea {
public:
    float radius = 0.5f;

    CircleArea() = default;
    explicit CircleArea(float circleRadius, Vec2 circleOffset = {}) : radius(circleRadius) { offset = circleOffset; }

    bool OverlapPoint(Vec2 world) const override;
};

} // namespace engine

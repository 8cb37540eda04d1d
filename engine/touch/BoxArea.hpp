#pragma once

#include "engine/touch/TouchArea.hpp"

namespace engine {

// A rectangle of size local units centred on offset.
class BoxArea : public TouchArea {
public:
    Vec2 size{1, 1};

    BoxArea() = default;
    explicit BoxArea(Vec2 boxSize, Vec2 boxOffset = {}) : size(boxSize) { offset = boxOffset; }

    bool OverlapPoint(Vec2 world) const override;
};

} // namespace engine

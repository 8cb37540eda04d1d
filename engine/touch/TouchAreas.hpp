#pragma once

#include "engine/core/Math.hpp"

namespace engine {

class TouchArea;
class World;

// Point queries over every touch area.
class TouchAreas {
public:
    // The active, enabled area of the world containing the point that is drawn
    // on top: the highest sortingOrder of a drawer on its object (0 without
    // one); among equals the most recently created area. Null when none.
    static TouchArea* FirstHitAt(Vec2 world);
    static TouchArea* FirstHitAt(const World& world, Vec2 point);
};

} // namespace engine

#pragma once

#include "engine/core/Math.hpp"
#include "engine/draw/Drawer.hpp"
#include "engine/render/Color.hpp"

#include <SDL_rect.h>

#include <vector>

namespace engine {

// A thick line through a list of points, with round joins; the colour runs from
// startColor at the first point to endColor at the last.
class LineDrawer : public Drawer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true; // false: points are in this object's local space
    float width = 0.1f;        // world units
    Color startColor = Color::White();
    Color endColor = Color::White();

    void SetColor(Color c) { startColor = endColor = c; }

    void Draw(const DrawContext& context) override;

private:
    std::vector<SDL_FPoint> _screen; // reused each frame
};

} // namespace engine

#pragma once

#include "engine/render/Color.hpp"
#include "engine/render/Surface.hpp"

namespace engine {

struct PanelStyle {
    float radius = 24.0f;
    Color top{255, 247, 232, 255};
    Color bottom{255, 228, 196, 255};
    Color border{214, 150, 92, 255};
    float borderWidth = 0.0f;
    float shadowBlur = 0.0f; // soft drop shadow; 0 = none
    float shadowOffsetY = 0.0f;
    Color shadowColor{92, 48, 20, 90};
    bool gloss = false; // a soft highlight over the upper half
};

// The game's generated art: software-drawn, anti-aliased, the same pixels on
// every run, no display needed. Sizes are the surface sizes in pixels; shapes
// leave room inside for their own shadows.
class ArtKit {
public:
    // Pixels left free on each side of a panel for its shadow.
    static int ShadowMargin(const PanelStyle& style);
    // Rounded rectangle with a vertical gradient, border and shadow.
    static SurfacePtr Panel(int width, int height, const PanelStyle& style);
    // A glossy rounded button with a darker lip below its face.
    static SurfacePtr Button(int width, int height, Color top, Color bottom);
    static SurfacePtr Disc(int size, Color center, Color edge, Color rim, float rimWidth);
    static SurfacePtr Ring(int size, float thickness, Color color);
    static SurfacePtr Star(int size, Color top, Color bottom, Color outline);
    static SurfacePtr Heart(int size, Color top, Color bottom);
    static SurfacePtr Coin(int size);
    // A banknote, wider than high.
    static SurfacePtr Money(int width, int height);
    static SurfacePtr Rocket(int size);
    static SurfacePtr Bulb(int size);
    static SurfacePtr Magnifier(int size);
    // Soft round light fading to nothing, for particles.
    static SurfacePtr Glow(int size, Color color);
};

} // namespace engine

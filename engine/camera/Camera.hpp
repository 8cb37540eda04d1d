#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

// Orthographic camera at its object's position; it sits at
// negative z, so drawers with a smaller z are nearer and land on top.
// Screen points are pixels with the origin top-left; world y points up.
class Camera : public Component {
public:
    float orthographicSize = 5.0f; // half the visible height in world units
    Rect viewport{0, 0, 1, 1};     // normalised, origin bottom-left
    int depth = 0;

    static Camera* Main();
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    float Aspect() const;
    float HalfWidth() const { return orthographicSize * Aspect(); }

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 ScreenToViewport(Vec2 screen) const;
    Vec2 ViewportToScreen(Vec2 viewport) const;
    Vec2 ViewportToWorld(Vec2 viewport) const;
    Vec2 WorldToViewport(Vec2 world) const;
    // World units per screen pixel.
    float PixelsPerUnit() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

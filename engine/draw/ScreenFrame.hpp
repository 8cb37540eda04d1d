#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"

#include <SDL_rect.h>

namespace engine {

class Camera;
class Renderer;
class Texture;
class Transform;

// Maps a drawer's local space (units, y up, origin at its pivot) to screen
// pixels (y down): scale, then turn, then move. A negative x scale mirrors.
struct ScreenFrame {
    Vec2 origin;        // screen pixel of local (0, 0)
    float rotation = 0; // degrees, counter-clockwise as seen on screen
    Vec2 scale{1, 1};   // screen pixels per local unit

    // The frame of a world transform seen through a camera.
    static ScreenFrame OfWorld(const Transform& transform, const Camera& camera);

    Vec2 Apply(Vec2 local) const;
    Vec2 Inverse(Vec2 screen) const;
    bool Mirrored() const { return (scale.x < 0) != (scale.y < 0); }
    // A frame nested in this one at a local point, turned and scaled further.
    ScreenFrame Child(Vec2 localOrigin, float degrees, Vec2 childScale) const;
    // Draws src of the texture over a local rectangle (x, y = bottom-left).
    void DrawTexture(Renderer& renderer, const Texture& texture, const SDL_Rect& src, const Rect& local, Color tint) const;
};

} // namespace engine

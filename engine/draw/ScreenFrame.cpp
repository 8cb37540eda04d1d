/*
 * Converts between a local y-up space and screen pixels, and places textures in that space.
 * OfWorld builds a frame from a transform and a camera, Child nests another inside it, and Apply,
 * Inverse and DrawTexture work from the same origin, rotation and scale. Angles are
 * counter-clockwise in y-up space, so y is flipped only after the turn in Apply and before it in
 * Inverse.
 */
#include "engine/draw/ScreenFrame.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

#include <cmath>

namespace engine {
namespace {

Vec2 Turn(Vec2 p, float degrees)
{
    if (degrees == 0) return p;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

} // namespace

ScreenFrame ScreenFrame::OfWorld(const Transform& transform, const Camera& camera)
{
    const float ppu = camera.PixelsPerUnit();
    const Vec3 scale = transform.LossyScale();
    return {camera.WorldToScreen(transform.Position().XY()), transform.WorldRotationZ(), {scale.x * ppu, scale.y * ppu}};
}

Vec2 ScreenFrame::Apply(Vec2 local) const
{
    const Vec2 v = Turn({local.x * scale.x, local.y * scale.y}, rotation);
    return {origin.x + v.x, origin.y - v.y};
}

Vec2 ScreenFrame::Inverse(Vec2 screen) const
{
    // Undoes Apply in reverse order. With origin (100, 100), no rotation and scale 50, screen
    // (150, 50) becomes (50, 50) here and (1, 1) after the division.
    const Vec2 v = Turn({screen.x - origin.x, origin.y - screen.y}, -rotation);
    return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0};
}

ScreenFrame ScreenFrame::Child(Vec2 localOrigin, float degrees, Vec2 childScale) const
{
    // Under a mirrored frame a turn runs the other way round.
    return {Apply(localOrigin), rotation + (Mirrored() ? -degrees : degrees), {scale.x * childScale.x, scale.y * childScale.y}};
}

void ScreenFrame::DrawTexture(Renderer& renderer, const Texture& texture, const SDL_Rect& src, const Rect& local,
                              Color tint) const
{
    // Also keeps the pivot below from dividing by zero.
    if (local.w <= 0 || local.h <= 0 || src.w <= 0 || src.h <= 0) return;
    TextureDraw draw;
    draw.src = src;
    draw.position = {origin.x, origin.y};
    // The size keeps only magnitudes; the signs of the scale travel in flipX and flipY.
    draw.size = {std::fabs(local.w * scale.x), std::fabs(local.h * scale.y)};
    // The local origin as a fraction of the rectangle from its top-left.
    draw.pivot = {-local.x / local.w, (local.y + local.h) / local.h};
    draw.angleDegrees = -rotation;
    draw.flipX = scale.x < 0;
    draw.flipY = scale.y < 0;
    draw.tint = tint;
    renderer.DrawTexture(texture, draw);
}

} // namespace engine

/*
 * Draws the box in screen pixels from its world size, shadow first so the gradient face covers it.
 * The transform's scale stretches the sides but not the corner radius, and a negative scale counts
 * as its positive size.
 */
#include "game/puzzle/RoundedBoxDrawer.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

#include <algorithm>

void RoundedBoxDrawer::Draw(const engine::DrawContext& context)
{
    const float alpha = Alpha();
    if (!context.camera || alpha <= 0) return;
    const engine::Transform& transform = GetTransform();
    const engine::Vec3 scale = transform.LossyScale();
    const float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
    if (w <= 0 || h <= 0) return;
    const float ppu = context.camera->PixelsPerUnit();
    const engine::Vec2 centre = context.camera->WorldToScreen(transform.Position().XY());
    const SDL_FRect rect{centre.x - w * ppu * 0.5f, centre.y - h * ppu * 0.5f, w * ppu, h * ppu};
    const float radius = std::min(cornerRadius * ppu, std::min(rect.w, rect.h) * 0.5f);
    SDL_FRect drop = rect;
    // The shadow drops by 8% of the height: 8 pixels for a box 100 pixels tall.
    drop.y += h * ppu * 0.08f;
    context.renderer.FillRoundedRect(drop, radius, shadow.Faded(alpha));
    context.renderer.FillRoundedRectGradient(rect, radius, top.Faded(alpha), bottom.Faded(alpha));
}

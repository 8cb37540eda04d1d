/*
 * Turns the points into screen pixels and draws them as one polyline, or segment by segment when
 * the end colours differ.
 */
#include "engine/draw/LineDrawer.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

#include <span>

namespace engine {

void LineDrawer::Draw(const DrawContext& context)
{
    if (positions.size() < 2 || !context.camera) return;
    const float alpha = Alpha();
    const Color from = startColor.Faded(alpha), to = endColor.Faded(alpha);
    // Tested after fading, so a fully faded group costs no point conversion.
    if (from.a == 0 && to.a == 0) return;

    const Transform& t = GetTransform();
    _screen.clear();
    for (const Vec3& p : positions) {
        const Vec2 world = useWorldSpace ? p.XY() : t.LocalToWorld(p.XY());
        const Vec2 s = context.camera->WorldToScreen(world);
        _screen.push_back({s.x, s.y});
    }
    const float pixels = width * context.camera->PixelsPerUnit();
    // A single call covers the whole line when there is no gradient.
    if (from == to) {
        context.renderer.DrawPolyline(_screen, pixels, from);
        return;
    }
    // One colour per segment, taken at its middle.
    const std::size_t segments = _screen.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        // With two segments the blend is taken at 0.25 and 0.75, so neither shows a pure end
        // colour.
        const Color c = Color::Lerp(from, to, (i + 0.5f) / segments);
        context.renderer.DrawPolyline(std::span<const SDL_FPoint>(&_screen[i], 2), pixels, c);
    }
}

} // namespace engine

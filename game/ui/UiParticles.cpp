/*
 * Draws a burst's particles in screen space around an anchor taken when the burst is first seen.
 * While particles remain, the anchor is kept even if the object moves; a draw with none left
 * releases it, so the next burst anchors afresh.
 */
#include "game/ui/UiParticles.hpp"

#include "engine/draw/ParticleBurst.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiRect.hpp"

void UiParticles::Draw(const engine::DrawContext& context)
{
    if (!burst) burst = Object().GetComponent<engine::ParticleBurst>();
    if (!burst || burst->Particles().empty()) {
        _anchored = false;
        return;
    }
    if (!_anchored) {
        // Particles are emitted at the transform's position; they spread about the pivot.
        _anchorFrame = engine::UiRect::LayoutOf(Object()).frame;
        _anchorOrigin = GetTransform().Position().XY();
        _anchored = true;
    }
    // Tested after anchoring, so a burst that begins while the element is transparent still keeps
    // its starting place.
    const float alpha = Alpha();
    if (alpha <= 0) return;
    const engine::Sprite* sprite =
        spriteName.empty() || !context.graphics.sprites ? nullptr : context.graphics.sprites->Find(spriteName);
    for (const auto& p : burst->Particles()) {
        const float t = p.age / p.lifetime;
        const float size = engine::Lerp(burst->startSize, burst->endSize, t) * canvasUnitsPerUnit;
        const engine::Color c = engine::Color::Lerp(burst->startColor, burst->endColor, t).Faded(alpha);
        if (c.a == 0 || size <= 0) continue;
        // At the default 100 canvas units per unit, a particle 0.5 to the right of the origin
        // lands 50 to the right of the anchor.
        const engine::Vec2 local = (p.position - _anchorOrigin) * canvasUnitsPerUnit;
        // The height test also protects the division below. Size is the drawn height and the width
        // follows the source: 64x32 at size 20 is drawn 40 wide.
        if (sprite && sprite->texture && sprite->src.h > 0) {
            const engine::ScreenFrame frame = _anchorFrame.Child(local, 0, {1, 1});
            const float w = size * sprite->src.w / sprite->src.h;
            frame.DrawTexture(context.renderer, *sprite->texture, sprite->src, {-w / 2, -size / 2, w, size}, c);
        } else {
            const engine::Vec2 at = _anchorFrame.Apply(local);
            // The circles are drawn directly on the renderer, so the frame's scale must be applied
            // by hand: size 20 at scale 2 gives radius 20.
            const float r = size * _anchorFrame.scale.y / 2;
            // Three circles, from wide and faint to small and strong, overlap into a soft glow.
            context.renderer.FillCircle({at.x, at.y}, r, c.Faded(0.35f));
            context.renderer.FillCircle({at.x, at.y}, r * 0.6f, c.Faded(0.6f));
            context.renderer.FillCircle({at.x, at.y}, r * 0.3f, c);
        }
    }
}

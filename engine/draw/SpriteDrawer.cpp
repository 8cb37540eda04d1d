#include "engine/draw/SpriteDrawer.hpp"

#include "engine/draw/ScreenFrame.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

const Sprite* SpriteDrawer::Resolve(const Graphics& graphics) const
{
    if (sprite) return sprite;
    if (spriteName.empty() || !graphics.sprites) return nullptr;
    return graphics.sprites->Find(spriteName);
}

Vec2 SpriteDrawer::LocalSize(const Graphics& graphics) const
{
    const Sprite* s = Resolve(graphics);
    if (!s || s->pixelsPerUnit <= 0) return {};
    return {s->src.w / s->pixelsPerUnit, s->src.h / s->pixelsPerUnit};
}

void SpriteDrawer::Draw(const DrawContext& context)
{
    const Sprite* s = Resolve(context.graphics);
    if (!s || !s->texture || !context.camera) return;
    const Color tint = color.Faded(Alpha());
    if (tint.a == 0) return;
    ScreenFrame frame = ScreenFrame::OfWorld(GetTransform(), *context.camera);
    if (flipX) frame.scale.x = -frame.scale.x;
    if (flipY) frame.scale.y = -frame.scale.y;
    const Vec2 size = LocalSize(context.graphics);
    // The sprite's pivot is measured from its top-left; local rects from the bottom-left.
    const Rect local{-s->pivot.x * size.x, -(1.0f - s->pivot.y) * size.y, size.x, size.y};
    frame.DrawTexture(context.renderer, *s->texture, s->src, local, tint);
}

} // namespace engine

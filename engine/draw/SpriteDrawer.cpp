/*
 * Draws a library sprite or a directly assigned one at its object's place on screen. Draw first
 * asks NearScreen, which works from the sprite's outline, and only then resolves the sprite
 * itself, so the order keeps unseen pictures from being loaded. Frame supplies both steps with the
 * same screen mapping and local rectangle, so the visibility test and the drawing agree.
 */
#include "engine/draw/SpriteDrawer.hpp"

#include "engine/draw/ScreenFrame.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Texture.hpp"

#include <algorithm>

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

ScreenFrame SpriteDrawer::Frame(const DrawContext& context, const Sprite& s, Rect& local) const
{
    ScreenFrame frame = ScreenFrame::OfWorld(GetTransform(), *context.camera);
    // Flips negate the scale, so a flip on an already mirrored transform cancels out.
    if (flipX) frame.scale.x = -frame.scale.x;
    if (flipY) frame.scale.y = -frame.scale.y;
    // Without a positive pixelsPerUnit the rectangle is empty, and ScreenFrame::DrawTexture skips
    // it.
    const Vec2 size = s.pixelsPerUnit > 0 ? Vec2{s.src.w / s.pixelsPerUnit, s.src.h / s.pixelsPerUnit} : Vec2{};
    // The sprite's pivot is measured from its top-left; local rects from the bottom-left.
    local = {-s.pivot.x * size.x, -(1.0f - s.pivot.y) * size.y, size.x, size.y};
    return frame;
}

bool SpriteDrawer::NearScreen(const DrawContext& context, float margin) const
{
    // Outline stands in for Find here because Find may have to make the picture.
    const Sprite* s = sprite ? sprite : context.graphics.sprites ? context.graphics.sprites->Outline(spriteName) : nullptr;
    if (!s || !context.camera || s->pixelsPerUnit <= 0) return true;
    Rect local;
    const ScreenFrame frame = Frame(context, *s, local);
    // Starts inside out, so the first corner sets all four bounds. All corners are needed because
    // a turned rectangle can reach furthest with any of them.
    float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
    for (const Vec2 corner : {Vec2{local.x, local.y}, Vec2{local.x + local.w, local.y}, Vec2{local.x, local.y + local.h},
                              Vec2{local.x + local.w, local.y + local.h}}) {
        const Vec2 p = frame.Apply(corner);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // With a width of 1000 and a margin of 0.1, the sprite counts while right is at least -101 and
    // left at most 1101.
    const auto width = static_cast<float>(context.renderer.Width()), height = static_cast<float>(context.renderer.Height());
    // A pixel to spare: an edge pixel the filter touches still counts.
    return right >= -margin * width - 1 && left <= width * (1 + margin) + 1 && bottom >= -margin * height - 1 &&
           top <= height * (1 + margin) + 1;
}

void SpriteDrawer::Draw(const DrawContext& context)
{
    // Off the screen nothing is drawn, and a picture not decoded yet is left undecoded.
    if (!NearScreen(context, 0)) return;
    const Sprite* s = Resolve(context.graphics);
    if (!s || !s->texture || !context.camera) return;
    const Color tint = color.Faded(Alpha());
    if (tint.a == 0) return;
    Rect local;
    const ScreenFrame frame = Frame(context, *s, local);
    frame.DrawTexture(context.renderer, *s->texture, s->src, local, tint);
}

std::string_view SpriteDrawer::SpriteToPrefetch(const DrawContext& context) const
{
    // A sprite set by pointer needs no lookup, so there is no name to prefetch. The returned view
    // points into spriteName and lasts only while that string is unchanged.
    if (sprite || !NearScreen(context, kPrefetchMargin)) return {};
    return spriteName;
}

} // namespace engine

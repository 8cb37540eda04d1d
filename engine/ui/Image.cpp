/*
 * Draws a rectangle of the interface from a sprite or, when none resolves, from a generated panel
 * texture. Draw works out the tint, the layout rectangle and the source pixels, then picks one of
 * four ways: around a uniform border, whole, radial or linear. The panel texture and the border
 * analysis are kept between frames and redone only when their inputs change. Local rectangles have
 * y pointing up while source and screen pixels run down, which is why the vertical steps look
 * reversed.
 */
#include "engine/ui/Image.hpp"

#include "engine/draw/ScreenFrame.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/RadialFill.hpp"
#include "engine/ui/UiRect.hpp"

#include <SDL_surface.h>

#include <cmath>

namespace engine {
namespace {

bool SameStyle(const PanelStyle& a, const PanelStyle& b)
{
    return a.radius == b.radius && a.top == b.top && a.bottom == b.bottom && a.border == b.border &&
           a.borderWidth == b.borderWidth && a.shadowBlur == b.shadowBlur && a.shadowOffsetY == b.shadowOffsetY &&
           a.shadowColor == b.shadowColor && a.gloss == b.gloss;
}

PanelStyle Scaled(PanelStyle style, float s)
{
    // Only lengths scale; colours and gloss carry over as they are.
    style.radius *= s;
    style.borderWidth *= s;
    style.shadowBlur *= s;
    style.shadowOffsetY *= s;
    return style;
}

Rect Grown(const Rect& r, float by)
{
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// Keeps the part of a rectangle (and of its source pixels) that a linear fill shows.
void CropLinear(Rect& local, SDL_Rect& src, float amount, bool vertical, bool fromEnd)
{
    if (!vertical) {
        const int keep = static_cast<int>(std::lround(src.w * amount));
        if (fromEnd) {
            // The shift uses the full width, so it has to come before the width is cut. With 100
            // source pixels, amount 0.25 and fromEnd, keep is 25, the source starts 75 pixels in
            // and the rectangle moves by three quarters of its width.
            local.x += local.w * (1 - amount);
            src.x += src.w - keep;
        }
        local.w *= amount;
        src.w = keep;
    } else {
        // Source rows run top-down, local rows bottom-up.
        const int keep = static_cast<int>(std::lround(src.h * amount));
        // From the start, the fill rises from the bottom: local.y stays while the source skips its
        // upper rows, 60 of 80 at amount 0.25. From the end, the top rows are kept and the
        // rectangle moves up instead.
        if (fromEnd)
            local.y += local.h * (1 - amount);
        else
            src.y += src.h - keep;
        local.h *= amount;
        src.h = keep;
    }
}

} // namespace

PanelStyle Image::PlainShape()
{
    PanelStyle style;
    // White leaves a tint unchanged when multiplied, so the plain shape shows in the image's own
    // colour.
    style.top = style.bottom = Color::White();
    style.radius = 0;
    return style;
}

const Sprite* Image::Resolve(const Graphics& graphics) const
{
    // A sprite set directly wins over a name; null makes Draw fall back to the panel.
    if (sprite) return sprite;
    if (spriteName.empty() || !graphics.sprites) return nullptr;
    return graphics.sprites->Find(spriteName);
}

void Image::Draw(const DrawContext& context)
{
    const float amount = Clamp01(fillAmount);
    const Color tint = (color * stateTint).Faded(Alpha());
    if (tint.a == 0 || amount <= 0) return;
    const UiLayout layout = UiRect::LayoutOf(Object());
    Rect local = layout.rect;
    // Sizes above zero are also what the later divisions by the width and height rely on.
    if (local.w <= 0 || local.h <= 0) return;

    const Texture* texture = nullptr;
    SDL_Rect src{};
    Rect whole = local; // what a full image covers, shadow included
    SDL_Rect wholeSrc{};
    if (const Sprite* s = Resolve(context.graphics); s && s->texture && s->texture->Valid()) {
        texture = s->texture.get();
        src = wholeSrc = s->src;
        if (preserveAspect && src.w > 0 && src.h > 0) {
            // The smaller ratio fits both sides: a 50x50 sprite in a 200x100 rectangle gets 2,
            // becomes 100x100 and moves in by 50 on the left.
            const float fit = std::min(local.w / src.w, local.h / src.h);
            const float w = src.w * fit, h = src.h * fit;
            local = {local.x + (local.w - w) / 2, local.y + (local.h - h) / 2, w, h};
        }
        whole = local;
    } else {
        const float cs = layout.canvasScale;
        const PanelStyle scaled = Scaled(shape, cs);
        const int margin = ArtKit::ShadowMargin(scaled);
        // The panel is generated at its canvas-scaled size, so 100 units at scale 2 make a body
        // 200 pixels wide. The margin is in those pixels too and is divided by the scale again to
        // grow the local rectangle.
        const int bodyW = std::max(1, static_cast<int>(std::lround(local.w * cs)));
        const int bodyH = std::max(1, static_cast<int>(std::lround(local.h * cs)));
        texture = Panel(context.renderer, bodyW + 2 * margin, bodyH + 2 * margin, scaled);
        if (!texture) return;
        // src is the body alone and wholeSrc includes the shadow margin. Partial fills use src, so
        // the amount measures the body and no shadow is drawn.
        src = {margin, margin, bodyW, bodyH};
        wholeSrc = {0, 0, texture->Width(), texture->Height()};
        whole = Grown(local, margin / cs);
    }

    // When the border method returns false it has drawn nothing, and the image goes on to the
    // ordinary path.
    if (amount >= 1 && fillsUniformBorder && texture != _panel.get() &&
        DrawAroundBorder(context.renderer, *texture, wholeSrc, whole, layout.frame, tint))
        return;
    if (amount >= 1) {
        layout.frame.DrawTexture(context.renderer, *texture, wholeSrc, whole, tint);
    } else if (fillMethod == FillMethod::Radial) {
        DrawRadialFill(context.renderer, *texture, src, local, layout.frame, tint, amount, fillFromEnd);
    } else {
        CropLinear(local, src, amount, fillMethod == FillMethod::Vertical, fillFromEnd);
        layout.frame.DrawTexture(context.renderer, *texture, src, local, tint);
    }
}

bool Image::DrawAroundBorder(Renderer& renderer, const Texture& texture, const SDL_Rect& src, const Rect& local,
                             const ScreenFrame& frame, Color tint)
{
    // The fills below are upright screen rectangles, so a turned or mirrored frame has to be drawn
    // the ordinary way.
    if (frame.rotation != 0 || frame.scale.x <= 0 || frame.scale.y <= 0 || src.w <= 0 || src.h <= 0) return false;
    // Reading pixels back is done only when the texture or source rectangle changes. A search that
    // found no border is remembered as well, so it is not repeated each frame.
    if (_border.texture != texture.Id() || !SDL_RectEquals(&_border.src, &src)) {
        _border = {texture.Id(), src, FindUniformBorder(renderer.ReadTexture(texture, src), src.w, src.h)};
    }
    if (!_border.border) return false;
    const UniformBorder& border = *_border.border;

    // Where the picture lands, as the renderer places it, in the whole pixels it covers.
    const float w = local.w * frame.scale.x, h = local.h * frame.scale.y;
    // The top edge on screen comes from local.y + local.h because y flips. With origin 400,300,
    // scale 2 and local -50,-20,100,40 the picture lands at 300,260 and measures 200x80.
    const float x = frame.origin.x - -local.x / local.w * w, y = frame.origin.y - (local.y + local.h) / local.h * h;
    const SDL_Rect picture{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
    const SDL_Rect screen{0, 0, renderer.Width(), renderer.Height()};
    SDL_Rect area{};
    // Entirely off screen counts as done, so the caller does not draw it again.
    if (!SDL_IntersectRect(&picture, &screen, &area)) return true;

    // The middle on screen, grown by a source pixel and a screen pixel each side: the
    // filter mixes each source pixel into its neighbours' screen pixels.
    SDL_Rect middle{0, 0, 0, 0};
    if (!SDL_RectEmpty(&border.middle)) {
        const float sx = w / src.w, sy = h / src.h;
        // At 2 screen pixels per source pixel, with x 0 and a middle from 10 to 30, left is 17 and
        // right is 63.
        const int left = static_cast<int>(std::floor(x + (border.middle.x - 1) * sx)) - 1;
        const int top = static_cast<int>(std::floor(y + (border.middle.y - 1) * sy)) - 1;
        const int right = static_cast<int>(std::ceil(x + (border.middle.x + border.middle.w + 1) * sx)) + 1;
        const int bottom = static_cast<int>(std::ceil(y + (border.middle.y + border.middle.h + 1) * sy)) + 1;
        const SDL_Rect grown{left, top, right - left, bottom - top};
        if (SDL_IntersectRect(&grown, &area, &middle)) {
            // The full picture is drawn under a clip instead of cutting the source, so the
            // sampling matches an ordinary draw.
            renderer.PushClip(middle);
            frame.DrawTexture(renderer, texture, src, local, tint);
            renderer.PopClip();
        }
    }
    const Color fill = border.color * tint;
    const auto fillRect = [&](int fx, int fy, int fw, int fh) {
        if (fw > 0 && fh > 0)
            renderer.FillRect({static_cast<float>(fx), static_cast<float>(fy), static_cast<float>(fw), static_cast<float>(fh)},
                              fill);
    };
    // Reached with an empty middle when the picture is one colour throughout or its middle lies
    // outside the visible area; a single fill then covers it.
    if (SDL_RectEmpty(&middle)) {
        fillRect(area.x, area.y, area.w, area.h);
        return true;
    }
    // The four strips must not overlap, or a translucent colour would blend twice. For an area of
    // 100x80 at 0,0 and a middle of 50x40 at 20,10, the top is 100x10, the bottom 100x30, the left
    // 20x40 and the right 30x40.
    fillRect(area.x, area.y, area.w, middle.y - area.y);
    fillRect(area.x, middle.y + middle.h, area.w, area.y + area.h - middle.y - middle.h);
    fillRect(area.x, middle.y, middle.x - area.x, middle.h);
    fillRect(middle.x + middle.w, middle.y, area.x + area.w - middle.x - middle.w, middle.h);
    return true;
}

const Texture* Image::Panel(Renderer& renderer, int width, int height, const PanelStyle& scaled)
{
    // The renderer is compared too, because a texture belongs to the renderer that created it.
    if (_panel && _panelRenderer == &renderer && _panelWidth == width && _panelHeight == height && SameStyle(_panelStyle, scaled))
        return _panel.get();
    SurfacePtr surface = ArtKit::Panel(width, height, scaled);
    if (!surface) return nullptr;
    _panel = std::make_shared<Texture>(Texture::FromSurface(renderer, *surface));
    _panelRenderer = &renderer;
    _panelWidth = width;
    _panelHeight = height;
    _panelStyle = scaled;
    return _panel->Valid() ? _panel.get() : nullptr;
}

} // namespace engine

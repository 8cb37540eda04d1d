/*
 * Turns a string into a texture at screen resolution and places it in the element's rectangle.
 * Draw takes the layout from UiRect, has FittedStyle convert the style to pixels and shrink it if
 * asked, renders the text, then converts the texture's size back to canvas units to align it. The
 * last fitted size is kept between draws, so unchanged text is not measured again each frame.
 */
#include "engine/ui/TextBox.hpp"

#include "engine/render/Texture.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

TextStyle TextBox::Scaled(float canvasScale, int width) const
{
    TextStyle s = style;
    // At least one pixel, however small the canvas scale gets.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(style.pixelSize * canvasScale)));
    s.maxWidth = wrap ? width : 0;
    s.outline = static_cast<int>(std::lround(style.outline * canvasScale));
    s.shadowX = static_cast<int>(std::lround(style.shadowX * canvasScale));
    s.shadowY = static_cast<int>(std::lround(style.shadowY * canvasScale));
    return s;
}

TextStyle TextBox::FittedStyle(TextLayout& layout, float canvasScale, int width, int height)
{
    TextStyle s = Scaled(canvasScale, width);
    if (!bestFit) return s;
    // The stored result is just the pixel size; the other scaled values in s are computed afresh
    // on each call.
    if (_fitText == text && _fitStyle == style && _fitWidth == width && _fitHeight == height && _fitScale == canvasScale) {
        s.pixelSize = _fitPixelSize;
        return s;
    }
    const int smallest = std::max(1, static_cast<int>(std::lround(minPixelSize * canvasScale)));
    while (s.pixelSize > smallest) {
        const auto [w, h] = layout.Measure(text, s);
        if (w <= width && h <= height) break;
        // Steps shrink with the size: 60 goes to 55, 51, 47, and below 24 it drops by one pixel.
        // The size stops at smallest, which is accepted without measuring, so very long text can
        // still overflow there.
        s.pixelSize = std::max(smallest, s.pixelSize - std::max(1, s.pixelSize / 12));
    }
    _fitText = text;
    _fitStyle = style;
    _fitWidth = width;
    _fitHeight = height;
    _fitScale = canvasScale;
    _fitPixelSize = s.pixelSize;
    return s;
}

void TextBox::Draw(const DrawContext& context)
{
    if (text.empty() || !context.graphics.text) return;
    const Color tint = color.Faded(Alpha());
    if (tint.a == 0) return;
    const UiLayout layout = UiRect::LayoutOf(Object());
    const Rect& r = layout.rect;
    const float cs = layout.canvasScale;
    TextRenderer& renderer = *context.graphics.text;
    const TextStyle s =
        FittedStyle(renderer.Layout(), cs, static_cast<int>(std::lround(r.w * cs)), static_cast<int>(std::lround(r.h * cs)));
    const auto texture = renderer.Render(text, s);
    if (!texture || !texture->Valid()) return;

    // Place the text block (the texture less its outline and shadow margin).
    const float w = texture->Width() / cs, h = texture->Height() / cs, m = TextRenderer::Margin(s) / cs;
    // The margin hangs outside the rectangle so that the text itself meets the edge. With a 120
    // wide texture, a margin of 10 and a rectangle from 0 to 300, right alignment gives x = 190:
    // the texture ends at 310 and the text at 300. Centring needs no correction, as the margins on
    // both sides cancel out.
    float x = r.x - m;
    if (s.align == TextAlign::Right)
        x = r.x + r.w - (w - m);
    else if (s.align == TextAlign::Center)
        x = r.x + (r.w - w) / 2;
    float y = r.y + (r.h - h) / 2;
    if (verticalAlign == VerticalAlign::Top)
        y = r.y + r.h + m - h;
    else if (verticalAlign == VerticalAlign::Bottom)
        y = r.y - m;
    layout.frame.DrawTexture(context.renderer, *texture, {0, 0, texture->Width(), texture->Height()}, {x, y, w, h}, tint);
}

} // namespace engine

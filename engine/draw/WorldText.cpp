/*
 * Renders a string to a texture at the camera's current pixel density and draws it as a rectangle
 * in the world. World sizes become pixels for the text renderer, and the texture's pixel size is
 * turned back into world units for ScreenFrame.
 */
#include "engine/draw/WorldText.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/draw/ScreenFrame.hpp"
#include "engine/render/Texture.hpp"
#include "engine/text/TextRenderer.hpp"

#include <cmath>

namespace engine {

void WorldText::Draw(const DrawContext& context)
{
    if (text.empty() || !context.camera || !context.graphics.text) return;
    const Color tint = color.Faded(Alpha());
    if (tint.a == 0) return;
    const float ppu = context.camera->PixelsPerUnit();
    TextStyle s = style;
    // At 100 pixels per unit a fontSize of 0.5 gives 50 pixels; far zoomed out, it stays at 1 or
    // more.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
    s.maxWidth = static_cast<int>(std::lround(maxWidth * ppu));
    const auto texture = context.graphics.text->Render(text, s);
    if (!texture || !texture->Valid()) return;

    // OfWorld multiplies by ppu again, so at a transform scale of 1 each texture pixel covers one
    // screen pixel.
    const float w = texture->Width() / ppu, h = texture->Height() / ppu;
    const float x = s.align == TextAlign::Right ? -w : s.align == TextAlign::Center ? -w / 2 : 0.0f;
    const ScreenFrame frame = ScreenFrame::OfWorld(GetTransform(), *context.camera);
    frame.DrawTexture(context.renderer, *texture, {0, 0, texture->Width(), texture->Height()}, {x, -h / 2, w, h}, tint);
}

} // namespace engine

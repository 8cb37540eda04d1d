/*
 * Draws laid-out text onto a surface and keeps the resulting textures in a least-recently-used
 * cache. Render looks up a key made of text and style; on a miss it calls RenderSurface, uploads
 * the result and may evict the oldest entry. RenderSurface stacks up to three DrawPass calls over
 * one layout, so shadow, outline and fill share the same run positions.
 */
#include "engine/text/TextRenderer.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"

#include <SDL_ttf.h>

#include <cstdlib>

namespace engine {

namespace {

std::string CacheKey(std::string_view text, const TextStyle& s)
{
    std::string key(text);
    // Keeps digits at the end of the text from running into the first style number.
    key += '\0';
    for (int value : {static_cast<int>(s.face), s.pixelSize, s.maxWidth, static_cast<int>(s.align), static_cast<int>(s.direction),
                      static_cast<int>(s.lineSpacing * 1000.0f), s.outline, s.shadowX, s.shadowY})
        key += std::to_string(value) + ',';
    for (Color c : {s.color, s.outlineColor, s.shadowColor}) key += std::to_string(c.r << 24 | c.g << 16 | c.b << 8 | c.a) + ',';
    return key;
}

} // namespace

// At least one entry is kept, so the same text drawn twice in a row still hits the cache.
TextRenderer::TextRenderer(Renderer& renderer, FontLibrary& fonts, std::size_t cacheCapacity)
    : _renderer(renderer), _layout(fonts), _capacity(std::max<std::size_t>(cacheCapacity, 1))
{
}

std::shared_ptr<Texture> TextRenderer::Render(std::string_view text, const TextStyle& style)
{
    if (text.empty()) return nullptr;
    std::string key = CacheKey(text, style);
    if (auto it = _index.find(key); it != _index.end()) {
        // Splicing moves the list node without invalidating iterators, so the one held in the
        // index stays good.
        _entries.splice(_entries.begin(), _entries, it->second);
        return it->second->second;
    }
    SurfacePtr surface = RenderSurface(text, style);
    if (!surface) return nullptr;
    auto texture = std::make_shared<Texture>(Texture::FromSurface(_renderer, *surface));
    // The list holds its own copy of the key, which is how eviction finds the matching index
    // entry.
    _entries.emplace_front(key, texture);
    _index.emplace(std::move(key), _entries.begin());
    if (_entries.size() > _capacity) {
        // The index entry goes first, as its key is read from the list node that is removed next.
        _index.erase(_entries.back().first);
        _entries.pop_back();
    }
    return texture;
}

int TextRenderer::Margin(const TextStyle& style)
{
    // An outline of 2 with a shadow at 3,-5 gives 7 on all four sides, enough whichever way the
    // shadow falls.
    return std::max(0, style.outline) + std::max(std::abs(style.shadowX), std::abs(style.shadowY));
}

SurfacePtr TextRenderer::RenderSurface(std::string_view text, const TextStyle& style)
{
    const TextBlock block = _layout.Layout(text, style);
    if (block.lines.empty()) return nullptr;
    const int margin = Margin(style);
    SurfacePtr surface = CreateRgbaSurface(block.width + margin * 2, block.height + margin * 2);
    if (!surface) return nullptr;
    // Later passes cover earlier ones, so the order is shadow, outline, fill. The shadow takes the
    // outline's thickness to match the outlined shape.
    if (style.shadowX != 0 || style.shadowY != 0)
        DrawPass(*surface, block, style, style.shadowColor, margin + style.shadowX, margin + style.shadowY, style.outline);
    if (style.outline > 0) DrawPass(*surface, block, style, style.outlineColor, margin, margin, style.outline);
    DrawPass(*surface, block, style, style.color, margin, margin, 0);
    return surface;
}

void TextRenderer::DrawPass(SDL_Surface& target, const TextBlock& block, const TextStyle& style, Color color, int dx, int dy,
                            int outline)
{
    FontLibrary& fonts = _layout.Fonts();
    for (const TextLine& line : block.lines) {
        for (const TextRun& run : line.runs) {
            TTF_Font* font = fonts.ForRun(style.face, run.script, style.pixelSize, run.rightToLeft);
            if (!font) continue;
            // An outlined glyph grows by the outline on every side.
            TTF_SetFontOutline(font, outline);
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, run.text.c_str(), {color.r, color.g, color.b, color.a}));
            // The font object is shared with measuring and with other runs, so no outline may stay
            // set on it.
            TTF_SetFontOutline(font, 0);
            // Moving back by the outline keeps the passes aligned: with run.x 10, dx 7 and outline
            // 2 the picture starts at 15 and the letter body at 17, just where the fill pass puts
            // it.
            if (glyphs) BlendOver(target, *glyphs, run.x + dx - outline, run.y + dy - outline);
        }
    }
}

} // namespace engine

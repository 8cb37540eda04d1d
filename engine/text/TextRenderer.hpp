#pragma once

#include "engine/render/Surface.hpp"
#include "engine/text/TextLayout.hpp"

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Renderer;
class Texture;

// Draws laid-out text into textures, caching the most recent ones so text
// redrawn every frame costs a look-up.
class TextRenderer {
public:
    TextRenderer(Renderer& renderer, FontLibrary& fonts, std::size_t cacheCapacity = 256);

    // The text as one texture the size of its block (plus outline and shadow
    // margins); nullptr for empty text. The texture stays valid after eviction.
    std::shared_ptr<Texture> Render(std::string_view text, const TextStyle& style);
    // Same pixels as a surface, for baking text into generated art.
    SurfacePtr RenderSurface(std::string_view text, const TextStyle& style);
    // Pixels between a block's top-left and the texture's top-left.
    static int Margin(const TextStyle& style);

    TextLayout& Layout() { return _layout; }
    std::size_t CachedCount() const { return _entries.size(); }

private:
    void DrawPass(SDL_Surface& target, const TextBlock& block, const TextStyle& style, Color color, int dx, int dy, int outline);

    Renderer& _renderer;
    TextLayout _layout;
    std::size_t _capacity;
    using Entry = std::pair<std::string, std::shared_ptr<Texture>>;
    std::list<Entry> _entries; // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
};

} // namespace engine

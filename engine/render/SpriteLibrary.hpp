#pragma once

#include "engine/platform/Files.hpp"
#include "engine/render/Surface.hpp"

#include <SDL_rect.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Renderer;
class Texture;

// A named piece of a texture with its world size and anchor.
struct Sprite {
    std::shared_ptr<Texture> texture;
    SDL_Rect src{0, 0, 0, 0};
    float pixelsPerUnit = 100.0f;
    SDL_FPoint pivot{0.5f, 0.5f}; // 0..1 from the top-left of src
};

// Paints a sprite when it is first asked for; a sprite without a texture counts as absent.
using SpriteMaker = std::function<Sprite()>;

// Every sprite the game draws, by name. A sprite may be added ready or as a maker, so
// art nobody draws in a session is never painted.
class SpriteLibrary {
public:
    // A name added twice keeps the later sprite (or maker).
    void Add(const std::string& name, Sprite sprite);
    // The whole texture as one sprite.
    void Add(const std::string& name, std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);
    void AddMaker(const std::string& name, SpriteMaker make);
    // A maker for a picture painted on first use into a texture of the renderer, which
    // must outlive the library.
    void AddPainting(const std::string& name, Renderer& renderer, std::function<SurfacePtr()> paint,
                     float pixelsPerUnit = 100.0f);
    // A maker for a picture decoded on first use (a PNG: decode must be safe on any thread,
    // and may fail with a null surface, reported as why on the main thread). Given the
    // picture's size, Outline() knows the sprite before it is decoded.
    void AddDecoding(const std::string& name, Renderer& renderer, std::function<SurfacePtr()> decode, float pixelsPerUnit,
                     std::string why, SDL_Point size = {0, 0});
    // Makes these names' decoded pictures now, decoding them on a few worker threads side
    // by side (each is uploaded as soon as it is ready, so few decoded pictures wait at
    // once). Names that are ready, painted or unknown are skipped.
    void Prefetch(const std::vector<std::string_view>& names) const;
    // nullptr when absent; each missing name is logged once. Runs the name's maker once.
    const Sprite* Find(std::string_view name) const;
    // The sprite's size, world scale and pivot without making it: a ready sprite, or a
    // decoding of known size (without a texture); null for anything else.
    const Sprite* Outline(std::string_view name) const;
    // True for a ready sprite and for one a maker will paint.
    bool Has(std::string_view name) const;
    // Sorted names that start with prefix.
    std::vector<std::string> NamesWithPrefix(std::string_view prefix) const;
    std::size_t Size() const { return _sprites.size() + _makers.size(); }
    // Sprites painted so far (makers not yet run are not counted).
    std::size_t MadeCount() const { return _sprites.size(); }

    // Every PNG the content index names in folder becomes the sprite named by its file stem. One that
    // replaces a generated sprite keeps its pivot and world size. Returns how
    // many were loaded.
    int LoadFolder(Renderer& renderer, const Path& folder);

private:
    struct Decoding {
        Renderer* renderer = nullptr;
        std::function<SurfacePtr()> decode;
        float pixelsPerUnit = 100.0f;
        std::string why;
        Sprite outline; // no texture; src is empty when the size is not known
        struct Result {
            SurfacePtr surface;
            std::string error; // SDL's, taken on the thread that decoded
        };
        Result Decode() const;
        Sprite Upload(Result decoded) const;
    };
    // Decodings not yet made, by name.
    mutable std::map<std::string, std::shared_ptr<const Decoding>, std::less<>> _decodings;
    // Finding a name may run its maker, which fills the ready list.
    mutable std::map<std::string, Sprite, std::less<>> _sprites;
    mutable std::map<std::string, SpriteMaker, std::less<>> _makers;
    mutable std::set<std::string, std::less<>> _reportedMissing;
};

} // namespace engine

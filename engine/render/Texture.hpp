#pragma once

#include "engine/platform/Files.hpp"
#include "engine/render/Surface.hpp"

#include <SDL_rect.h>

#include <cstdint>
#include <optional>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

// A PNG of the content, decoded; null when it cannot be read (IMG_GetError says why).
// Safe on any thread.
SurfacePtr DecodePng(const Path& file);
// A PNG's width and height from its header, without decoding it; nothing when the file is
// not a PNG or cannot be read.
std::optional<SDL_Point> PngSize(const Path& file);

// An owned GPU (or software) texture with alpha blending on. Move-only; it
// must not outlive the Renderer that made it.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Each returns an empty texture (and logs) on failure.
    static Texture FromSurface(Renderer& renderer, SDL_Surface& surface);
    // width * height pixels of R, G, B, A bytes, row after row.
    static Texture FromPixels(Renderer& renderer, const uint8_t* rgba, int width, int height);
    static Texture FromPng(Renderer& renderer, const Path& file);

    bool Valid() const { return _texture != nullptr; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    SDL_Texture* Sdl() const { return _texture; }
    // Every pixel fully covers what is under it, so it can be copied without blending.
    bool Opaque() const { return _opaque; }
    // Unique for the life of the process, so a new texture never passes for an old one.
    std::uint64_t Id() const { return _id; }

private:
    friend class Renderer;

    // A copy of part of the texture made at the size it is drawn, so a picture drawn at one
    // size frame after frame is copied pixel for pixel instead of filtered each time.
    struct Scaled {
        SDL_Rect src{0, 0, 0, 0};
        int width = 0, height = 0;
        Uint8 r = 255, g = 255, b = 255; // the tint's colour, baked in: a tinted copy is a plain copy
        SDL_Texture* texture = nullptr;  // made once the same size is asked for twice running
    };
    void DropScaled() const;

    SDL_Texture* _texture = nullptr;
    std::uint64_t _id = 0;
    bool _opaque = false;
    mutable Scaled _scaled;
    int _width = 0;
    int _height = 0;
};

} // namespace engine

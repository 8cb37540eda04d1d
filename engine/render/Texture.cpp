/*
 * Turns surfaces, raw pixels and PNG files into SDL textures that free themselves. FromPixels and
 * FromPng both end in FromSurface, which sets the id, size, opacity and blend mode. A failure on
 * the way leaves an empty texture with id 0. DecodePng and PngSize need no renderer, so a picture
 * can be decoded or measured before any texture exists.
 */
#include "engine/render/Texture.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Surface.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

namespace {

// Answers false whenever it cannot tell, which only costs the caller a blend.
bool EveryPixelOpaque(SDL_Surface& surface)
{
    const SDL_PixelFormat& format = *surface.format;
    // Without an alpha mask, only a palette could still hold see-through colours, so paletted
    // surfaces of one byte or less per pixel are not called opaque.
    if (format.Amask == 0) return format.BytesPerPixel > 1 || !format.palette;
    if (format.BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; opaque && y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] & format.Amask) != format.Amask) {
                opaque = false;
                break;
            }
    }
    // The scan ends through the flag and not a return, so the lock is released on either outcome.
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return opaque;
}

} // namespace

Texture::~Texture()
{
    DropScaled();
    if (_texture) SDL_DestroyTexture(_texture);
}

void Texture::DropScaled() const
{
    if (_scaled.texture) SDL_DestroyTexture(_scaled.texture);
    // Forgetting the pointer along with its size keeps the copy from being destroyed twice.
    _scaled = {};
}

// The source is left empty, so its destructor has nothing to destroy.
Texture::Texture(Texture&& other) noexcept
    : _texture(std::exchange(other._texture, nullptr)), _id(std::exchange(other._id, 0)),
      _opaque(std::exchange(other._opaque, false)), _scaled(std::exchange(other._scaled, {})),
      _width(std::exchange(other._width, 0)), _height(std::exchange(other._height, 0))
{
}

Texture& Texture::operator=(Texture&& other) noexcept
{
    // Assigning a texture to itself would otherwise destroy the handle it is about to keep.
    if (this != &other) {
        DropScaled();
        if (_texture) SDL_DestroyTexture(_texture);
        _texture = std::exchange(other._texture, nullptr);
        _id = std::exchange(other._id, 0);
        _opaque = std::exchange(other._opaque, false);
        _scaled = std::exchange(other._scaled, {});
        _width = std::exchange(other._width, 0);
        _height = std::exchange(other._height, 0);
    }
    return *this;
}

Texture Texture::FromSurface(Renderer& renderer, SDL_Surface& surface)
{
    Texture texture;
    texture._texture = SDL_CreateTextureFromSurface(renderer.Sdl(), &surface);
    if (!texture._texture) {
        Log::Error(std::string("Texture creation failed: ") + SDL_GetError());
        return texture;
    }
    static std::uint64_t made = 0;
    // Counting starts at 1, which leaves 0 to empty textures. The counter has no lock, so textures
    // are made on one thread.
    texture._id = ++made;
    texture._width = surface.w;
    texture._height = surface.h;
    texture._opaque = EveryPixelOpaque(surface);
    SDL_SetTextureBlendMode(texture._texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture._texture, SDL_ScaleModeLinear);
    return texture;
}

Texture Texture::FromPixels(Renderer& renderer, const uint8_t* rgba, int width, int height)
{
    // The surface borrows the caller's pixels without copying them; they need to last only until
    // this function returns.
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error(std::string("Texture creation failed: ") + SDL_GetError());
        return {};
    }
    return FromSurface(renderer, *surface);
}

SurfacePtr DecodePng(const Path& file)
{
    SDL_RWops* stream = Assets::Open(file);
    // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
    return SurfacePtr(stream ? IMG_Load_RW(stream, 1) : nullptr);
}

std::optional<SDL_Point> PngSize(const Path& file)
{
    // The signature, then the IHDR chunk's length and type, then width and height, big-endian.
    static constexpr unsigned char kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    SDL_RWops* stream = Assets::Open(file);
    if (!stream) return std::nullopt;
    unsigned char head[24] = {};
    // Asks for one block of 24 bytes, so a shorter file reads as 0 blocks and is refused.
    const bool read = SDL_RWread(stream, head, sizeof head, 1) == 1;
    SDL_RWclose(stream);
    if (!read || !std::equal(std::begin(kStart), std::end(kStart), head)) return std::nullopt;
    // Joins four bytes, highest first: 0, 0, 1, 44 gives 256 + 44 = 300.
    const auto word = [&head](int at) {
        return static_cast<int>((std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
                                (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]});
    };
    const SDL_Point size{word(16), word(20)};
    // A value with its top bit set turns negative as an int and is refused here along with 0.
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return size;
}

Texture Texture::FromPng(Renderer& renderer, const Path& file)
{
    const SurfacePtr surface = DecodePng(file);
    if (!surface) {
        Log::Error("Image could not be read: " + file.string() + " (" + IMG_GetError() + ")");
        return {};
    }
    return FromSurface(renderer, *surface);
}

} // namespace engine

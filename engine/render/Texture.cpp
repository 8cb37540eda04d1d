#include "engine/render/Texture.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Surface.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

namespace engine {

Texture::~Texture()
{
    if (_texture)
        SDL_DestroyTexture(_texture);
}

Texture::Texture(Texture&& other) noexcept
    : _texture(std::exchange(other._texture, nullptr)),
      _width(std::exchange(other._width, 0)),
      _height(std::exchange(other._height, 0))
{
}

Texture& Texture::operator=(Texture&& other) noexcept
{
    if (this != &other) {
        if (_texture)
            SDL_DestroyTexture(_texture);
        _texture = std::exchange(other._texture, nullptr);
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
    texture._width = surface.w;
    texture._height = surface.h;
    SDL_SetTextureBlendMode(texture._texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture._texture, SDL_ScaleModeLinear);
    return texture;
}

Texture Texture::FromPixels(Renderer& renderer, const uint8_t* rgba, int width, int height)
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error(std::string("Texture creation failed: ") + SDL_GetError());
        return {};
    }
    return FromSurface(renderer, *surface);
}

Texture Texture::FromPng(Renderer& renderer, const std::filesystem::path& file)
{
    SurfacePtr surface(IMG_Load(file.string().c_str()));
    if (!surface) {
        Log::Error("Image could not be read: " + file.string() + " (" + IMG_GetError() + ")");
        return {};
    }
    return FromSurface(renderer, *surface);
}

} // namespace engine

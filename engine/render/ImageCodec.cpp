/*
 * Turns encoded picture bytes into an RGBA32 surface and writes surfaces out as PNG, passing back
 * the library's message on failure.
 */
#include "engine/render/ImageCodec.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

DecodedImage DecodeImage(std::span<const unsigned char> bytes)
{
    DecodedImage image;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
    SurfacePtr decoded(stream ? IMG_Load_RW(stream, 1) : nullptr);
    if (!decoded) {
        image.error = IMG_GetError();
        return image;
    }
    image.surface.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!image.surface) image.error = SDL_GetError();
    return image;
}

bool SavePng(SDL_Surface& surface, const Path& file, std::string& error)
{
    // On success error keeps whatever it held.
    if (IMG_SavePNG(&surface, file.string().c_str()) == 0) return true;
    error = IMG_GetError();
    return false;
}

} // namespace engine

#include "engine/render/ImageCodec.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iterator>

namespace engine {

DecodedImage DecodeImage(std::span<const unsigned char> bytes)
{
    DecodedImage image;
    // Downloaded bytes reach only the PNG and JPEG decoders: SDL_image would otherwise guess
    // among a dozen formats (SVG, TGA, XCF ...), whose decoders see far less hostile input.
    constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr unsigned char kJpeg[] = {0xFF, 0xD8, 0xFF};
    const auto startsWith = [&bytes](const auto& magic) {
        return bytes.size() >= std::size(magic) && std::equal(std::begin(magic), std::end(magic), bytes.begin());
    };
    const bool png = startsWith(kPng);
    if (!png && !startsWith(kJpeg)) {
        image.error = "not a PNG or JPEG picture";
        return image;
    }
    // The format's own loader: the typed loader would still sniff every other format first.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr decoded(stream ? (png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream)) : nullptr);
    if (stream) SDL_RWclose(stream);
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

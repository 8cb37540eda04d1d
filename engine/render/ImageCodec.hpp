#pragma once

#include "engine/platform/Files.hpp"
#include "engine/render/Surface.hpp"

#include <span>
#include <string>

namespace engine {

// Pictures from outside the game (downloaded banners): decoded from PNG or JPEG bytes (no
// other format is tried), kept as PNG files.
struct DecodedImage {
    SurfacePtr surface; // RGBA32; empty when the bytes are not a picture
    std::string error;
};

DecodedImage DecodeImage(std::span<const unsigned char> bytes);
// False (with the reason in error) when the file cannot be written.
bool SavePng(SDL_Surface& surface, const Path& file, std::string& error);

} // namespace engine

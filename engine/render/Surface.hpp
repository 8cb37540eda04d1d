#pragma once

#include <memory>

struct SDL_Surface;

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
// An owned SDL surface.
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A transparent surface in RGBA32 byte order (R, G, B, A in memory), the one
// format the engine's software drawing uses.
SurfacePtr CreateRgbaSurface(int width, int height);

// Composites src (any format) over dst (RGBA32) at (x, y) with straight-alpha "over"; SDL's own blit
// darkens edges when the destination is transparent.
void BlendOver(SDL_Surface& dst, const SDL_Surface& src, int x, int y);

} // namespace engine

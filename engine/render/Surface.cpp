/*
 * Creates, frees and composites SDL surfaces for drawing in memory, with RGBA32 as the format that
 * blending reads and writes.
 */
#include "engine/render/Surface.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine {

void SurfaceDeleter::operator()(SDL_Surface* surface) const
{
    SDL_FreeSurface(surface);
}

SurfacePtr CreateRgbaSurface(int width, int height)
{
    // Sizes below 1 are raised to 1, so the surface can be larger than asked for.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32));
    if (surface) SDL_FillRect(surface.get(), nullptr, 0);
    return surface;
}

void BlendOver(SDL_Surface& dst, const SDL_Surface& src, int x, int y)
{
    if (dst.format->format != SDL_PIXELFORMAT_RGBA32) return;
    SurfacePtr converted;
    const SDL_Surface* source = &src;
    if (src.format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&src), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return;
        source = converted.get();
    }
    // Clips to both surfaces: a source 10 wide at x = -3 fills columns 0 to 6 from its columns 3
    // to 9.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst.w, x + source->w), y1 = std::min(dst.h, y + source->h);
    for (int py = y0; py < y1; ++py) {
        auto* out = static_cast<uint8_t*>(dst.pixels) + py * dst.pitch;
        const auto* in = static_cast<const uint8_t*>(source->pixels) + (py - y) * source->pitch;
        for (int px = x0; px < x1; ++px) {
            const uint8_t* s = in + (px - x) * 4;
            uint8_t* d = out + px * 4;
            const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            const float oa = sa + da * (1.0f - sa);
            if (oa <= 0.0f) continue;
            // Dividing by oa undoes the alpha weighting. Over an empty pixel da is 0 and oa equals
            // sa, so the source colour comes through unchanged.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * sa + d[c] * da * (1.0f - sa)) / oa + 0.5f);
            d[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
        }
    }
}

} // namespace engine

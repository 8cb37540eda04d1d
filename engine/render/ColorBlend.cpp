#include "engine/render/ColorBlend.hpp"

#include <SDL_surface.h>

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Four pixels at once (the compilers' vector extension; the same sums as one pixel).
using Lanes = Uint32 __attribute__((vector_size(16)));

template <typename T>
T Blended(T p, Uint32 turn, Uint32 keep, Uint32 added)
{
    p ^= turn;
    const T even = ((p & 0x00FF00FFu) * keep >> 8) & 0x00FF00FFu;
    const T odd = ((p >> 8 & 0x00FF00FFu) * keep) & 0xFF00FF00u;
    return ((even | odd) + added) ^ turn;
}

} // namespace

bool CanBlendColor(const SDL_Surface& surface)
{
    const SDL_PixelFormat& f = *surface.format;
    const auto byteLane = [](Uint32 mask, Uint8 shift) { return mask == (0xFFu << shift) && shift % 8 == 0; };
    return f.BytesPerPixel == 4 && byteLane(f.Rmask, f.Rshift) && byteLane(f.Gmask, f.Gshift) && byteLane(f.Bmask, f.Bshift) &&
           (f.Amask == 0 || byteLane(f.Amask, f.Ashift));
}

void BlendColor(SDL_Surface& surface, const SDL_Rect& area, Color color)
{
    SDL_Rect clipped{};
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    if (color.a == 0 || !CanBlendColor(surface) || !SDL_IntersectRect(&area, &whole, &clipped)) return;
    const SDL_PixelFormat& f = *surface.format;
    if (color.a == 255) {
        SDL_FillRect(&surface, &clipped, SDL_MapRGBA(&f, color.r, color.g, color.b, color.a));
        return;
    }
    // Each channel becomes (c * a >> 8) + (d * (255 - a) >> 8), as SDL blends a picture. The
    // alpha channel is turned over first and back after, so it becomes the "over" of the two
    // alphas by the same sum. Two channels of a pixel at a time, in 16-bit lanes: a product
    // never reaches the next lane, nor does a sum carry into it.
    const Uint32 a = color.a, keep = 255 - a;
    const Uint32 added = ((color.r * a >> 8) << f.Rshift) | ((color.g * a >> 8) << f.Gshift) | ((color.b * a >> 8) << f.Bshift);
    const Uint32 turn = f.Amask;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return;
    const int width = clipped.w, pitch = surface.pitch;
    Uint8* first = static_cast<Uint8*>(surface.pixels) + clipped.y * pitch + clipped.x * 4;
    for (int y = 0; y < clipped.h; ++y) {
        Uint8* row = first + y * pitch;
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            Lanes p;
            std::memcpy(&p, row + x * 4, sizeof p);
            p = Blended(p, turn, keep, added);
            std::memcpy(row + x * 4, &p, sizeof p);
        }
        for (; x < width; ++x) {
            Uint32 p;
            std::memcpy(&p, row + x * 4, sizeof p);
            p = Blended(p, turn, keep, added);
            std::memcpy(row + x * 4, &p, sizeof p);
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

} // namespace engine

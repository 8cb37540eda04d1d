#pragma once

#include "engine/render/Color.hpp"

#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

// Whether BlendColor can draw into this surface: four bytes a pixel, one byte a channel.
bool CanBlendColor(const SDL_Surface& surface);

// Lays one translucent colour over a rectangle of the surface (clipped to it), rounding
// the colour as SDL's software renderer rounds a picture blended over the screen, so a
// colour filled beside a picture of that colour shows no seam. The result's alpha is that
// of "over" (an opaque surface stays opaque). Alpha 0 leaves the surface as it is, 255 covers it.
void BlendColor(SDL_Surface& surface, const SDL_Rect& area, Color color);

} // namespace engine

#pragma once

#include "engine/render/Surface.hpp"

namespace engine {

// A smaller copy of src in RGBA32, each pixel the average of the source area it covers,
// colours weighted by their alpha so a see-through edge does not darken. Null when the
// size is not within the source's in both directions or src cannot be read. Safe on any
// thread.
SurfacePtr Shrink(const SDL_Surface& src, int width, int height);

} // namespace engine

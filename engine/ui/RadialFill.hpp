#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"

#include <SDL_rect.h>

namespace engine {

class Renderer;
class Texture;
struct ScreenFrame;

// Draws the part of a textured rectangle swept by a hand from twelve o'clock,
// clockwise on screen (counter-clockwise when asked), amount 0..1 of a turn.
void DrawRadialFill(Renderer& renderer, const Texture& texture, const SDL_Rect& src, const Rect& local, const ScreenFrame& frame,
                    Color tint, float amount, bool counterClockwise);

} // namespace engine

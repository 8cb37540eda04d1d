#pragma once

#include "engine/render/Color.hpp"

#include <SDL_rect.h>

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// A picture that is one colour all round a middle part, like a veil with a hole in it.
struct UniformBorder {
    Color color;     // of the picture's top-left pixel, and of every pixel outside the middle
    SDL_Rect middle; // the smallest rectangle holding every pixel of another colour; empty when none is
};

// The border of width x height RGBA32 pixels; nullopt when the middle is the whole picture.
std::optional<UniformBorder> FindUniformBorder(std::span<const uint8_t> rgba, int width, int height);

} // namespace engine

/*
 * Finds the bounding box of all pixels that differ from the top-left one, in a single pass.
 */
#include "engine/render/UniformBorder.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

std::optional<UniformBorder> FindUniformBorder(std::span<const uint8_t> rgba, int width, int height)
{
    // Widened before multiplying, so a large size cannot overflow int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return std::nullopt;
    const uint8_t* corner = rgba.data();
    // Starts inside out, so right stays -1 when no pixel differs.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            if (std::memcmp(row + x * 4, corner, 4) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (left == 0 && top == 0 && right == width - 1 && bottom == height - 1) return std::nullopt;
    UniformBorder border{{corner[0], corner[1], corner[2], corner[3]}, {0, 0, 0, 0}};
    // Edges are inclusive: left 3 and right 6 give a width of 4.
    if (right >= 0) border.middle = {left, top, right - left + 1, bottom - top + 1};
    return border;
}

} // namespace engine

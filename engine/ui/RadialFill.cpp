/*
 * Builds a triangle fan round the rectangle's centre and draws it with one SDL_RenderGeometry
 * call. The swept angles are listed first, then pushed out to the rectangle's edge, then mapped
 * through the frame to screen points and through src to texture coordinates. The work happens in a
 * square space, so a wide or tall rectangle needs no case of its own.
 */
#include "engine/ui/RadialFill.hpp"

#include "engine/draw/ScreenFrame.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"

#include <SDL_render.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

void DrawRadialFill(Renderer& renderer, const Texture& texture, const SDL_Rect& src, const Rect& local, const ScreenFrame& frame,
                    Color tint, float amount, bool counterClockwise)
{
    amount = Clamp01(amount);
    if (amount <= 0 || !texture.Valid() || local.w <= 0 || local.h <= 0) return;
    // Work in the rectangle's square [-1, 1] space; the hand turns through the
    // corners at 45 + k * 90 degrees.
    const float start = 90;
    const float sweep = (counterClockwise ? 360.0f : -360.0f) * amount;
    std::vector<float> angles{start};
    for (int k = -8; k <= 8; ++k) {
        const float corner = 45.0f + 90.0f * k;
        // The strict comparisons leave out the two ends, which are added separately, so a corner
        // at the end angle is not doubled. Half a turn clockwise sweeps from 90 to -90 and picks
        // up 45 and -45.
        const bool inside = sweep < 0 ? corner < start && corner > start + sweep : corner > start && corner < start + sweep;
        if (inside) angles.push_back(corner);
    }
    if (sweep < 0)
        std::sort(angles.begin() + 1, angles.end(), std::greater<>());
    else
        std::sort(angles.begin() + 1, angles.end());
    angles.push_back(start + sweep);

    const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
    auto vertex = [&](float sx, float sy) {
        const Vec2 at = frame.Apply({local.x + (sx + 1) / 2 * local.w, local.y + (sy + 1) / 2 * local.h});
        const float u = (src.x + (sx + 1) / 2 * src.w) / texture.Width();
        // Flipped, because sy points up while texture rows run down: sy = 1 gives src.y.
        const float v = (src.y + (1 - (sy + 1) / 2) * src.h) / texture.Height();
        return SDL_Vertex{{at.x, at.y}, color, {u, v}};
    };
    std::vector<SDL_Vertex> vertices{vertex(0, 0)};
    for (float a : angles) {
        const float c = std::cos(a * kDegToRad), s = std::sin(a * kDegToRad);
        // Stretches the unit direction to the square's edge: at 45 degrees both parts are about
        // 0.707, k is about 1.414 and the point lands on (1, 1).
        const float k = 1.0f / std::max(std::fabs(c), std::fabs(s));
        vertices.push_back(vertex(c * k, s * k));
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    // Vertex colours tint here; clear what the last plain draw left on the texture.
    SDL_SetTextureColorMod(texture.Sdl(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.Sdl(), 255);
    SDL_RenderGeometry(renderer.Sdl(), texture.Sdl(), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

} // namespace engine

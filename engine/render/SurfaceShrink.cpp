#include "engine/render/SurfaceShrink.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// How much of source pixel k the span [from, to) covers.
float Coverage(int k, double from, double to)
{
    return static_cast<float>(std::min<double>(k + 1, to) - std::max<double>(k, from));
}

// Rounded half up, as the values are never negative.
Uint8 Channel(float value)
{
    return static_cast<Uint8>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

} // namespace

SurfacePtr Shrink(const SDL_Surface& source, int width, int height)
{
    if (width <= 0 || height <= 0 || width > source.w || height > source.h) return nullptr;
    SurfacePtr converted;
    const SDL_Surface* src = &source;
    if (source.format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&source), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return nullptr;
        src = converted.get();
    }
    SurfacePtr out = CreateRgbaSurface(width, height);
    if (!out) return nullptr;
    const double across = static_cast<double>(src->w) / width, down = static_cast<double>(src->h) / height;
    const auto area = static_cast<float>(across * down);
    // Each output column's source pixels and their shares, worked out once.
    const int taps = static_cast<int>(std::ceil(across)) + 1;
    std::vector<int> firstColumn(static_cast<std::size_t>(width));
    std::vector<float> columnShares(static_cast<std::size_t>(width) * taps, 0.0f);
    for (int x = 0; x < width; ++x) {
        const double left = x * across, right = (x + 1) * across;
        firstColumn[x] = static_cast<int>(left);
        for (int k = 0; k < taps && firstColumn[x] + k < src->w && firstColumn[x] + k < right; ++k)
            columnShares[static_cast<std::size_t>(x) * taps + k] = Coverage(firstColumn[x] + k, left, right);
    }
    // One output row at a time: the source rows it covers summed into a row of
    // alpha-weighted colour, so no picture-sized buffer is ever held.
    std::vector<float> row(static_cast<std::size_t>(src->w) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        const double top = y * down, bottom = (y + 1) * down;
        for (int sy = static_cast<int>(top); sy < src->h && sy < bottom; ++sy) {
            const float share = Coverage(sy, top, bottom);
            const auto* p = static_cast<const Uint8*>(src->pixels) + static_cast<std::ptrdiff_t>(sy) * src->pitch;
            for (std::size_t i = 0; i < row.size(); i += 4) {
                const float weight = p[i + 3] * share;
                row[i] += p[i] * weight;
                row[i + 1] += p[i + 1] * weight;
                row[i + 2] += p[i + 2] * weight;
                row[i + 3] += weight;
            }
        }
        auto* o = static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < width; ++x, o += 4) {
            float sum[4] = {0, 0, 0, 0};
            const float* shares = &columnShares[static_cast<std::size_t>(x) * taps];
            const float* in = &row[static_cast<std::size_t>(firstColumn[x]) * 4];
            for (int k = 0; k < taps && shares[k] > 0.0f; ++k)
                for (int c = 0; c < 4; ++c) sum[c] += in[k * 4 + c] * shares[k];
            o[3] = Channel(sum[3] / area);
            if (sum[3] <= 0) continue; // wholly see-through: stays transparent black
            for (int c = 0; c < 3; ++c) o[c] = Channel(sum[c] / sum[3]);
        }
    }
    return out;
}

} // namespace engine

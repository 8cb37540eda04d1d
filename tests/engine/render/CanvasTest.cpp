/*
 * Checks that skipping pixels outside a shape's reach never changes the picture. Every shape is
 * filled twice on equal canvases, once as built and once wrapped so that its reach is unknown, and
 * the two results must match byte for byte at several edge softnesses.
 */
#include "engine/render/Canvas.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

using namespace engine;

namespace {

// Every pixel of a canvas after one fill.
std::vector<uint8_t> Painted(const Shape& shape, float softness)
{
    Canvas canvas(96, 80);
    // A gradient gives neighbouring pixels different colours, so a fill that starts at the wrong
    // place shows up too, not just a wrong outline.
    canvas.Fill(shape, paint::RadialGradient(Color{255, 200, 90, 255}, Color{40, 90, 200, 200}, 40, 30, 60), softness);
    SurfacePtr surface = canvas.ToSurface();
    std::vector<uint8_t> pixels;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        // Copies only the visible part of each row; padding bytes could differ between two equal
        // pictures.
        pixels.insert(pixels.end(), row, row + surface->w * 4);
    }
    return pixels;
}

// A fill that only visits the shape's box paints exactly what a fill of every pixel does,
// whatever the shape, its combination and the softness of its edge (shadows are wide).
TEST(Canvas, AFillLimitedToTheShapesReachPaintsWhatAFullFillPaints)
{
    using namespace shape;
    // Includes shapes with little or nothing to paint: the far apart circles end at x 32 and start
    // at x 48, and the moved one begins at x 98 on a canvas 96 wide. Wide softness may still bring
    // their edges into view.
    const std::pair<const char*, Shape> cases[] = {
        {"rounded box", RoundedBox(40, 30, 22, 14, 6)},
        {"circle", Circle(30, 40, 18)},
        {"flat ellipse", Ellipse(50, 40, 40, 8)},
        {"tall ellipse", Ellipse(50, 40, 6, 30)},
        {"capsule", Capsule(10, 70, 80, 12, 5)},
        {"concave polygon", Polygon({{10, 10}, {80, 20}, {40, 35}, {70, 70}, {15, 60}})},
        {"star", Star(48, 40, 30, 12, 5)},
        {"heart", Heart(48, 40, 50)},
        {"union", Union(Circle(20, 20, 10), Ellipse(70, 60, 20, 10))},
        {"subtract", Subtract(Circle(48, 40, 30), RoundedBox(48, 40, 10, 50, 2))},
        {"intersect of far apart shapes", Intersect(Circle(20, 40, 12), Circle(60, 40, 12))},
        {"intersect with a half plane", Intersect(Circle(48, 40, 30), [](float, float y) { return y - 35.0f; })},
        {"grown", Grow(Ellipse(48, 40, 20, 5), 6)},
        {"shrunk to nothing", Grow(Circle(48, 40, 5), -8)},
        {"moved off the canvas", Moved(Circle(48, 40, 20), 70, -10)},
        {"outline", Outline(Ellipse(48, 40, 30, 12), 5)},
    };
    for (const auto& [name, bounded] : cases) {
        // The plain lambda returns the same distances but carries no box, which forces the full
        // fill.
        const Shape everywhere = [shape = bounded](float x, float y) { return shape(x, y); };
        for (const float softness : {1.0f, 12.0f, 40.0f})
            EXPECT_EQ(Painted(bounded, softness), Painted(everywhere, softness)) << name << ", softness " << softness;
    }
}

} // namespace

#pragma once

#include "engine/render/Color.hpp"
#include "engine/render/Surface.hpp"

#include <concepts>
#include <functional>
#include <limits>
#include <vector>

namespace engine {

// An axis-aligned box in canvas pixels. Edges may cross (x0 > x1) after a shrink or an
// intersection; such a box still grows back correctly.
struct PixelBox {
    float x0 = -std::numeric_limits<float>::infinity();
    float y0 = -std::numeric_limits<float>::infinity();
    float x1 = std::numeric_limits<float>::infinity();
    float y1 = std::numeric_limits<float>::infinity();

    PixelBox Grown(float pixels) const { return {x0 - pixels, y0 - pixels, x1 + pixels, y1 + pixels}; }
};

// Signed distance in pixels from a point to a shape's edge: negative inside. A shape also
// knows a box it lies in, so a fill only visits the pixels it can reach. Outside the box
// the distance is at least the distance to the box divided by stretch (1 for exact
// distances). A plain function converts to a shape that may reach everywhere.
class Shape {
public:
    using Distance = std::function<float(float x, float y)>;

    Shape() = default;
    template <typename F>
    requires std::invocable<const F&, float, float> &&(!std::same_as<std::remove_cvref_t<F>, Shape>)Shape(F distance)
        : _distance(std::move(distance))
    {
    }
    Shape(Distance distance, PixelBox box, float stretch = 1.0f) : _distance(std::move(distance)), _box(box), _stretch(stretch) {}

    float operator()(float x, float y) const { return _distance(x, y); }
    const PixelBox& Box() const { return _box; }
    float Stretch() const { return _stretch; }
    // Where the distance can be below `distance`.
    PixelBox Reach(float distance) const { return _box.Grown(distance * _stretch); }

private:
    Distance _distance;
    PixelBox _box;
    float _stretch = 1.0f;
};
// Colour of a fill at a point.
using Paint = std::function<Color(float x, float y)>;

// A software painting surface for generated art. Shapes are distance
// functions, so edges are anti-aliased analytically and every run paints the
// same pixels; a wide softness turns a shape into a soft shadow or glow.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Paints over what is there; softness is the edge width in pixels.
    void Fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
    void Fill(const Shape& shape, Color color, float softness = 1.0f);
    // Straight-alpha RGBA32 copy.
    SurfacePtr ToSurface() const;

private:
    int _width;
    int _height;
    std::vector<float> _premultiplied; // r, g, b, a per pixel, 0..1
};

namespace paint {
Paint VerticalGradient(Color top, Color bottom, float y0, float y1);
Paint RadialGradient(Color center, Color edge, float cx, float cy, float radius);
} // namespace paint

namespace shape {
Shape RoundedBox(float cx, float cy, float halfWidth, float halfHeight, float radius);
Shape Circle(float cx, float cy, float radius);
// Approximate distance; exact on the axes.
Shape Ellipse(float cx, float cy, float radiusX, float radiusY);
Shape Capsule(float ax, float ay, float bx, float by, float radius);
// Points in order around the outline (either winding; may be concave).
Shape Polygon(std::vector<std::pair<float, float>> points);
Shape Star(float cx, float cy, float outerRadius, float innerRadius, int points);
Shape Heart(float cx, float cy, float size);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// Grows (positive) or shrinks the shape.
Shape Grow(Shape shape, float pixels);
Shape Moved(Shape shape, float dx, float dy);
// The band of a shape's edge, thickness pixels wide, centred on it.
Shape Outline(Shape shape, float thickness);
} // namespace shape

} // namespace engine

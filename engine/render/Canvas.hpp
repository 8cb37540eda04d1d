#pragma once

#include "engine/render/Color.hpp"
#include "engine/render/Surface.hpp"

#include <functional>
#include <vector>

namespace engine {

// Signed distance in pixels from a point to a shape's edge: negative inside.
using Shape = std::function<float(float x, float y)>;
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
    std::vector<float> _premultiplied;  // r, g, b, a per pixel, 0..1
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

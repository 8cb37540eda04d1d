/*
 * Rasterises shapes given as signed distance functions into a float pixel buffer and converts the
 * result to an 8-bit surface. The shape functions return closures bundled with a bounding box and
 * a stretch factor, and the combining ones wrap the closures of their inputs, so a compound shape
 * is evaluated as a nested call for each pixel. Fill uses the box to choose pixels, turns the
 * distance at each pixel centre into coverage, asks the paint for a colour and blends it over the
 * buffer. The buffer holds premultiplied colour until ToSurface divides the alpha out again. A box
 * that is too small would cut a shape off, so each operation must carry box and stretch along with
 * the distance.
 */
#include "engine/render/Canvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

// The pixel whose centre is nearest to a canvas coordinate, clamped to 0..last.
int PixelIndex(float coordinate, int last)
{
    // Takes the last pixel whose centre is not beyond the coordinate: 3.2 gives pixel 2, centred
    // at 2.5. Clamping before the cast matters because unbounded shapes pass infinities, which an
    // int cannot hold.
    return static_cast<int>(std::clamp(std::floor(coordinate - 0.5f), 0.0f, static_cast<float>(std::max(last, 0))));
}

// What hypotf computes (a double sum, rounded once), without the library call.
float Length(float x, float y)
{
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

} // namespace

// Sizes below 1 become 1. The buffer is sized from the clamped members, which works because they
// are declared before it. All zeros means fully transparent.
Canvas::Canvas(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _premultiplied(static_cast<std::size_t>(_width) * _height * 4, 0.0f)
{
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float softness)
{
    // Keeps the division by softness below from dividing by zero.
    softness = std::max(softness, 0.01f);
    // Coverage is zero from half the softness outside the edge on, so only pixels whose
    // centre lies within that reach are visited (one pixel spare for rounding).
    const PixelBox reach = shape.Reach(softness * 0.5f).Grown(1.0f);
    // The start may clamp to _width, one past the last pixel, so a box wholly to the right gives
    // an empty loop. The rows work the same way.
    const int xBegin = PixelIndex(reach.x0, _width), xEnd = PixelIndex(reach.x1, _width - 1) + 1;
    const int yBegin = PixelIndex(reach.y0, _height), yEnd = PixelIndex(reach.y1, _height - 1) + 1;
    for (int y = yBegin; y < yEnd; ++y) {
        for (int x = xBegin; x < xEnd; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // t is 1 at half the softness inside the edge, 0.5 on it and 0 at half the softness
            // outside; the next line smooths the ramp. With softness 1, a distance of 0.25 gives t
            // = 0.25 and coverage 0.156.
            const float t = std::clamp(0.5f - shape(px, py) / softness, 0.0f, 1.0f);
            const float coverage = t * t * (3.0f - 2.0f * t);
            if (coverage <= 0.0f) continue;
            const Color c = paint(px, py);
            // Source-over blending on premultiplied values: what is already there keeps the share
            // 1 - a. Alpha 0.5 over alpha 0.5 gives 0.75.
            const float a = c.a / 255.0f * coverage;
            float* out = &_premultiplied[(static_cast<std::size_t>(y) * _width + x) * 4];
            out[0] = c.r / 255.0f * a + out[0] * (1.0f - a);
            out[1] = c.g / 255.0f * a + out[1] * (1.0f - a);
            out[2] = c.b / 255.0f * a + out[2] * (1.0f - a);
            out[3] = a + out[3] * (1.0f - a);
        }
    }
}

void Canvas::Fill(const Shape& shape, Color color, float softness)
{
    Fill(
        shape, [color](float, float) { return color; }, softness);
}

SurfacePtr Canvas::ToSurface() const
{
    SurfacePtr surface = CreateRgbaSurface(_width, _height);
    // A failed allocation is handed to the caller as a null surface.
    if (!surface) return surface;
    for (int y = 0; y < _height; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width *
        // 4.
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < _width; ++x) {
            const float* in = &_premultiplied[(static_cast<std::size_t>(y) * _width + x) * 4];
            uint8_t* out = row + x * 4;
            const float a = in[3];
            // Dividing by alpha restores the straight colour, and a fully transparent pixel gets 0
            // instead of a division by zero. Stored 0.25 with alpha 0.5 is 0.5, written as 128.
            for (int c = 0; c < 3; ++c)
                out[c] = a > 0.0f ? static_cast<uint8_t>(std::clamp(in[c] / a, 0.0f, 1.0f) * 255.0f + 0.5f) : 0;
            out[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return surface;
}

namespace paint {

Paint VerticalGradient(Color top, Color bottom, float y0, float y1)
{
    // When y1 is not above y0 the whole fill takes the top colour. The fraction is not limited
    // here, so points outside y0..y1 hand Color::Lerp values below 0 or above 1.
    return [=](float, float y) { return Color::Lerp(top, bottom, y1 > y0 ? (y - y0) / (y1 - y0) : 0.0f); };
}

Paint RadialGradient(Color center, Color edge, float cx, float cy, float radius)
{
    // The radius must not be zero, since it divides the distance.
    return [=](float x, float y) { return Color::Lerp(center, edge, Length(x - cx, y - cy) / radius); };
}

} // namespace paint

namespace shape {

namespace {

PixelBox Around(float cx, float cy, float halfWidth, float halfHeight)
{
    return {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
}

PixelBox Joined(const PixelBox& a, const PixelBox& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Growing commutes with this even for crossed boxes, so a shared stretch stays sound.
PixelBox Common(const PixelBox& a, const PixelBox& b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

} // namespace

Shape RoundedBox(float cx, float cy, float halfWidth, float halfHeight, float radius)
{
    // A radius beyond the shorter half side is cut to it, which turns that side's ends into half
    // circles.
    radius = std::min({radius, halfWidth, halfHeight});
    return Shape(
        [=](float x, float y) {
            // qx and qy are measured from the centre of the corner arc. Outside, the length term
            // counts; inside, the larger negative one does. For a 10 by 10 half size and radius 4,
            // a point 12 to the right of the centre has qx 6 and qy -6, giving 6 - 4 = 2 pixels
            // outside.
            const float qx = std::abs(x - cx) - halfWidth + radius, qy = std::abs(y - cy) - halfHeight + radius;
            return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        Around(cx, cy, halfWidth, halfHeight));
}

Shape Circle(float cx, float cy, float radius)
{
    return Shape([=](float x, float y) { return Length(x - cx, y - cy) - radius; }, Around(cx, cy, radius, radius));
}

Shape Ellipse(float cx, float cy, float radiusX, float radiusY)
{
    // Scaling to a unit circle and back by the shorter radius understates distances along the
    // longer axis. With radii 20 and 10, a point 30 along the long axis gets 5 though it is 10
    // away; the stretch of 2 makes up for this when Fill works out its reach.
    const float shorter = std::min(radiusX, radiusY);
    return Shape([=](float x, float y) { return (Length((x - cx) / radiusX, (y - cy) / radiusY) - 1.0f) * shorter; },
                 Around(cx, cy, radiusX, radiusY), std::max(radiusX, radiusY) / shorter);
}

Shape Capsule(float ax, float ay, float bx, float by, float radius)
{
    return Shape(
        [=](float x, float y) {
            const float dx = bx - ax, dy = by - ay;
            const float lengthSquared = dx * dx + dy * dy;
            // t is the nearest point on the segment, from 0 at a to 1 at b. Equal end points give
            // t = 0, and so a circle.
            const float t = lengthSquared > 0.0f ? std::clamp(((x - ax) * dx + (y - ay) * dy) / lengthSquared, 0.0f, 1.0f) : 0.0f;
            return Length(x - ax - dx * t, y - ay - dy * t) - radius;
        },
        PixelBox{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)}.Grown(radius));
}

Shape Polygon(std::vector<std::pair<float, float>> points)
{
    // The box has to be computed before the points are moved into the closure. Without points the
    // loop below never runs and every position counts as far outside.
    PixelBox box{0, 0, 0, 0};
    if (!points.empty()) {
        box = {points[0].first, points[0].second, points[0].first, points[0].second};
        for (const auto& [x, y] : points) box = Joined(box, {x, y, x, y});
    }
    return Shape(
        [points = std::move(points)](float x, float y) {
            float distance = std::numeric_limits<float>::max();
            bool inside = false;
            // j trails i and starts at the last point, so the closing edge is included.
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const auto [x0, y0] = points[j];
                const auto [x1, y1] = points[i];
                const float ex = x1 - x0, ey = y1 - y0;
                const float lengthSquared = std::max(ex * ex + ey * ey, 1e-9f);
                const float t = std::clamp(((x - x0) * ex + (y - y0) * ey) / lengthSquared, 0.0f, 1.0f);
                distance = std::min(distance, Length(x - x0 - ex * t, y - y0 - ey * t));
                // Counts the edges crossed by a ray to the right; an odd number means inside. The
                // uneven comparison counts a shared corner once and skips level edges, so y1 - y0
                // is never zero in the division.
                if ((y0 > y) != (y1 > y) && x < x0 + (y - y0) / (y1 - y0) * ex) inside = !inside;
            }
            return inside ? -distance : distance;
        },
        box);
}

Shape Star(float cx, float cy, float outerRadius, float innerRadius, int points)
{
    std::vector<std::pair<float, float>> outline;
    for (int i = 0; i < points * 2; ++i) {
        // The first point is straight up, as y grows downwards. Tips and notches alternate: five
        // points make ten corners, 36 degrees apart.
        const float angle = -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * i / points;
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        outline.emplace_back(cx + std::cos(angle) * r, cy + std::sin(angle) * r);
    }
    return Polygon(std::move(outline));
}

Shape Heart(float cx, float cy, float size)
{
    // Two arcs meeting in a point (Inigo Quilez's heart), scaled so the
    // shape is about size wide and centred on (cx, cy).
    const float k = size / 1.21f;
    // The unit heart spans |x| <= 0.25 + sqrt(2) / 4 and 0 <= y <= 0.75 + sqrt(2) / 4.
    const float reach = (0.25f + std::numbers::sqrt2_v<float> / 4.0f) * k;
    return Shape(
        [=](float x, float y) {
            // Mirrors the right half and flips y, putting the tip at the unit origin. Size 121
            // gives k = 100: the tip lies 55.2 below cy and the heart is about 110 high.
            const float px = std::abs(x - cx) / k, py = (cy + 0.552f * k - y) / k;
            if (px + py > 1.0f) return (Length(px - 0.25f, py - 0.75f) - std::numbers::sqrt2_v<float> / 4.0f) * k;
            const float m = 0.5f * std::max(px + py, 0.0f);
            // Below the arc, the nearest edge is either the notch at (0, 1) or the diagonal
            // running up from the tip; m projects the point onto that diagonal. The side of the
            // diagonal gives the sign.
            const float d = std::sqrt(std::min(px * px + (py - 1.0f) * (py - 1.0f), (px - m) * (px - m) + (py - m) * (py - m)));
            return (px - py > 0.0f ? d : -d) * k;
        },
        PixelBox{cx - reach, cy + 0.552f * k - (0.75f * k + reach), cx + reach, cy + 0.552f * k}.Grown(1.0f));
}

Shape Union(Shape a, Shape b)
{
    // Box and stretch are read before a and b are moved into the closure; the other combining
    // functions keep the same order.
    const PixelBox box = Joined(a.Box(), b.Box());
    const float stretch = std::max(a.Stretch(), b.Stretch());
    return Shape([a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); }, box, stretch);
}

Shape Subtract(Shape from, Shape cut)
{
    // Cutting never adds area, so the box of the first shape is enough.
    const PixelBox box = from.Box();
    const float stretch = from.Stretch();
    return Shape([from = std::move(from), cut = std::move(cut)](float x, float y) { return std::max(from(x, y), -cut(x, y)); },
                 box, stretch);
}

Shape Intersect(Shape a, Shape b)
{
    // A plain function has an infinite box, so intersecting with one keeps the other shape's box.
    const PixelBox box = Common(a.Box(), b.Box());
    const float stretch = std::max(a.Stretch(), b.Stretch());
    return Shape([a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); }, box, stretch);
}

Shape Grow(Shape shape, float pixels)
{
    // One unit of distance can span up to stretch pixels. An ellipse with radii 20 and 10 grown by
    // 2 reaches 24 along its long axis, so the box has to gain 4.
    const PixelBox box = shape.Box().Grown(pixels * shape.Stretch());
    const float stretch = shape.Stretch();
    return Shape([shape = std::move(shape), pixels](float x, float y) { return shape(x, y) - pixels; }, box, stretch);
}

Shape Moved(Shape shape, float dx, float dy)
{
    const PixelBox& from = shape.Box();
    const PixelBox box{from.x0 + dx, from.y0 + dy, from.x1 + dx, from.y1 + dy};
    const float stretch = shape.Stretch();
    // The point is shifted back by the offset, which moves the shape forward.
    return Shape([shape = std::move(shape), dx, dy](float x, float y) { return shape(x - dx, y - dy); }, box, stretch);
}

Shape Outline(Shape shape, float thickness)
{
    const PixelBox box = shape.Box().Grown(thickness * 0.5f * shape.Stretch());
    const float stretch = shape.Stretch();
    // The absolute value makes the distance count from the edge on both sides: thickness 4 keeps
    // everything from -2 to 2.
    return Shape([shape = std::move(shape), half = thickness * 0.5f](float x, float y) { return std::abs(shape(x, y)) - half; },
                 box, stretch);
}

} // namespace shape

} // namespace engine

/*
 * Paints small pictures in software, each at the requested size, and returns it as a surface.
 * Every picture starts on its own transparent Canvas, is filled back to front with shapes from the
 * shape namespace, and leaves through ToSurface. Because a later fill covers an earlier one, the
 * order of the Fill calls is part of the drawing: shadows come before bodies, rims before faces,
 * highlights last. Most measurements are fractions of the size, so pictures scale as a whole.
 * Nothing is kept between calls, and the only shared data is the set of constant colours.
 */
#include "engine/render/ArtKit.hpp"

#include "engine/render/Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const Color kShadow{92, 48, 20, 80};
const Color kGold{255, 224, 102, 255};
const Color kGoldDeep{240, 160, 40, 255};
const Color kGoldRim{196, 112, 26, 255};

// The edge fade of a fill is centred on the outline, so twice the blur as softness makes the
// shadow end blur pixels outside the moved body: blur 10 gives softness 20, and coverage reaches
// zero at distance 10. Call it before filling the body, or the shadow lies on top.
void SoftShadow(Canvas& canvas, const Shape& body, float offsetY, float blur, Color color = kShadow)
{
    canvas.Fill(shape::Moved(body, 0.0f, offsetY), color, blur * 2.0f);
}

// A white sheen over the top of a body, fading downwards.
void Gloss(Canvas& canvas, const Shape& body, float top, float bottom, float inset, uint8_t alpha = 110)
{
    // The lambda is a half-plane, negative above bottom, so the intersection keeps only the upper
    // part of the inset body. The gradient reaches alpha 0 at that same height, which hides the
    // straight cut.
    canvas.Fill(shape::Intersect(shape::Grow(body, -inset), [=](float, float y) { return y - bottom; }),
                paint::VerticalGradient(Color::White().WithAlpha(alpha), Color::White().WithAlpha(0), top, bottom));
}

} // namespace

int ArtKit::ShadowMargin(const PanelStyle& style)
{
    // The offset counts by its size, so the margin is equal on all sides whichever way the shadow
    // falls. A blur of 12 with an offset of -4.5 gives 16.5, rounded up to 17.
    return static_cast<int>(std::ceil(style.shadowBlur + std::abs(style.shadowOffsetY)));
}

SurfacePtr ArtKit::Panel(int width, int height, const PanelStyle& style)
{
    Canvas canvas(width, height);
    const float m = static_cast<float>(ShadowMargin(style));
    // With a width of 200 and a margin of 17, hw is 83 and the body runs from 17 to 183.
    const float hw = width * 0.5f - m, hh = height * 0.5f - m;
    const Shape body = shape::RoundedBox(width * 0.5f, height * 0.5f, hw, hh, style.radius);
    // A blur of 0 means no shadow at all, yet an offset still widens the margin.
    if (style.shadowBlur > 0.0f) SoftShadow(canvas, body, style.shadowOffsetY, style.shadowBlur, style.shadowColor);
    // The border is a full body in the border colour. The next fill, shrunk by the border width,
    // leaves only a rim of it visible, though a translucent gradient would let the colour show
    // through.
    if (style.borderWidth > 0.0f) canvas.Fill(body, style.border);
    canvas.Fill(shape::Grow(body, -style.borderWidth), paint::VerticalGradient(style.top, style.bottom, m, height - m));
    if (style.gloss) Gloss(canvas, body, m, height * 0.5f, style.borderWidth + 2.0f);
    return canvas.ToSurface();
}

SurfacePtr ArtKit::Button(int width, int height, Color top, Color bottom)
{
    Canvas canvas(width, height);
    const float m = std::max(2.0f, height * 0.08f);
    const float lip = height * 0.08f;
    // The lip is taken out of the height before halving, so the face and the base lowered by the
    // lip both fit. For height 100, m and lip are 8 and hh is 38: the face spans 8 to 84 and the
    // base 16 to 92.
    const float hw = width * 0.5f - m, hh = (height - 2.0f * m - lip) * 0.5f;
    const float radius = std::min(hh, height * 0.3f);
    const Shape face = shape::RoundedBox(width * 0.5f, m + hh, hw, hh, radius);
    const Shape base = shape::Moved(face, 0.0f, lip);
    SoftShadow(canvas, base, m * 0.4f, m * 0.8f);
    // Only the strip below the face stays visible, which gives the button its thickness.
    canvas.Fill(base, Color::Lerp(bottom, Color::Black(), 0.3f));
    canvas.Fill(face, paint::VerticalGradient(top, bottom, m, m + 2.0f * hh));
    Gloss(canvas, face, m, m + hh * 0.9f, std::max(2.0f, hh * 0.12f), 120);
    return canvas.ToSurface();
}

SurfacePtr ArtKit::Disc(int size, Color center, Color edge, Color rim, float rimWidth)
{
    Canvas canvas(size, size);
    // The margin holds the shadow: its offset and blur add up to 5.5 percent of the size, within
    // the 6 percent kept free. For size 100, r is 44.
    const float c = size * 0.5f, r = size * 0.5f - std::max(2.0f, size * 0.06f);
    const Shape body = shape::Circle(c, c, r);
    SoftShadow(canvas, body, size * 0.025f, size * 0.03f);
    canvas.Fill(body, rim);
    // The gradient's centre sits above the middle, so the disc looks lit from above. Its radius of
    // 1.3 r brings the edge colour in near the bottom, which is 1.35 r away.
    canvas.Fill(shape::Grow(body, -rimWidth), paint::RadialGradient(center, edge, c, c - r * 0.35f, r * 1.3f));
    Gloss(canvas, body, c - r, c, rimWidth + size * 0.04f, 80);
    return canvas.ToSurface();
}

SurfacePtr ArtKit::Ring(int size, float thickness, Color color)
{
    Canvas canvas(size, size);
    const float c = size * 0.5f;
    // The outline is centred on its circle, so half the thickness and one spare pixel come off the
    // radius. Size 64 with thickness 6 gives radius 28 and a band from 25 to 31.
    canvas.Fill(shape::Outline(shape::Circle(c, c, c - thickness * 0.5f - 1.0f), thickness), color);
    return canvas.ToSurface();
}

SurfacePtr ArtKit::Star(int size, Color top, Color bottom, Color outline)
{
    Canvas canvas(size, size);
    // The centre is lowered a little because the two bottom points of a five-pointed star reach
    // less far down than the top point reaches up.
    const float c = size * 0.5f, r = size * 0.46f;
    // A touch of rounding keeps the points friendly.
    const Shape body = shape::Grow(shape::Star(c, c + size * 0.03f, r * 0.94f, r * 0.44f, 5), size * 0.03f);
    SoftShadow(canvas, body, size * 0.03f, size * 0.03f);
    canvas.Fill(body, outline);
    canvas.Fill(shape::Grow(body, -size * 0.05f), paint::VerticalGradient(top, bottom, c - r, c + r));
    Gloss(canvas, body, c - r, c, size * 0.08f, 90);
    return canvas.ToSurface();
}

SurfacePtr ArtKit::Heart(int size, Color top, Color bottom)
{
    Canvas canvas(size, size);
    const float c = size * 0.5f;
    const Shape body = shape::Heart(c, c + size * 0.01f, size * 0.86f);
    SoftShadow(canvas, body, size * 0.03f, size * 0.03f);
    // This darker heart shows only as a rim, 3.5 percent of the size wide, around the gradient
    // fill.
    canvas.Fill(body, Color::Lerp(bottom, Color::Black(), 0.25f));
    canvas.Fill(shape::Grow(body, -size * 0.035f), paint::VerticalGradient(top, bottom, size * 0.1f, size * 0.9f));
    canvas.Fill(shape::Ellipse(size * 0.33f, size * 0.33f, size * 0.09f, size * 0.055f), Color::White().WithAlpha(150), 2.0f);
    return canvas.ToSurface();
}

SurfacePtr ArtKit::Coin(int size)
{
    Canvas canvas(size, size);
    const float c = size * 0.5f, r = size * 0.5f - std::max(2.0f, size * 0.06f);
    const Shape body = shape::Circle(c, c, r);
    SoftShadow(canvas, body, size * 0.03f, size * 0.03f);
    canvas.Fill(body, kGoldRim);
    canvas.Fill(shape::Grow(body, -r * 0.1f), paint::VerticalGradient(kGold, kGoldDeep, c - r, c + r));
    canvas.Fill(shape::Outline(shape::Circle(c, c, r * 0.72f), r * 0.06f), kGoldRim.WithAlpha(150));
    const Shape star = shape::Grow(shape::Star(c, c + r * 0.04f, r * 0.48f, r * 0.22f, 5), r * 0.03f);
    // The same star, slightly lower and in the rim colour, goes under the bright one so that the
    // star looks raised.
    canvas.Fill(shape::Moved(star, 0.0f, r * 0.04f), kGoldRim.WithAlpha(180));
    canvas.Fill(star, paint::VerticalGradient({255, 246, 190, 255}, kGold, c - r * 0.5f, c + r * 0.5f));
    Gloss(canvas, body, c - r, c - r * 0.1f, r * 0.14f, 100);
    return canvas.ToSurface();
}

SurfacePtr ArtKit::Money(int width, int height)
{
    Canvas canvas(width, height);
    const float m = std::max(2.0f, height * 0.08f);
    const float cx = width * 0.5f, cy = height * 0.5f, hw = cx - m, hh = cy - m;
    const Shape note = shape::RoundedBox(cx, cy, hw, hh, hh * 0.22f);
    // A second note peeking out behind the first.
    canvas.Fill(shape::Moved(note, -m * 0.6f, -m * 0.6f), Color{62, 140, 72, 255});
    // Painted after the rear note and before the front one, so the shadow falls on the rear note.
    SoftShadow(canvas, note, m * 0.4f, m * 0.6f);
    canvas.Fill(note, Color{46, 122, 60, 255});
    canvas.Fill(shape::Grow(note, -hh * 0.08f), paint::VerticalGradient({150, 222, 130, 255}, {84, 176, 92, 255}, m, height - m));
    canvas.Fill(shape::Outline(shape::Grow(note, -hh * 0.22f), hh * 0.05f), Color{236, 255, 220, 150});
    canvas.Fill(shape::Ellipse(cx, cy, hh * 0.5f, hh * 0.5f), Color{46, 122, 60, 255});
    canvas.Fill(shape::Ellipse(cx, cy, hh * 0.38f, hh * 0.38f), Color{196, 240, 170, 255});
    for (float side : {-1.0f, 1.0f}) canvas.Fill(shape::Circle(cx + side * hw * 0.66f, cy, hh * 0.14f), Color{46, 122, 60, 200});
    Gloss(canvas, note, m, cy, hh * 0.1f, 70);
    return canvas.ToSurface();
}

SurfacePtr ArtKit::Rocket(int size)
{
    Canvas canvas(size, size);
    const float s = static_cast<float>(size), c = s * 0.5f;
    // The flame goes first so that the fins and body hide its upper end; its lower end fades to
    // alpha 0.
    canvas.Fill(shape::Ellipse(c, s * 0.8f, s * 0.1f, s * 0.15f),
                paint::VerticalGradient({255, 236, 120, 255}, {255, 110, 40, 0}, s * 0.68f, s * 0.96f), 3.0f);
    canvas.Fill(shape::Ellipse(c, s * 0.76f, s * 0.05f, s * 0.08f), Color{255, 250, 210, 230}, 2.0f);
    const Color red{232, 76, 61, 255}, redDeep{176, 44, 40, 255};
    // Both fins are one concave polygon, notched at the bottom centre. The body, painted later,
    // covers the middle.
    const Shape fins = shape::Polygon({{c - s * 0.24f, s * 0.74f},
                                       {c - s * 0.13f, s * 0.46f},
                                       {c + s * 0.13f, s * 0.46f},
                                       {c + s * 0.24f, s * 0.74f},
                                       {c, s * 0.64f}});
    // The ellipse would run from 0.06 s to 0.78 s; the half-plane cuts it flat at 0.68 s.
    const Shape body =
        shape::Intersect(shape::Ellipse(c, s * 0.42f, s * 0.15f, s * 0.36f), [=](float, float y) { return y - s * 0.68f; });
    // One shadow for the union avoids a darker patch where body and fins overlap.
    SoftShadow(canvas, shape::Union(body, fins), s * 0.02f, s * 0.025f);
    canvas.Fill(shape::Grow(fins, s * 0.01f), redDeep);
    canvas.Fill(fins, paint::VerticalGradient(red, redDeep, s * 0.46f, s * 0.74f));
    canvas.Fill(shape::Grow(body, s * 0.015f), Color{150, 140, 160, 255});
    canvas.Fill(body, paint::VerticalGradient({255, 255, 255, 255}, {214, 214, 228, 255}, s * 0.1f, s * 0.7f));
    canvas.Fill(shape::Intersect(body, [=](float, float y) { return y - s * 0.24f; }),
                paint::VerticalGradient(red, redDeep, s * 0.06f, s * 0.24f));
    canvas.Fill(shape::Circle(c, s * 0.4f, s * 0.075f), Color{150, 140, 160, 255});
    canvas.Fill(shape::Circle(c, s * 0.4f, s * 0.055f),
                paint::RadialGradient({150, 220, 255, 255}, {40, 130, 210, 255}, c - s * 0.02f, s * 0.38f, s * 0.07f));
    return canvas.ToSurface();
}

SurfacePtr ArtKit::Bulb(int size)
{
    Canvas canvas(size, size);
    const float s = static_cast<float>(size), c = s * 0.5f;
    // The halo fades over 0.22 s, half of it outside the circle, so it ends 0.37 s from its centre
    // and stays inside the top edge.
    canvas.Fill(shape::Circle(c, s * 0.4f, s * 0.26f), Color{255, 230, 120, 120}, s * 0.22f);
    const Shape glass =
        shape::Union(shape::Circle(c, s * 0.4f, s * 0.24f), shape::RoundedBox(c, s * 0.6f, s * 0.12f, s * 0.08f, s * 0.04f));
    SoftShadow(canvas, glass, s * 0.02f, s * 0.025f);
    canvas.Fill(shape::Grow(glass, s * 0.015f), Color{214, 150, 30, 255});
    canvas.Fill(glass, paint::RadialGradient({255, 252, 210, 255}, {255, 196, 40, 255}, c - s * 0.06f, s * 0.33f, s * 0.32f));
    // Polygon closes itself, so the outline also draws the line along the bottom between the last
    // and first points.
    canvas.Fill(shape::Outline(shape::Polygon({{c - s * 0.06f, s * 0.62f},
                                               {c - s * 0.04f, s * 0.44f},
                                               {c, s * 0.5f},
                                               {c + s * 0.04f, s * 0.44f},
                                               {c + s * 0.06f, s * 0.62f}}),
                               s * 0.02f),
                Color{230, 140, 20, 200});
    // Three stacked ridges, each narrower than the one above: centres at 0.71, 0.775 and 0.84 s,
    // half widths 0.11, 0.095 and 0.08 s. The first begins at 0.68 s, where the neck of the glass
    // ends.
    for (int i = 0; i < 3; ++i) {
        const float y = s * (0.71f + 0.065f * i);
        canvas.Fill(shape::RoundedBox(c, y, s * (0.11f - 0.015f * i), s * 0.03f, s * 0.03f),
                    i % 2 == 0 ? Color{150, 150, 170, 255} : Color{110, 110, 130, 255});
    }
    canvas.Fill(shape::Ellipse(c - s * 0.1f, s * 0.31f, s * 0.05f, s * 0.08f), Color::White().WithAlpha(170), 2.0f);
    return canvas.ToSurface();
}

SurfacePtr ArtKit::Magnifier(int size)
{
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const float cx = s * 0.42f, cy = s * 0.42f, r = s * 0.25f;
    const Shape handle = shape::Capsule(cx + r * 0.9f, cy + r * 0.9f, s * 0.82f, s * 0.82f, s * 0.07f);
    const Shape frame = shape::Circle(cx, cy, r + s * 0.06f);
    SoftShadow(canvas, shape::Union(handle, frame), s * 0.02f, s * 0.025f);
    // The handle's round end reaches under the frame, so the handle must be painted before it.
    canvas.Fill(handle, paint::VerticalGradient({176, 110, 60, 255}, {120, 66, 32, 255}, s * 0.6f, s * 0.9f));
    canvas.Fill(frame, paint::VerticalGradient({120, 120, 140, 255}, {70, 70, 90, 255}, cy - r, cy + r));
    canvas.Fill(shape::Circle(cx, cy, r),
                paint::RadialGradient({220, 245, 255, 255}, {120, 190, 240, 255}, cx - r * 0.3f, cy - r * 0.3f, r * 1.4f));
    canvas.Fill(shape::Ellipse(cx - r * 0.35f, cy - r * 0.35f, r * 0.22f, r * 0.14f), Color::White().WithAlpha(200), 2.0f);
    return canvas.ToSurface();
}

SurfacePtr ArtKit::Glow(int size, Color color)
{
    Canvas canvas(size, size);
    const float c = size * 0.5f;
    // Softness c around a circle of radius c / 2 spreads the fade over the whole radius. For size
    // 64, coverage is 1 at the centre, one half at 16 pixels and 0 at 32, so the light ends at the
    // surface's edge. The bare lambda has an unbounded box, so the whole canvas is visited.
    canvas.Fill([c](float x, float y) { return std::hypot(x - c, y - c) - c * 0.5f; },
                paint::RadialGradient(Color::Lerp(color, Color::White(), 0.6f), color, c, c, c * 0.5f), c);
    return canvas.ToSurface();
}

} // namespace engine

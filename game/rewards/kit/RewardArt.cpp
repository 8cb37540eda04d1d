/*
 * Paints the reward pictures in code and registers them by name with the sprite library. Each
 * painter fills shapes onto its own Canvas from back to front, so the order of the fills decides
 * what covers what, and returns the result as a surface. Positions are mostly fractions of the
 * canvas size with y growing downward, which lets a picture be painted at another size. Generate
 * wraps the painters in callbacks, so registering a picture does not paint it.
 */
#include "game/rewards/kit/RewardArt.hpp"

#include "engine/render/ArtKit.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Texture.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

using namespace engine;

namespace {

// The parsed result is dereferenced without a test, so the argument must be a literal that FromHex
// accepts.
Color Hex(const char* hex)
{
    return *Color::FromHex(hex);
}

SurfacePtr Check(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    // The shadow goes first, 3% lower and slightly larger than the disc (0.44 against 0.42), so
    // that a soft rim stays visible around it.
    c.Fill(shape::Circle(s / 2, s / 2 + s * 0.03f, s * 0.44f), Hex("#2E7D3260"), s * 0.06f);
    c.Fill(shape::Circle(s / 2, s / 2, s * 0.42f), paint::VerticalGradient(Hex("#8EE06A"), Hex("#3E9E36"), s * 0.08f, s * 0.92f));
    c.Fill(shape::Outline(shape::Circle(s / 2, s / 2, s * 0.42f), s * 0.05f), Hex("#FFFFFF"));
    const float w = s * 0.07f;
    // Both strokes share the point (0.45, 0.67), and the union makes them one tick with a rounded
    // corner.
    c.Fill(shape::Union(shape::Capsule(s * 0.3f, s * 0.52f, s * 0.45f, s * 0.67f, w),
                        shape::Capsule(s * 0.45f, s * 0.67f, s * 0.72f, s * 0.36f, w)),
           Hex("#FFFFFF"));
    return c.ToSurface();
}

// A drop pointing down, its tip at the bottom.
SurfacePtr Pointer(int width, int height)
{
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The head is measured by width and only the tip by height, so a taller canvas stretches the
    // point and leaves the head round. At 120 by 160 the head has radius 48 around (60, 60), the
    // triangle starts inside it at y 74.4 and the tip lies at y 153.6.
    const Shape drop = shape::Union(shape::Circle(w / 2, w / 2, w * 0.4f),
                                    shape::Polygon({{w * 0.14f, w * 0.62f}, {w * 0.86f, w * 0.62f}, {w / 2, h * 0.96f}}));
    c.Fill(shape::Moved(drop, 0, h * 0.03f), Hex("#5A1E1070"), w * 0.08f);
    c.Fill(drop, paint::VerticalGradient(Hex("#FF8A6A"), Hex("#D2362B"), 0, h));
    c.Fill(shape::Outline(drop, w * 0.05f), Hex("#FFF4E0"));
    c.Fill(shape::Circle(w / 2, w / 2, w * 0.14f), Hex("#FFF4E0"));
    return c.ToSurface();
}

SurfacePtr Wheel(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size), r = s * 0.44f, cx = s / 2, cy = s / 2;
    // One colour for each slice: the length has to match count below, which indexes this array.
    const Color slices[] = {Hex("#FF7A59"), Hex("#FFD25A"), Hex("#6CCB5F"), Hex("#5AB4FF"), Hex("#B07AF0"), Hex("#FF9BC4")};
    c.Fill(shape::Circle(cx, cy + s * 0.03f, r + s * 0.03f), Hex("#5A2A1060"), s * 0.05f);
    c.Fill(shape::Circle(cx, cy, r + s * 0.04f), paint::VerticalGradient(Hex("#FFE08A"), Hex("#E3A32E"), 0, s));
    const int count = 6;
    for (int i = 0; i < count; ++i) {
        // Angles run clockwise from the top, because x takes the sine and y subtracts the cosine.
        // Slice 0 covers 0 to 60 degrees, slice 1 covers 60 to 120.
        const double a0 = 2 * std::numbers::pi * i / count, a1 = 2 * std::numbers::pi * (i + 1) / count;
        // The triangle's outer corners lie at 1.2 r so that its straight far side stays outside
        // the circle, which then trims it to an arc. For 60 degree slices that side is nearest at
        // 1.2 * cos(30) = 1.04 r. With fewer slices it would cut inside the rim, for example 0.97
        // r with five, and the factor would have to grow.
        c.Fill(shape::Intersect(shape::Circle(cx, cy, r), shape::Polygon({{cx, cy},
                                                                          {cx + static_cast<float>(std::sin(a0)) * r * 1.2f,
                                                                           cy - static_cast<float>(std::cos(a0)) * r * 1.2f},
                                                                          {cx + static_cast<float>(std::sin(a1)) * r * 1.2f,
                                                                           cy - static_cast<float>(std::cos(a1)) * r * 1.2f}})),
               slices[i]);
    }
    // Drawn after the slices, the ring covers their outer edges, and the hub below covers the
    // point where they meet.
    c.Fill(shape::Outline(shape::Circle(cx, cy, r), s * 0.04f), Hex("#FFF4D6"));
    c.Fill(shape::Circle(cx, cy, s * 0.09f),
           paint::VerticalGradient(Hex("#FFFFFF"), Hex("#F3C766"), cy - s * 0.09f, cy + s * 0.09f));
    return c.ToSurface();
}

SurfacePtr Missed(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size), w = s * 0.07f;
    c.Fill(shape::Circle(s / 2, s / 2, s * 0.42f), paint::VerticalGradient(Hex("#C9BBAE"), Hex("#9C8C7E"), 0, s));
    c.Fill(shape::Outline(shape::Circle(s / 2, s / 2, s * 0.42f), s * 0.05f), Hex("#FFFFFF"));
    c.Fill(shape::Union(shape::Capsule(s * 0.34f, s * 0.34f, s * 0.66f, s * 0.66f, w),
                        shape::Capsule(s * 0.66f, s * 0.34f, s * 0.34f, s * 0.66f, w)),
           Hex("#FFFFFF"));
    return c.ToSurface();
}

SurfacePtr Gift(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    // Takes edges instead of the centre and half sizes RoundedBox wants, and runs the gradient
    // over the box's own height. The gift's body, from y 0.42 to 0.9, becomes centre 0.66 with
    // half height 0.24.
    auto box = [&](float x0, float y0, float x1, float y1, float r, Color top, Color bottom) {
        c.Fill(shape::RoundedBox((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, r),
               paint::VerticalGradient(top, bottom, y0, y1));
    };
    c.Fill(shape::RoundedBox(s * 0.5f, s * 0.66f, s * 0.36f, s * 0.27f, s * 0.05f), Hex("#5A1E1060"), s * 0.05f);
    box(s * 0.16f, s * 0.42f, s * 0.84f, s * 0.9f, s * 0.05f, Hex("#FF7A8A"), Hex("#D63B55"));
    box(s * 0.1f, s * 0.3f, s * 0.9f, s * 0.45f, s * 0.05f, Hex("#FF95A3"), Hex("#E85468"));
    // The ribbon spans y 0.3 to 0.9, the lid and the body together, so it must follow both.
    box(s * 0.44f, s * 0.3f, s * 0.56f, s * 0.9f, s * 0.02f, Hex("#FFE27A"), Hex("#F5B425"));
    c.Fill(shape::Ellipse(s * 0.36f, s * 0.22f, s * 0.13f, s * 0.08f), Hex("#FFD24A"));
    c.Fill(shape::Ellipse(s * 0.64f, s * 0.22f, s * 0.13f, s * 0.08f), Hex("#FFD24A"));
    c.Fill(shape::Circle(s * 0.5f, s * 0.27f, s * 0.06f), Hex("#F5B425"));
    // A sprig of sabzeh, the new year's green.
    for (int i = 0; i < 3; ++i) {
        // The blades stand at 0.74, 0.79 and 0.84, and i - 1 leans their tips by -0.02, 0 and
        // 0.02, so they fan out.
        const float x = s * (0.74f + 0.05f * static_cast<float>(i));
        c.Fill(shape::Capsule(x, s * 0.32f, x + s * 0.02f * static_cast<float>(i - 1), s * 0.08f, s * 0.018f), Hex("#5CC45A"));
    }
    return c.ToSurface();
}

SurfacePtr Machine(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    c.Fill(shape::RoundedBox(s * 0.5f, s * 0.6f, s * 0.34f, s * 0.3f, s * 0.08f),
           paint::VerticalGradient(Hex("#7FD6FF"), Hex("#2F8FD8"), s * 0.3f, s * 0.9f));
    c.Fill(shape::Outline(shape::RoundedBox(s * 0.5f, s * 0.6f, s * 0.34f, s * 0.3f, s * 0.08f), s * 0.03f), Hex("#FFFFFF"));
    // The bulb reaches from y 0.14 to 0.54, rising above the casing whose top is at 0.3. Its
    // gradient is centred up and left of the middle, which places the highlight there.
    c.Fill(shape::Circle(s * 0.5f, s * 0.34f, s * 0.2f),
           paint::RadialGradient(Hex("#FFFBE0"), Hex("#FFC93C"), s * 0.45f, s * 0.28f, s * 0.24f));
    // This collar starts at y 0.51 and hides the bulb's lower edge at 0.54, so it has to come
    // after the bulb.
    c.Fill(shape::RoundedBox(s * 0.5f, s * 0.56f, s * 0.1f, s * 0.05f, s * 0.02f), Hex("#8A9AA8"));
    c.Fill(shape::RoundedBox(s * 0.5f, s * 0.75f, s * 0.2f, s * 0.05f, s * 0.03f), Hex("#1D5F9A"));
    c.Fill(shape::Circle(s * 0.3f, s * 0.62f, s * 0.035f), Hex("#FF6B6B"));
    c.Fill(shape::Circle(s * 0.7f, s * 0.62f, s * 0.035f), Hex("#8EE06A"));
    return c.ToSurface();
}

// The shop: a kiosk with its shutter down, a small shop, and a grand one.
SurfacePtr Shop(int look)
{
    // The look indexes the colour tables below without a check, so it must be 0, 1 or 2. A further
    // look needs a row in both tables.
    const int size = 260;
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    auto box = [&](float x0, float y0, float x1, float y1, float r, Color top, Color bottom) {
        c.Fill(shape::RoundedBox((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, r),
               paint::VerticalGradient(top, bottom, y0, y1));
    };
    const Color walls[][2] = {
        {Hex("#D8C8B4"), Hex("#B8A48E")}, {Hex("#FFE3B8"), Hex("#F2C48A")}, {Hex("#FFF3D6"), Hex("#F4D59A")}};
    const Color awnings[][2] = {
        {Hex("#9A8F86"), Hex("#7A6F66")}, {Hex("#FF7A59"), Hex("#E0503A")}, {Hex("#6CCB5F"), Hex("#3E9E36")}};
    c.Fill(shape::Ellipse(s * 0.5f, s * 0.95f, s * 0.44f, s * 0.04f), Hex("#2E4A1A50"), s * 0.03f);
    box(s * 0.1f, s * 0.38f, s * 0.9f, s * 0.95f, s * 0.03f, walls[look][0], walls[look][1]);
    // The roof and its awning.
    c.Fill(shape::Polygon({{s * 0.04f, s * 0.4f}, {s * 0.96f, s * 0.4f}, {s * 0.86f, s * 0.2f}, {s * 0.14f, s * 0.2f}}),
           paint::VerticalGradient(Hex("#B0573A"), Hex("#8C3F28"), s * 0.2f, s * 0.4f));
    for (int i = 0; i < 6; ++i) {
        // Six scallops, each 0.14 wide, start 0.147 apart, which leaves a thin gap between them.
        // They run from 0.06 to 0.935, and odd ones are white whatever the look.
        const float x0 = s * (0.06f + 0.147f * static_cast<float>(i));
        c.Fill(shape::RoundedBox(x0 + s * 0.07f, s * 0.44f, s * 0.07f, s * 0.05f, s * 0.035f),
               paint::VerticalGradient(i % 2 ? Hex("#FFFFFF") : awnings[look][0], i % 2 ? Hex("#EDE4DA") : awnings[look][1],
                                       s * 0.39f, s * 0.5f));
    }
    // The closed kiosk ends here with its own surface, so the window, door and sign below belong
    // to looks 1 and 2.
    if (look == 0) {
        box(s * 0.2f, s * 0.55f, s * 0.8f, s * 0.93f, s * 0.02f, Hex("#A5A09A"), Hex("#85807A"));
        // The slats lie at y 0.59 to 0.89, inside the shutter's 0.55 to 0.93.
        for (int i = 0; i < 6; ++i)
            c.Fill(shape::RoundedBox(s * 0.5f, s * (0.59f + 0.06f * static_cast<float>(i)), s * 0.29f, s * 0.006f, 1),
                   Hex("#6F6A64"));
        return c.ToSurface();
    }
    // A window with goods, a door and a sign.
    box(s * 0.16f, s * 0.56f, s * 0.5f, s * 0.82f, s * 0.02f, Hex("#BFE8FF"), Hex("#7CC4EE"));
    for (int i = 0; i < 3; ++i)
        c.Fill(shape::Circle(s * (0.23f + 0.1f * static_cast<float>(i)), s * 0.76f, s * 0.035f),
               i == 1 ? Hex("#FFD25A") : Hex("#FF8A65"));
    box(s * 0.58f, s * 0.58f, s * 0.82f, s * 0.95f, s * 0.03f, Hex("#9C6238"), Hex("#774524"));
    c.Fill(shape::Circle(s * 0.62f, s * 0.78f, s * 0.015f), Hex("#FFD24A"));
    box(s * 0.28f, s * 0.24f, s * 0.72f, s * 0.34f, s * 0.03f, Hex("#FFF4D6"), Hex("#F3D9A0"));
    c.Fill(shape::Circle(s * 0.5f, s * 0.29f, s * 0.035f), Hex("#F5B425"));
    if (look == 2) {
        // The star's upper and lower reach is at most 0.07 around y 0.12, which keeps it just
        // above the roof's top edge at 0.2.
        c.Fill(shape::Star(s * 0.5f, s * 0.12f, s * 0.07f, s * 0.03f, 5), Hex("#FFD24A"));
        c.Fill(shape::Circle(s * 0.12f, s * 0.9f, s * 0.05f), Hex("#5CC45A"));
        c.Fill(shape::Circle(s * 0.88f, s * 0.9f, s * 0.05f), Hex("#5CC45A"));
    }
    return c.ToSurface();
}

SurfacePtr Salesman(int width, int height)
{
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    c.Fill(shape::Ellipse(w * 0.5f, h * 0.97f, w * 0.34f, h * 0.025f), Hex("#2E4A1A50"), 3);
    c.Fill(shape::RoundedBox(w * 0.5f, h * 0.66f, w * 0.3f, h * 0.25f, w * 0.16f),
           paint::VerticalGradient(Hex("#5AB4FF"), Hex("#2F7FC8"), h * 0.4f, h * 0.9f));
    c.Fill(shape::RoundedBox(w * 0.5f, h * 0.7f, w * 0.17f, h * 0.2f, w * 0.06f), Hex("#FFFFFF"));
    c.Fill(shape::RoundedBox(w * 0.38f, h * 0.93f, w * 0.08f, h * 0.05f, w * 0.04f), Hex("#4A3426"));
    c.Fill(shape::RoundedBox(w * 0.62f, h * 0.93f, w * 0.08f, h * 0.05f, w * 0.04f), Hex("#4A3426"));
    // The head's radius follows the width but its place follows the height. At 90 by 150 it ends
    // at y 63.6 and the body starts at 61.5, so they overlap by about 2 pixels; a taller canvas of
    // the same width would part them.
    c.Fill(shape::Circle(w * 0.5f, h * 0.28f, w * 0.24f),
           paint::VerticalGradient(Hex("#F9D2AE"), Hex("#E8B48A"), h * 0.1f, h * 0.45f));
    c.Fill(shape::Ellipse(w * 0.5f, h * 0.14f, w * 0.26f, h * 0.07f), Hex("#5B3A22"));
    c.Fill(shape::Circle(w * 0.41f, h * 0.28f, w * 0.03f), Hex("#3A2A20"));
    c.Fill(shape::Circle(w * 0.59f, h * 0.28f, w * 0.03f), Hex("#3A2A20"));
    c.Fill(shape::Ellipse(w * 0.5f, h * 0.37f, w * 0.1f, h * 0.02f), Hex("#5B3A22"));
    return c.ToSurface();
}

SurfacePtr CoinPile(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    const std::pair<float, float> coins[] = {{0.3f, 0.78f}, {0.5f, 0.8f},  {0.7f, 0.78f},
                                             {0.4f, 0.64f}, {0.6f, 0.64f}, {0.5f, 0.5f}};
    // The coins are listed from the bottom row up, so each row is painted over the one beneath it.
    for (const auto& [x, y] : coins) {
        // The same ellipse, darker and 3% lower, shows as the coin's thickness under its face.
        c.Fill(shape::Ellipse(s * x, s * y + s * 0.03f, s * 0.15f, s * 0.07f), Hex("#B8741A"));
        c.Fill(shape::Ellipse(s * x, s * y, s * 0.15f, s * 0.07f),
               paint::VerticalGradient(Hex("#FFE680"), Hex("#F2AE2E"), s * (y - 0.07f), s * (y + 0.07f)));
        c.Fill(shape::Outline(shape::Ellipse(s * x, s * y, s * 0.1f, s * 0.04f), s * 0.012f), Hex("#D8901E"));
    }
    c.Fill(shape::Star(s * 0.74f, s * 0.3f, s * 0.08f, s * 0.03f, 4), Hex("#FFFBE0"));
    return c.ToSurface();
}

} // namespace

void RewardArt::Generate(Renderer* renderer, SpriteLibrary* sprites)
{
    if (!renderer || !sprites) return;
    // Each picture is painted the first time it is drawn.
    auto add = [&](const std::string& name, std::function<SurfacePtr()> paint) {
        // A name the library already has is left alone, so a picture put there earlier wins and a
        // repeated call adds nothing.
        if (!sprites->Has(name)) sprites->AddPainting(name, *renderer, std::move(paint), 100);
    };
    add(kCheck, [] { return Check(128); });
    add(kPointer, [] { return Pointer(120, 160); });
    add(kWheel, [] { return Wheel(192); });
    add(kLight, [] { return ArtKit::Disc(48, Hex("#FFFBE0"), Hex("#FFC93C"), Hex("#FFF4D6"), 4); });
    add(kHub, [] { return ArtKit::Disc(160, Hex("#FFF6D8"), Hex("#EFB23A"), Hex("#FFFFFF"), 10); });
    add(kStar, [] { return ArtKit::Star(160, Hex("#FFE27A"), Hex("#F5B425"), Hex("#C77F12")); });
    add(kMissed, [] { return Missed(128); });
    add(kGift, [] { return Gift(192); });
    add(kMachine, [] { return Machine(192); });
    // The look is captured by value because the painter runs after the loop variable is gone. The
    // names become reward_shop0 to reward_shop2, matching the looks Shop has colours for.
    for (int look = 0; look < 3; ++look) add(kShopPrefix + std::to_string(look), [look] { return Shop(look); });
    add(kSalesman, [] { return Salesman(90, 150); });
    add(kCoinPile, [] { return CoinPile(128); });
}

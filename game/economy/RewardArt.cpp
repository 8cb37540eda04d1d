/*
 * Draws the reward pictures in code and registers them as sprites under fixed names. Check,
 * Pointer and Wheel paint layers on a Canvas from back to front and return a surface; the discs
 * and the star come from ArtKit. Generate turns each surface into a texture and adds it to the
 * library. Measures are fractions of the canvas, so a drawing scales with the size asked for.
 */
#include "game/economy/RewardArt.hpp"

#include "engine/render/ArtKit.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Texture.hpp"

#include <cmath>
#include <memory>
#include <numbers>

using namespace engine;

namespace {

// The parse result is used unchecked, so pass only literals that FromHex accepts.
Color Hex(const char* hex) { return *Color::FromHex(hex); }

SurfacePtr Check(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    c.Fill(shape::Circle(s / 2, s / 2 + s * 0.03f, s * 0.44f), Hex("#2E7D3260"), s * 0.06f);
    c.Fill(shape::Circle(s / 2, s / 2, s * 0.42f), paint::VerticalGradient(Hex("#8EE06A"), Hex("#3E9E36"), s * 0.08f, s * 0.92f));
    c.Fill(shape::Outline(shape::Circle(s / 2, s / 2, s * 0.42f), s * 0.05f), Hex("#FFFFFF"));
    const float w = s * 0.07f;
    // Two strokes sharing one end make the tick: at size 128 it runs from about (38, 67) down to
    // (58, 86) and up to (92, 46).
    c.Fill(shape::Union(shape::Capsule(s * 0.3f, s * 0.52f, s * 0.45f, s * 0.67f, w), shape::Capsule(s * 0.45f, s * 0.67f, s * 0.72f, s * 0.36f, w)),
           Hex("#FFFFFF"));
    return c.ToSurface();
}

// A drop pointing down, its tip at the bottom.
SurfacePtr Pointer(int width, int height)
{
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The round head is placed by width alone and only the tip by height. At 120 x 160 the head is
    // centred at (60, 60) with radius 48 and the tip lies at y 153.6.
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
    const Color slices[] = {Hex("#FF7A59"), Hex("#FFD25A"), Hex("#6CCB5F"), Hex("#5AB4FF"), Hex("#B07AF0"), Hex("#FF9BC4")};
    c.Fill(shape::Circle(cx, cy + s * 0.03f, r + s * 0.03f), Hex("#5A2A1060"), s * 0.05f);
    c.Fill(shape::Circle(cx, cy, r + s * 0.04f), paint::VerticalGradient(Hex("#FFE08A"), Hex("#E3A32E"), 0, s));
    // Must match the number of colours in slices, which is indexed by i.
    const int count = 6;
    for (int i = 0; i < count; ++i) {
        // Angles start at the top and run clockwise, so slice 0 covers 0 to 60 degrees.
        const double a0 = 2 * std::numbers::pi * i / count, a1 = 2 * std::numbers::pi * (i + 1) / count;
        // Each slice is a triangle cut by the circle. Its outer corners lie at 1.2 r so that its
        // straight far edge, at 1.2 * cos(30 degrees) = 1.04 r, stays outside the circle; with
        // corners at r the rim would be flat.
        c.Fill(shape::Intersect(shape::Circle(cx, cy, r), shape::Polygon({{cx, cy},
                               {cx + static_cast<float>(std::sin(a0)) * r * 1.2f, cy - static_cast<float>(std::cos(a0)) * r * 1.2f},
                               {cx + static_cast<float>(std::sin(a1)) * r * 1.2f, cy - static_cast<float>(std::cos(a1)) * r * 1.2f}})),
               slices[i]);
    }
    c.Fill(shape::Outline(shape::Circle(cx, cy, r), s * 0.04f), Hex("#FFF4D6"));
    // Painted last to cover the point where the slices meet.
    c.Fill(shape::Circle(cx, cy, s * 0.09f), paint::VerticalGradient(Hex("#FFFFFF"), Hex("#F3C766"), cy - s * 0.09f, cy + s * 0.09f));
    return c.ToSurface();
}

} // namespace

void RewardArt::Generate(Renderer* renderer, SpriteLibrary* sprites)
{
    if (!renderer || !sprites) return;
    auto add = [&](const char* name, const SurfacePtr& surface) {
        // A sprite already registered under the name wins, so a second call replaces nothing.
        if (sprites->Has(name) || !surface) return;
        sprites->Add(name, std::make_shared<Texture>(Texture::FromSurface(*renderer, *surface)), 100);
    };
    add(kCheck, Check(128));
    add(kPointer, Pointer(120, 160));
    add(kWheel, Wheel(192));
    add(kLight, ArtKit::Disc(48, Hex("#FFFBE0"), Hex("#FFC93C"), Hex("#FFF4D6"), 4));
    add(kHub, ArtKit::Disc(160, Hex("#FFF6D8"), Hex("#EFB23A"), Hex("#FFFFFF"), 10));
    add(kStar, ArtKit::Star(160, Hex("#FFE27A"), Hex("#F5B425"), Hex("#C77F12")));
}

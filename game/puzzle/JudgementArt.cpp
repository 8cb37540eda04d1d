/*
 * Draws the jar, its alert and the sugar cube from vector shapes and registers them as sprites.
 * Generate hands each drawing function to Add, which wraps it for the library to run later. In
 * every drawing later fills cover earlier ones, so the order of the Fill calls decides what lies
 * in front.
 */
#include "game/puzzle/JudgementArt.hpp"

#include "engine/render/Canvas.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Texture.hpp"

#include <memory>
#include <string>

using namespace engine;

namespace {

Color Hex(const char* hex)
{
    // The result is used without a check, so pass only strings that FromHex can parse.
    return *Color::FromHex(hex);
}

// Painted when first drawn.
void Add(Renderer& renderer, SpriteLibrary& sprites, const std::string& name, Canvas (*paint)())
{
    // A sprite already in the library under this name is kept, which also makes a second Generate
    // harmless. At 100 pixels per unit the 256-pixel jar is 2.56 units wide.
    if (!sprites.Has(name))
        sprites.AddPainting(
            name, renderer, [paint] { return paint().ToSurface(); }, 100.0f);
}

// A round porcelain bowl with a lid, two ear handles and a blue band, on a soft shadow.
Canvas Jar()
{
    Canvas c(256, 256);
    const Color rim = Hex("#3E6FB0");
    c.Fill(shape::Ellipse(128, 232, 92, 14), Hex("#5C301440"), 10);
    const Shape body = shape::Union(shape::Ellipse(128, 150, 90, 68), shape::RoundedBox(128, 212, 52, 16, 8));
    const Shape ears =
        shape::Union(shape::Outline(shape::Ellipse(38, 138, 24, 28), 13), shape::Outline(shape::Ellipse(218, 138, 24, 28), 13));
    // The body is cut out of the ear rings, leaving just the parts that stick out at its sides.
    c.Fill(shape::Subtract(ears, body), paint::VerticalGradient(Hex("#FFFFFF"), Hex("#C9DCEE"), 106, 170));
    c.Fill(shape::Outline(body, 5), rim);
    c.Fill(body, paint::VerticalGradient(Hex("#FFFFFF"), Hex("#CFE0F0"), 84, 228));
    // Intersecting with the body trims the wide band to the bowl's curved sides.
    c.Fill(shape::Intersect(body, shape::RoundedBox(128, 160, 120, 9, 4)), rim);
    c.Fill(shape::Intersect(body, shape::RoundedBox(128, 182, 120, 3, 1.5f)), Hex("#6F9AD0"));
    // Five dots 30 apart and centred on the bowl, at x = 68, 98, 128, 158 and 188.
    for (int i = -2; i <= 2; ++i) c.Fill(shape::Circle(128 + i * 30.0f, 132, 6), Hex("#6F9AD0"));
    c.Fill(shape::Ellipse(96, 116, 22, 10), Hex("#FFFFFFB0"), 6);
    // Lid.
    const Shape dome = shape::Intersect(shape::Ellipse(128, 92, 70, 38), shape::RoundedBox(128, 70, 90, 22, 0));
    c.Fill(shape::Outline(dome, 5), rim);
    c.Fill(dome, paint::VerticalGradient(Hex("#FFFFFF"), Hex("#D7E6F3"), 54, 92));
    c.Fill(shape::RoundedBox(128, 92, 84, 7, 7), paint::VerticalGradient(Hex("#5D8CCB"), Hex("#34609E"), 85, 99));
    c.Fill(shape::Circle(128, 46, 15), paint::VerticalGradient(Hex("#7BA6DD"), Hex("#34609E"), 31, 61));
    c.Fill(shape::Circle(123, 41, 5), Hex("#FFFFFFA0"), 3);
    return c;
}

Canvas Alert()
{
    Canvas c(96, 96);
    c.Fill(shape::Circle(48, 51, 42), Hex("#7A1E1450"), 8);
    c.Fill(shape::Circle(48, 47, 40), paint::VerticalGradient(Hex("#FF7A66"), Hex("#D8382C"), 7, 87));
    c.Fill(shape::Outline(shape::Circle(48, 47, 40), 4), Hex("#FFFFFF"));
    c.Fill(shape::Capsule(48, 24, 48, 54, 7), Hex("#FFFFFF"));
    c.Fill(shape::Circle(48, 70, 7.5f), Hex("#FFFFFF"));
    return c;
}

// A white cube seen from a corner, for the jar panel.
Canvas Sugar()
{
    Canvas c(128, 128);
    c.Fill(shape::Ellipse(64, 116, 44, 8), Hex("#5C301430"), 8);
    // The three faces meet at (64, 62) and share their edges, so moving a corner means changing it
    // in each face that uses it. The top is lightest and the right side darkest, which gives the
    // cube its depth.
    c.Fill(shape::Polygon({{64, 14}, {112, 38}, {64, 62}, {16, 38}}), Hex("#FFFFFF"));
    c.Fill(shape::Polygon({{16, 38}, {64, 62}, {64, 114}, {16, 90}}), Hex("#E6EEF5"));
    c.Fill(shape::Polygon({{112, 38}, {64, 62}, {64, 114}, {112, 90}}), Hex("#C8D6E4"));
    for (const auto& [x, y] : {std::pair{50.0f, 34.0f}, {74.0f, 42.0f}, {36.0f, 64.0f}, {88.0f, 76.0f}, {48.0f, 88.0f}})
        c.Fill(shape::Circle(x, y, 2.5f), Hex("#B9C8D8"));
    return c;
}

} // namespace

void JudgementArt::Generate(Renderer* renderer, SpriteLibrary* sprites)
{
    if (!renderer || !sprites) return;
    Add(*renderer, *sprites, kJar, Jar);
    Add(*renderer, *sprites, kJarAlert, Alert);
    Add(*renderer, *sprites, kSugar, Sugar);
}

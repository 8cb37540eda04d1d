/*
 * Draws each kind of art piece into a surface and checks sampled pixels rather than comparing with
 * stored pictures. The first test puts all pieces through the same checks of size, transparency
 * and repeatability; the others look closer at edge blending, panel shadow and shading, and the
 * coin's colour. Pixels are read through one helper, which relies on four bytes each in red,
 * green, blue, alpha order.
 */
#include "engine/render/ArtKit.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>

using engine::ArtKit;
using engine::Color;
using engine::SurfacePtr;

namespace {

Color At(const SDL_Surface& s, int x, int y)
{
    // Rows are stepped by pitch, not width times 4, since a surface may pad its rows. Nothing
    // checks the range, so x and y must lie inside the surface.
    const uint8_t* p = static_cast<const uint8_t*>(s.pixels) + y * s.pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(ArtKit, EveryPieceHasItsSizeAnEmptyCornerAndRepeats)
{
    struct Case {
        const char* name;
        std::function<SurfacePtr()> make;
        int w, h;
        // The ring is hollow in the middle, so it is probed at x 4, inside its 6 pixel band at the
        // left.
        int probeX = -1; // a painted point; the middle unless given
    };
    const Color cream{255, 240, 220, 255}, brown{200, 130, 80, 255};
    engine::PanelStyle panel;
    panel.shadowBlur = 6;
    panel.shadowOffsetY = 3;
    panel.borderWidth = 3;
    panel.gloss = true;
    const Case cases[] = {
        {"panel", [&] { return ArtKit::Panel(120, 80, panel); }, 120, 80},
        {"button", [&] { return ArtKit::Button(150, 60, cream, brown); }, 150, 60},
        {"disc", [&] { return ArtKit::Disc(64, cream, brown, brown, 3); }, 64, 64},
        {"ring", [&] { return ArtKit::Ring(64, 6, brown); }, 64, 64, 4},
        {"star", [&] { return ArtKit::Star(64, cream, brown, brown); }, 64, 64},
        {"heart", [&] { return ArtKit::Heart(64, cream, brown); }, 64, 64},
        {"coin", [] { return ArtKit::Coin(64); }, 64, 64},
        {"money", [] { return ArtKit::Money(96, 64); }, 96, 64},
        {"rocket", [] { return ArtKit::Rocket(64); }, 64, 64},
        {"bulb", [] { return ArtKit::Bulb(64); }, 64, 64},
        {"magnifier", [] { return ArtKit::Magnifier(64); }, 64, 64},
        {"glow", [&] { return ArtKit::Glow(64, brown); }, 64, 64},
    };
    for (const Case& c : cases) {
        // Made twice so that the memcmp below catches any drawing that differs from call to call.
        SurfacePtr a = c.make(), b = c.make();
        ASSERT_TRUE(a && b) << c.name;
        EXPECT_EQ(a->w, c.w) << c.name;
        EXPECT_EQ(a->h, c.h) << c.name;
        EXPECT_EQ(At(*a, 0, 0).a, 0) << c.name << ": the corner stays transparent";
        EXPECT_GT(At(*a, c.probeX < 0 ? c.w / 2 : c.probeX, c.h / 2).a, 100) << c.name << ": painted";
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h), 0) << c.name;
    }
}

TEST(ArtKit, EdgesAreSmoothAndShadowsSoft)
{
    const SurfacePtr ring = ArtKit::Ring(64, 7.3f, Color::White());
    int partial = 0;
    for (int x = 0; x < 64; ++x) {
        const uint8_t a = At(*ring, x, 32).a;
        // The comparison adds 1 for a blended pixel and 0 for a clear or solid one.
        partial += a > 0 && a < 255;
    }
    EXPECT_GE(partial, 2) << "the inner rims fall between pixels and are blended";

    engine::PanelStyle style;
    style.shadowBlur = 8;
    style.shadowOffsetY = 4;
    const SurfacePtr panel = ArtKit::Panel(100, 100, style);
    const int margin = ArtKit::ShadowMargin(style);
    // Here the margin equals blur 8 plus offset 4. The face therefore ends at y 88 and the sample
    // below it, at y 90, is in the shadow alone.
    EXPECT_EQ(margin, 12);
    const uint8_t below = At(*panel, 50, 100 - margin + 2).a;
    EXPECT_GT(below, 0);
    EXPECT_LT(below, 160) << "the shadow fades";
    const Color face = At(*panel, 50, 50);
    EXPECT_EQ(face.a, 255);
    // Compares y 16 with y 84, each 4 pixels inside the face.
    EXPECT_GT(At(*panel, 50, margin + 4).g, At(*panel, 50, 100 - margin - 4).g) << "lighter at the top";
}

TEST(ArtKit, CoinIsGold)
{
    const SurfacePtr coin = ArtKit::Coin(64);
    const Color c = At(*coin, 20, 32);
    EXPECT_GT(c.r, 200);
    // The bytes are promoted to int before the addition, so c.b + 80 cannot wrap round at 255.
    EXPECT_GT(c.r, c.b + 80);
    EXPECT_GT(c.g, c.b);
}

} // namespace

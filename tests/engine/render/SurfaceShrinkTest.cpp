/*
 * Checks shrinking an RGBA surface by averaging the area under each new pixel. Small pictures are
 * filled with one colour, single pixels are overwritten, and the result is read back byte by byte
 * against values worked out by hand. Sizes that cannot be produced must give null.
 */
#include "engine/render/SurfaceShrink.hpp"

#include "engine/render/Color.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

using engine::Color;

namespace {

engine::SurfacePtr Filled(int w, int h, Color c)
{
    engine::SurfacePtr s = engine::CreateRgbaSurface(w, h);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return s;
}

// Rows are stepped by pitch, since a surface may pad them beyond 4 bytes times the width. The
// bytes are in R, G, B, A order, and the caller must keep x and y inside the surface.
void Put(SDL_Surface& s, int x, int y, Color c)
{
    auto* p = static_cast<Uint8*>(s.pixels) + y * s.pitch + x * 4;
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

Color At(const SDL_Surface& s, int x, int y)
{
    const auto* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(Shrink, APlainPictureStaysTheSameColourAtAnyRatio)
{
    const engine::SurfacePtr plain = Filled(10, 9, {200, 120, 40, 255});
    const engine::SurfacePtr small = engine::Shrink(*plain, 7, 4);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->w, 7);
    EXPECT_EQ(small->h, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(At(*small, x, y), (Color{200, 120, 40, 255})) << x << "," << y;
}

// Each pixel is the mean of the area it covers; a see-through neighbour thins a colour, never darkens it.
TEST(Shrink, EachPixelIsTheAlphaWeightedMeanOfItsArea)
{
    engine::SurfacePtr picture = Filled(4, 2, {0, 0, 0, 0});
    Put(*picture, 0, 0, {255, 0, 0, 255});
    Put(*picture, 1, 0, {255, 0, 0, 255});
    Put(*picture, 0, 1, {0, 0, 255, 255});
    Put(*picture, 1, 1, {0, 0, 255, 255});
    Put(*picture, 2, 0, {0, 200, 0, 255}); // one opaque pixel among three see-through ones
    const engine::SurfacePtr half = engine::Shrink(*picture, 2, 1);
    ASSERT_NE(half, nullptr);
    // Two red and two blue pixels average to 255 / 2 = 127.5, rounded up to 128.
    EXPECT_EQ(At(*half, 0, 0), (Color{128, 0, 128, 255}));
    // One opaque pixel in four gives alpha 255 / 4, about 64, while the colour stays at 200
    // because clear pixels have no weight in it.
    EXPECT_EQ(At(*half, 1, 0), (Color{0, 200, 0, 64}));

    // A third of a pixel's share on each side of a 3 -> 2 shrink.
    engine::SurfacePtr row = Filled(3, 1, {0, 0, 0, 255});
    Put(*row, 1, 0, {90, 90, 90, 255});
    const engine::SurfacePtr two = engine::Shrink(*row, 2, 1);
    // Each new pixel spans 1.5 old ones, a whole black one and half of the grey: 90 * 0.5 / 1.5 =
    // 30.
    EXPECT_EQ(At(*two, 0, 0), (Color{30, 30, 30, 255}));
    EXPECT_EQ(At(*two, 1, 0), (Color{30, 30, 30, 255}));
}

TEST(Shrink, OnlyMakesSmallerPictures)
{
    const engine::SurfacePtr picture = Filled(4, 4, {1, 2, 3, 255});
    EXPECT_EQ(engine::Shrink(*picture, 5, 2), nullptr);
    EXPECT_EQ(engine::Shrink(*picture, 2, 0), nullptr);
    // The same size is still accepted; growing in one direction or a zero height is not.
    EXPECT_NE(engine::Shrink(*picture, 4, 4), nullptr);
}

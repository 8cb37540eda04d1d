/*
 * Renders images on a tiny screen and judges them by the pixels read back: how much a fill covers,
 * how tint and alpha combine, how a shape or sprite fits, and whether filling a veil's border
 * separately changes the picture. A test sets fields on the shared image, calls Render and only
 * then reads pixels, since a change shows in the next drawing. Pixel rows count down from the top,
 * while canvas positions count up.
 */
#include "tests/support/DrawFixture.hpp"

#include "engine/draw/AlphaGroup.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

#include <cmath>

using namespace engine;

namespace {

constexpr Color kWhite = Color::White();

// A 108 x 192 screen: the canvas scale is 0.1 and a stretched image covers it all.
class ImageTest : public DrawFixture {
protected:
    ImageTest() : DrawFixture(108, 192)
    {
        SceneObject& canvas = world->CreateObject("Canvas");
        canvas.AddComponent<UiCanvas>();
        SceneObject& o = world->CreateObject("Image", &canvas);
        o.AddComponent<UiRect>().Stretch();
        image = &o.AddComponent<Image>();
    }
    Image* image;
};

// The points are screen pixels, one well inside each half. Horizontal fills split at x 54 and
// vertical ones at y 96; a half radial fill starts at the top, so clockwise it takes the right
// half and the other way the left.
struct FillCase {
    const char* title;
    FillMethod method;
    bool fromEnd;
    int filledX, filledY, emptyX, emptyY;
};

class ImageFill : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, HalfFillDrawsHalf)
{
    const FillCase& c = GetParam();
    image->fillMethod = c.method;
    image->fillFromEnd = c.fromEnd;
    image->fillAmount = 0.5f;
    Render();
    EXPECT_EQ(Pixel(c.filledX, c.filledY), kWhite);
    EXPECT_EQ(Pixel(c.emptyX, c.emptyY), kBackground);
    // Exactly half the screen is covered, give or take the edge.
    int covered = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) covered += Pixel(x, y).r > 127;
    // Two sample points would not notice a wrong fraction. Half is 10368 pixels, and the tolerance
    // of 216 is two rows' worth.
    EXPECT_NEAR(covered, width * height / 2, width * 2);
}

INSTANTIATE_TEST_SUITE_P(Image, ImageFill,
                         ::testing::Values(FillCase{"HorizontalFromLeft", FillMethod::Horizontal, false, 20, 96, 88, 96},
                                           FillCase{"HorizontalFromRight", FillMethod::Horizontal, true, 88, 96, 20, 96},
                                           FillCase{"VerticalFromBottom", FillMethod::Vertical, false, 54, 170, 54, 20},
                                           FillCase{"VerticalFromTop", FillMethod::Vertical, true, 54, 20, 54, 170},
                                           FillCase{"RadialClockwise", FillMethod::Radial, false, 90, 30, 18, 30},
                                           FillCase{"RadialCounterClockwise", FillMethod::Radial, true, 18, 30, 90, 30}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(ImageTest, ImageFullDrawsEverythingAndEmptyNothing)
{
    Render();
    EXPECT_EQ(Pixel(1, 1), kWhite);
    EXPECT_EQ(Pixel(106, 190), kWhite);
    image->fillAmount = 0;
    Render();
    EXPECT_EQ(Pixel(54, 96), kBackground);
}

TEST_F(ImageTest, ImageTintsAndFadesWithAlphaGroup)
{
    image->color = {255, 0, 0, 255};
    Render();
    EXPECT_EQ(Pixel(54, 96), (Color{255, 0, 0, 255}));

    // The group sits on the canvas, so its alpha has to reach the child: 255 x 0.5 is 127.5, and
    // the tolerance takes either rounding.
    image->Object().Parent()->AddComponent<AlphaGroup>().alpha = 0.5f;
    Render();
    const Color half = Pixel(54, 96);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
}

TEST_F(ImageTest, ImagePanelShapeRoundsCornersAndUsesGradient)
{
    image->shape.radius = 300; // 30 screen pixels
    image->shape.top = {255, 0, 0, 255};
    image->shape.bottom = {0, 0, 255, 255};
    Render();
    EXPECT_EQ(Pixel(1, 1), kBackground);
    // Sampled at mid-width, clear of the round corners. Row 4 is about 2% down the gradient, so
    // red should be near 249 and blue near 6; row 187 mirrors this.
    const Color top = Pixel(54, 4), bottom = Pixel(54, 187);
    EXPECT_GT(top.r, 230);
    EXPECT_LT(top.b, 25);
    EXPECT_GT(bottom.b, 230);
    EXPECT_LT(bottom.r, 25);
}

TEST_F(ImageTest, ImagePreserveAspectCentresSprite)
{
    AddSprite("square", 10, 10, kWhite, kWhite);
    image->spriteName = "square";
    image->preserveAspect = true;
    Render();
    EXPECT_EQ(Pixel(54, 96), kWhite);
    EXPECT_EQ(Pixel(54, 45), kWhite);
    EXPECT_EQ(Pixel(54, 40), kBackground); // the 108-pixel square starts at 42
}

// A veil many times the screen with a soft hole, over a background of every level: drawn
// with its border filled it looks as drawn whole from the picture, the first time (filtered)
// and after (from its scaled copy).
TEST_F(ImageTest, AVeilWithItsBorderFilledLooksAsTheWholePicture)
{
    std::vector<uint8_t> rows;
    // Red and blue change with every row and green with every column, so a pixel taken from the
    // wrong place shows.
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 108; ++x)
            rows.insert(rows.end(), {static_cast<uint8_t>(y), static_cast<uint8_t>(x * 2), static_cast<uint8_t>(255 - y), 255});
    sprites.Add("rows", std::make_shared<Texture>(Texture::FromPixels(*renderer, rows.data(), 108, 192)));
    image->spriteName = "rows";
    std::vector<uint8_t> veil;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Alpha is 0 up to 2 texels from the centre and climbs by 40 a texel to 158 at 5.95,
            // so everything further out is uniform.
            const float d = std::hypot(x - 19.5f, y - 19.5f);
            veil.insert(veil.end(), {31, 16, 8, static_cast<uint8_t>(std::clamp((d - 2) * 40, 0.0f, 158.0f))});
        }
    sprites.Add("veil", std::make_shared<Texture>(Texture::FromPixels(*renderer, veil.data(), 40, 40)));
    SceneObject& o = world->CreateObject("Veil", image->Object().Parent());
    auto& rect = o.AddComponent<UiRect>();
    // 462 screen pixels a side, or 11.55 a texel, with the edges off the screen. The offset below
    // moves the hole 12.34 pixels right and 5.67 down, so it does not sit on whole pixels.
    rect.sizeDelta = {4620, 4620};
    rect.anchoredPosition = {123.4f, -56.7f};
    Image& drawn = o.AddComponent<Image>("veil");

    std::vector<std::vector<uint8_t>> whole;
    for (int i = 0; i < 2; ++i) {
        Render();
        whole.push_back(pixels);
    }
    drawn.fillsUniformBorder = true;
    for (int i = 0; i < 2; ++i) {
        Render();
        int differ = 0, lessOpaque = 0;
        for (std::size_t p = 0; p < pixels.size(); p += 4) {
            // Colour must match byte for byte with the drawing of the same turn; alpha may rise
            // but not fall.
            differ += !std::equal(pixels.begin() + p, pixels.begin() + p + 3, whole[i].begin() + p);
            lessOpaque += pixels[p + 3] < whole[i][p + 3];
        }
        EXPECT_EQ(differ, 0) << "drawing " << i;
        EXPECT_EQ(lessOpaque, 0) << "drawing " << i;
    }
    // The hole shows the background through it, the border is the veil's.
    EXPECT_EQ(Pixel(54 + 12, 96 + 6).b, 255 - (96 + 6));
    // About 114 pixels from the hole's centre, well past the 69 where the veil reaches its full
    // alpha.
    EXPECT_NE(Pixel(5, 5).b, 255 - 5);
}

} // namespace

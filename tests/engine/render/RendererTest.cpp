#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using engine::Color;
using engine::TextureDraw;

namespace {

class Renderer : public testing::Test {
protected:
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(64, 48);
    // One folder per test: ctest runs the tests of this fixture side by side.
    std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) /
        (std::string("zolan-renderer-") + testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override
    {
        ASSERT_NE(renderer, nullptr);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Color PixelAt(int x, int y) const
    {
        const std::vector<uint8_t> pixels = renderer->ReadPixels();
        const std::size_t i = (static_cast<std::size_t>(y) * renderer->Width() + x) * 4;
        return {pixels.at(i), pixels.at(i + 1), pixels.at(i + 2), pixels.at(i + 3)};
    }
};

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Renderer, SavePngWritesWhatWasDrawn)
{
    renderer->Clear({20, 30, 40, 255});
    renderer->FillRect({10, 10, 20, 10}, {250, 120, 30, 255});
    const auto file = folder / "shot.png";
    ASSERT_TRUE(renderer->SavePng(file));

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 48);
    auto at = [rgba](int x, int y) {
        const uint8_t* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(15, 15), (Color{250, 120, 30, 255}));
    EXPECT_EQ(at(5, 5), (Color{20, 30, 40, 255}));
    SDL_FreeSurface(rgba);

    // Same drawing, same file.
    const auto again = folder / "again.png";
    ASSERT_TRUE(renderer->SavePng(again));
    EXPECT_EQ(ReadBytes(file), ReadBytes(again));
}

TEST_F(Renderer, SavePngReportsAnUnwritablePath)
{
    EXPECT_FALSE(renderer->SavePng(folder / "missing-folder" / "shot.png"));
}

TEST_F(Renderer, FillsBlendWithAlpha)
{
    renderer->Clear(Color::Black());
    renderer->FillRect({0, 0, 64, 48}, {255, 255, 255, 128});
    const Color mixed = PixelAt(30, 30);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_EQ(mixed.a, 255);
}

// A colour filled beside a picture of that colour shows no seam, over any background, and
// the fill keeps an opaque screen opaque.
TEST_F(Renderer, ATranslucentFillBlendsAsAPictureOfItsColour)
{
    // Rows of every level: each row's left half gets the fill, its right half the picture.
    std::vector<uint8_t> rows;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            rows.insert(rows.end(),
                        {static_cast<uint8_t>(y * 5), static_cast<uint8_t>(255 - y * 5), static_cast<uint8_t>(y * 37), 255});
    const auto background = engine::Texture::FromPixels(*renderer, rows.data(), 64, 48);
    for (const Color colour : {Color{31, 16, 8, 158}, Color{255, 255, 255, 1}, Color{0, 200, 90, 254}, Color{255, 0, 0, 128}}) {
        SCOPED_TRACE(testing::Message() << int(colour.r) << "," << int(colour.g) << "," << int(colour.b) << "," << int(colour.a));
        std::vector<uint8_t> solid;
        for (int i = 0; i < 32 * 48; ++i) solid.insert(solid.end(), {colour.r, colour.g, colour.b, colour.a});
        const auto picture = engine::Texture::FromPixels(*renderer, solid.data(), 32, 48);
        TextureDraw atCorner;
        atCorner.pivot = {0, 0};
        renderer->Clear(Color::Black());
        renderer->DrawTexture(background, atCorner);
        renderer->FillRect({0, 0, 32, 48}, colour);
        atCorner.position = {32, 0};
        renderer->DrawTexture(picture, atCorner);
        const std::vector<uint8_t> pixels = renderer->ReadPixels();
        int seams = 0, translucent = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 32; ++x) {
                const std::size_t filled = (static_cast<std::size_t>(y) * 64 + x) * 4, drawn = filled + 32 * 4;
                seams += !std::equal(pixels.begin() + filled, pixels.begin() + filled + 3, pixels.begin() + drawn);
                translucent += pixels[filled + 3] != 255;
            }
        EXPECT_EQ(seams, 0);
        EXPECT_EQ(translucent, 0);
    }
}

TEST_F(Renderer, AFillKeepsToTheClipAndItsAlphaEnds)
{
    renderer->Clear({10, 20, 30, 255});
    renderer->PushClip({0, 0, 16, 48});
    renderer->FillRect({0, 0, 64, 48}, {200, 100, 50, 128});
    renderer->PopClip();
    renderer->FillRect({40, 0, 8, 48}, {200, 100, 50, 0});
    renderer->FillRect({56, 0, 8, 48}, {200, 100, 50, 255});
    EXPECT_EQ(PixelAt(20, 10), (Color{10, 20, 30, 255}));   // outside the clip
    EXPECT_EQ(PixelAt(44, 10), (Color{10, 20, 30, 255}));   // alpha 0 leaves the screen alone
    EXPECT_EQ(PixelAt(60, 10), (Color{200, 100, 50, 255})); // alpha 255 covers it
    const Color half = PixelAt(8, 10);
    EXPECT_NEAR(half.r, 105, 2);
    EXPECT_NEAR(half.g, 60, 2);
    EXPECT_NEAR(half.b, 40, 2);
}

TEST_F(Renderer, ATextureIsReadBackAsItWasMade)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 6 * 4; ++i)
        rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 10), 7, static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 11)});
    const auto texture = engine::Texture::FromPixels(*renderer, rgba.data(), 6, 4);
    EXPECT_EQ(renderer->ReadTexture(texture, {0, 0, 6, 4}), rgba);
    const std::vector<uint8_t> part = renderer->ReadTexture(texture, {2, 1, 3, 2});
    ASSERT_EQ(part.size(), 3u * 2 * 4);
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + 12, rgba.begin() + (1 * 6 + 2) * 4));
    EXPECT_TRUE(renderer->ReadTexture(engine::Texture{}, {0, 0, 6, 4}).empty());
}

TEST_F(Renderer, TranslucentLineIsEvenOverItsJoins)
{
    renderer->Clear(Color::Black());
    // Many short segments: every join overlaps its neighbours.
    std::vector<SDL_FPoint> points;
    for (int x = 4; x <= 60; x += 3) points.push_back({static_cast<float>(x), 24.0f});
    renderer->DrawPolyline(points, 10.0f, {255, 255, 255, 128});
    const Color atJoin = PixelAt(31, 24);
    const Color between = PixelAt(32, 24);
    EXPECT_NEAR(atJoin.r, 128, 3);
    EXPECT_NEAR(between.r, 128, 3);
    EXPECT_EQ(PixelAt(32, 10).r, 0); // outside the line
}

TEST_F(Renderer, DrawTextureTintsFlipsAndScales)
{
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255}; // red | blue
    engine::Texture texture = engine::Texture::FromPixels(*renderer, pixels, 2, 1);
    ASSERT_TRUE(texture.Valid());
    EXPECT_EQ(texture.Width(), 2);

    struct Case {
        bool flipX;
        Color tint;
        Color left, right;
    };
    const Case cases[] = {
        {false, Color::White(), {255, 0, 0, 255}, {0, 0, 255, 255}},
        {true, Color::White(), {0, 0, 255, 255}, {255, 0, 0, 255}},
        {false, {255, 255, 255, 0}, {0, 0, 0, 255}, {0, 0, 0, 255}}, // fully faded out
        {false, {128, 255, 255, 255}, {128, 0, 0, 255}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        renderer->Clear(Color::Black());
        TextureDraw draw;
        draw.position = {32, 24};
        draw.size = {40, 20};
        draw.flipX = c.flipX;
        draw.tint = c.tint;
        renderer->DrawTexture(texture, draw);
        const Color left = PixelAt(16, 24), right = PixelAt(46, 24);
        for (auto [got, want] : {std::pair{left, c.left}, std::pair{right, c.right}}) {
            EXPECT_NEAR(got.r, want.r, 2) << "flip " << c.flipX;
            EXPECT_NEAR(got.b, want.b, 2) << "flip " << c.flipX;
        }
        EXPECT_EQ(PixelAt(5, 5), Color::Black()) << "outside the drawn rect";
    }
}

// A picture drawn at one size frame after frame is copied from a copy made at that size,
// the tint's colour baked in; what lands on screen is the same as drawing it scaled,
// opaque or not, tinted or not. One exception: a see-through picture with an opaque
// coloured tint is blended by SDL's plain blender from the copy and by its modulating
// one when drawn directly, and the two round differently (at most 2 levels).
TEST_F(Renderer, APictureDrawnAtOneSizeLooksTheSameFromItsScaledCopy)
{
    std::vector<uint8_t> rgba(9 * 7 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<uint8_t>(i * 7);
        rgba[i + 1] = static_cast<uint8_t>(255 - i * 3);
        rgba[i + 2] = static_cast<uint8_t>(i * 13);
        rgba[i + 3] = 255;
    }
    const engine::Texture opaque = engine::Texture::FromPixels(*renderer, rgba.data(), 9, 7);
    // The same pixels three bytes each, as an opaque PNG decodes.
    SDL_Surface* threeBytes = SDL_CreateRGBSurfaceWithFormat(0, 9, 7, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(threeBytes, nullptr);
    for (int i = 0; i < 9 * 7; ++i)
        std::memcpy(static_cast<uint8_t*>(threeBytes->pixels) + (i / 9) * threeBytes->pitch + (i % 9) * 3, &rgba[i * 4], 3);
    const engine::Texture rgb = engine::Texture::FromSurface(*renderer, *threeBytes);
    SDL_FreeSurface(threeBytes);
    EXPECT_TRUE(rgb.Opaque());
    for (std::size_t i = 3; i < rgba.size(); i += 8) rgba[i] = 90;
    const engine::Texture seeThrough = engine::Texture::FromPixels(*renderer, rgba.data(), 9, 7);
    EXPECT_TRUE(opaque.Opaque());
    EXPECT_FALSE(seeThrough.Opaque());

    const auto frame = [&](const engine::Texture& texture, SDL_FPoint size, Color tint) {
        renderer->Clear({20, 40, 60, 255});
        TextureDraw draw;
        draw.position = {30.3f, 22.6f};
        draw.size = size;
        draw.tint = tint;
        renderer->DrawTexture(texture, draw);
        return renderer->ReadPixels();
    };
    // The largest difference of a colour channel (the screen's own alpha is not shown).
    const auto difference = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int most = a.size() == b.size() ? 0 : 255;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (i % 4 != 3) most = std::max(most, std::abs(int{a[i]} - int{b[i]}));
        return most;
    };
    for (const engine::Texture* texture : {&opaque, &rgb, &seeThrough}) {
        for (const Color tint : {Color::White(), Color{255, 128, 200, 160}, Color{205, 239, 255, 255}}) {
            const auto allowedFor = [&](Color c) { return !texture->Opaque() && c.a == 255 && !(c == Color::White()) ? 2 : 0; };
            const int allowed = allowedFor(tint);
            const auto direct = frame(*texture, {41.7f, 30.2f}, tint);
            EXPECT_LE(difference(frame(*texture, {41.7f, 30.2f}, tint), direct), allowed); // from the copy now
            EXPECT_LE(difference(frame(*texture, {41.7f, 30.2f}, tint), direct), allowed);
            // Another size is drawn directly, then from a copy of its own.
            const auto smaller = frame(*texture, {5.0f, 4.0f}, tint);
            EXPECT_GT(difference(smaller, direct), 2);
            EXPECT_LE(difference(frame(*texture, {5.0f, 4.0f}, tint), smaller), allowed);
            // Another colour at the same size is not taken from the copy of the old colour.
            const Color other{90, 200, 40, tint.a};
            const auto recoloured = frame(*texture, {5.0f, 4.0f}, other);
            EXPECT_GT(difference(recoloured, smaller), 2);
            EXPECT_LE(difference(frame(*texture, {5.0f, 4.0f}, other), recoloured), allowedFor(other));
            // At its own size a tinted picture is copied with its colour too.
            const auto ownSize = frame(*texture, {9.0f, 7.0f}, tint);
            EXPECT_LE(difference(frame(*texture, {9.0f, 7.0f}, tint), ownSize), allowed);
        }
    }
}

// A picture scaled far past the screen is scaled only where it shows; what shows matches
// the same picture drawn whole on a screen large enough to hold it, within the filter's
// sub-pixel shift (the gradient steps 15 levels a source pixel, so a pixel off is caught).
TEST_F(Renderer, APictureLargerThanTheScreenIsScaledWhereItShows)
{
    constexpr int kSide = 16;
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &rgba[(y * kSide + x) * 4];
            p[0] = static_cast<uint8_t>(x * 15), p[1] = static_cast<uint8_t>(y * 15), p[2] = 90, p[3] = 255;
        }
    auto large = engine::Renderer::CreateOffscreen(400, 400);
    const engine::Texture big = engine::Texture::FromPixels(*large, rgba.data(), kSide, kSide);
    const engine::Texture small = engine::Texture::FromPixels(*renderer, rgba.data(), kSide, kSide);
    const SDL_FPoint offset{-150.4f, -120.7f};
    const auto draw = [&](engine::Renderer& target, const engine::Texture& texture, SDL_FPoint at) {
        target.Clear(Color::Black());
        TextureDraw d;
        d.position = at;
        d.pivot = {0, 0};
        d.size = {400, 400};
        target.DrawTexture(texture, d);
        return target.ReadPixels();
    };
    const auto whole = draw(*large, big, {0, 0});
    for (int round = 0; round < 3; ++round) { // directly, then from its scaled copy
        const auto shown = draw(*renderer, small, offset);
        int most = 0;
        for (int y = 0; y < renderer->Height(); ++y)
            for (int x = 0; x < renderer->Width(); ++x)
                for (int c = 0; c < 3; ++c) {
                    const int wx = x + 150, wy = y + 120; // the truncated offset
                    most = std::max(
                        most, std::abs(int{shown[(y * renderer->Width() + x) * 4 + c]} - int{whole[(wy * 400 + wx) * 4 + c]}));
                }
        EXPECT_LE(most, 4) << "round " << round;
    }
}

TEST_F(Renderer, PivotAndRotation)
{
    const uint8_t white[] = {255, 255, 255, 255};
    engine::Texture texture = engine::Texture::FromPixels(*renderer, white, 1, 1);
    renderer->Clear(Color::Black());
    TextureDraw draw;
    draw.position = {20, 20};
    draw.size = {30, 4};
    draw.pivot = {0.0f, 0.5f};
    draw.angleDegrees = 90.0f; // clockwise: the bar now hangs down from the pivot
    renderer->DrawTexture(texture, draw);
    EXPECT_GT(PixelAt(20, 40).r, 200);
    EXPECT_LT(PixelAt(40, 20).r, 50);
}

TEST_F(Renderer, ShapesCoverTheirArea)
{
    renderer->Clear(Color::Black());
    renderer->FillCircle({16, 16}, 10, {0, 255, 0, 255});
    const SDL_FPoint line[] = {{30, 40}, {60, 40}, {60, 10}};
    renderer->DrawPolyline(line, 4, {255, 0, 0, 255});
    renderer->FillRoundedRectGradient({34, 2, 20, 20}, 6, {0, 0, 255, 255}, {0, 0, 100, 255});

    EXPECT_EQ(PixelAt(16, 16).g, 255);
    EXPECT_EQ(PixelAt(16, 4).g, 0) << "outside the circle";
    EXPECT_GT(PixelAt(7, 16).g, 0) << "inside near the edge";
    EXPECT_EQ(PixelAt(45, 40).r, 255);
    EXPECT_EQ(PixelAt(60, 25).r, 255);
    EXPECT_EQ(PixelAt(45, 45).r, 0) << "beyond the line's width";
    EXPECT_EQ(PixelAt(34, 2), Color::Black()) << "rounded corner";
    EXPECT_GT(PixelAt(44, 4).b, PixelAt(44, 20).b) << "gradient runs top to bottom";
}

TEST_F(Renderer, ClipLimitsDrawing)
{
    renderer->Clear(Color::Black());
    renderer->PushClip({0, 0, 32, 48});
    renderer->PushClip({16, 0, 48, 48}); // intersection: x 16..31
    renderer->FillRect({0, 0, 64, 48}, Color::White());
    renderer->PopClip();
    renderer->PopClip();
    EXPECT_EQ(PixelAt(8, 8), Color::Black());
    EXPECT_EQ(PixelAt(20, 8), Color::White());
    EXPECT_EQ(PixelAt(40, 8), Color::Black());
    renderer->FillRect({0, 0, 64, 48}, Color::White());
    EXPECT_EQ(PixelAt(40, 8), Color::White()) << "popping restores the whole target";
}

TEST(RendererWindow, OpensUnderTheDummyDriverAtItsSize)
{
    auto window = engine::Renderer::CreateWindowed("Zolan", 540, 960);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Width(), 540);
    EXPECT_EQ(window->Height(), 960);
    window->Clear({10, 20, 30, 255});
    window->Present();
}

TEST(Color, FromHex)
{
    struct Case {
        const char* text;
        std::optional<Color> want;
    };
    const Case cases[] = {
        {"#FF8000", Color{255, 128, 0, 255}},
        {"ff800040", Color{255, 128, 0, 64}},
        {"#abc", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::FromHex(c.text), c.want) << c.text;
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{128, 128, 128, 255}));
    EXPECT_EQ(Color::White().WithAlpha(7).a, 7);
}

} // namespace

/*
 * Text is turned into textures or surfaces and checked on an offscreen renderer, so no window is
 * needed. The first test compares texture sizes with the layout's measurements and follows entries
 * through the small cache; the second counts pixels of exact colours in a surface. The last draws
 * a whole card, reads the pixels back to check right alignment, and saves the picture.
 */
#include "engine/text/TextRenderer.hpp"

#include "engine/render/ArtKit.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

using engine::ArtKit;
using engine::Color;
using engine::TextAlign;
using engine::TextStyle;
using engine::Texture;
using engine::TextureDraw;

namespace {

class TextRenderer : public testing::Test {
protected:
    // The order of these members matters: text refers to the renderer and the fonts, so it is
    // built after them and destroyed before them.
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(540, 760);
    engine::FontLibrary fonts;
    // The last argument is the number of textures the cache keeps, small enough for three renders
    // to push one out.
    engine::TextRenderer text{*renderer, fonts, 2};

    void SetUp() override { ASSERT_NE(renderer, nullptr); }

    // The pivot is the point of the texture that lands on x, y, as a fraction of its size: 0.5,
    // 0.5 centres it, while 1, 0 puts its top right corner there.
    void Draw(const Texture& texture, float x, float y, float pivotX = 0.5f, float pivotY = 0.5f)
    {
        TextureDraw draw;
        draw.position = {x, y};
        draw.pivot = {pivotX, pivotY};
        renderer->DrawTexture(texture, draw);
    }
    // The surface is dereferenced, so it must not be null.
    void Draw(const engine::SurfacePtr& surface, float x, float y) { Draw(Texture::FromSurface(*renderer, *surface), x, y); }
};

TEST_F(TextRenderer, TextureMatchesTheLayoutAndIsCached)
{
    TextStyle style;
    style.outline = 2;
    const auto first = text.Render("سلام دنیا", style);
    ASSERT_NE(first, nullptr);
    const auto [w, h] = text.Layout().Measure("سلام دنیا", style);
    // An outline of 2 adds 2 pixels on each side, 4 in all, which the layout's own measure leaves
    // out.
    EXPECT_EQ(first->Width(), w + 4);
    EXPECT_EQ(first->Height(), h + 4);
    EXPECT_EQ(text.Render("سلام دنیا", style), first) << "same text and style: same texture";

    style.color = {255, 0, 0, 255};
    EXPECT_NE(text.Render("سلام دنیا", style), first) << "the style is part of the key";
    // The third distinct entry, after the first text in its starting colour and in red. The first
    // is by now both the oldest and the least recently used, so it makes room.
    text.Render("خانه", style);
    EXPECT_EQ(text.CachedCount(), 2u);
    // Must equal the colour a new TextStyle starts with, so that the key is again that of first.
    // Because first is still held, its address cannot be reused, and a different pointer proves
    // that a new texture was made.
    style.color = Color::White();
    EXPECT_NE(text.Render("سلام دنیا", style), first) << "the oldest entry was dropped";
    EXPECT_TRUE(first->Valid()) << "a dropped texture still lives with its holders";
    EXPECT_EQ(text.Render("", style), nullptr);
}

TEST_F(TextRenderer, PaintsTheStyleColourWithOutline)
{
    TextStyle style;
    style.color = {40, 200, 90, 255};
    style.outline = 3;
    style.outlineColor = {90, 40, 10, 255};
    const engine::SurfacePtr surface = text.RenderSurface("سکه", style);
    ASSERT_NE(surface, nullptr);
    int fill = 0, outline = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            // Rows are pitch bytes apart, which may be more than the width times 4, and each pixel
            // is read as red, green, blue, alpha.
            const uint8_t* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            // Only fully opaque pixels of the exact colour count; the softened edges are blends
            // and match neither test.
            if (p[3] == 255 && p[0] == 40 && p[1] == 200 && p[2] == 90) ++fill;
            if (p[3] == 255 && p[0] == 90 && p[1] == 40 && p[2] == 10) ++outline;
        }
    }
    EXPECT_GT(fill, 50);
    EXPECT_GT(outline, 50);
}

// Renders a sample card to a PNG for a person to look at: set ZOLAN_SAMPLE_CARD
// to choose the file.
TEST_F(TextRenderer, SampleCard)
{
    // Nothing is sorted later: each draw covers what is already there, so the order goes from the
    // background to the panel and then the text.
    renderer->Clear({255, 236, 214, 255});
    renderer->FillRoundedRectGradient({0, 0, 540, 760}, 0, {255, 214, 170, 255}, {252, 170, 120, 255});

    engine::PanelStyle panel;
    panel.radius = 36;
    panel.top = {255, 250, 240, 255};
    panel.bottom = {255, 232, 204, 255};
    panel.border = {226, 150, 90, 255};
    panel.borderWidth = 4;
    panel.shadowBlur = 14;
    panel.shadowOffsetY = 8;
    panel.gloss = true;
    Draw(ArtKit::Panel(480, 300, panel), 270, 180);

    TextStyle style;
    style.pixelSize = 38;
    style.color = {92, 52, 30, 255};
    style.maxWidth = 380;
    style.align = TextAlign::Right;
    style.lineSpacing = 1.1f;
    const auto sentence = text.Render("سلام! امروز ۱۲۳ سکه و یک Coin داری.", style);
    ASSERT_NE(sentence, nullptr);
    const float boxRight = 460.0f;
    // The pivot 1, 0 ties the right edge of the texture to x = 460, so with a maximum width of 380
    // the text box spans 80 to 460.
    Draw(*sentence, boxRight, 70, 1.0f, 0.0f);

    // The right edge of the first line's ink sits at the box edge.
    const std::vector<uint8_t> pixels = renderer->ReadPixels();
    // Only the top third of the texture is scanned, to stay on the first line of the wrapped
    // sentence.
    const int lineTop = 70, lineBottom = 70 + sentence->Height() / 3;
    int rightmostInk = 0;
    for (int y = lineTop; y < lineBottom; ++y) {
        for (int x = 0; x < 540; ++x) {
            // The buffer is indexed as rows of 540 pixels with 4 bytes each, so 540 must match the
            // width given to CreateOffscreen.
            const uint8_t* p = &pixels[(static_cast<std::size_t>(y) * 540 + x) * 4];
            // The text colour 92, 52, 30 passes; the panel's 255, 250, 240 and its border's 226,
            // 150, 90 do not. An edge pixel halfway between text and panel has a red of about 173
            // and is left out too.
            if (p[0] < 130 && p[1] < 90) rightmostInk = std::max(rightmostInk, x);
        }
    }
    // The tolerance leaves room for the space beside the outermost glyph and for its softened
    // edge.
    EXPECT_NEAR(rightmostInk, boxRight, 8);

    const Color cream{255, 244, 226, 255};
    Draw(ArtKit::Coin(88), 70, 410);
    Draw(ArtKit::Money(120, 80), 190, 410);
    Draw(ArtKit::Heart(88, {255, 120, 130, 255}, {220, 50, 80, 255}), 310, 410);
    Draw(ArtKit::Star(88, {255, 236, 120, 255}, {250, 170, 40, 255}, {200, 110, 30, 255}), 430, 410);
    Draw(ArtKit::Rocket(96), 70, 530);
    Draw(ArtKit::Bulb(96), 190, 530);
    Draw(ArtKit::Magnifier(96), 310, 530);
    // The disc, glow and ring share one centre, so their order here is their stacking.
    Draw(ArtKit::Disc(88, cream, {250, 215, 170, 255}, {214, 140, 80, 255}, 4), 430, 530);
    Draw(ArtKit::Glow(96, {255, 220, 120, 255}), 430, 530);
    Draw(ArtKit::Ring(60, 5, {255, 255, 255, 220}), 430, 530);
    Draw(ArtKit::Button(300, 96, {130, 220, 110, 255}, {60, 160, 70, 255}), 270, 660);
    TextStyle label;
    label.pixelSize = 40;
    label.outline = 2;
    label.outlineColor = {40, 110, 50, 255};
    label.shadowY = 3;
    const auto go = text.Render("ادامه", label);
    ASSERT_NE(go, nullptr);
    // Drawn after the button, which would otherwise cover it.
    Draw(*go, 270, 652);

    const char* env = std::getenv("ZOLAN_SAMPLE_CARD");
    const std::filesystem::path file =
        env ? std::filesystem::path(env) : std::filesystem::path(testing::TempDir()) / "zolan-sample-card.png";
    EXPECT_TRUE(renderer->SavePng(file));
    // A size above 1000 bytes rules out an empty or cut-off file; how the card looks is left to
    // the person who opens it.
    EXPECT_TRUE(std::filesystem::file_size(file) > 1000);
}

} // namespace

/*
 * Checks wrapping, shrinking and alignment of right-to-left text, partly by measuring the layout
 * and partly by looking for bright pixels after a render. The box is 300 x 100 pixels in the
 * middle of the screen, from x 120 to 420, and its 60-unit text is 30 pixels high.
 */
#include "tests/support/DrawFixture.hpp"

#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;

namespace {

// 540 x 960: half the design size, so a canvas unit is half a pixel.
class TextBoxTest : public DrawFixture {
protected:
    TextBoxTest() : DrawFixture(540, 960)
    {
        SceneObject& canvas = world->CreateObject("Canvas");
        canvas.AddComponent<UiCanvas>();
        SceneObject& o = world->CreateObject("Text", &canvas);
        rect = &o.AddComponent<UiRect>();
        rect->sizeDelta = {600, 200};
        box = &o.AddComponent<TextBox>();
        box->text = "هر روز به بازی سر بزن و سکه‌ی بیشتری جمع کن";
        box->style.pixelSize = 60;
    }
    UiRect* rect;
    TextBox* box;
};

TEST_F(TextBoxTest, TextBoxWrapsAtRectWidthAndStaysInside)
{
    // Style and limits are in screen pixels here, so the box's 600 x 200 units are passed as 300 x
    // 100.
    const auto [w, h] = text->Layout().Measure(box->text, box->FittedStyle(text->Layout(), 0.5f, 300, 100));
    EXPECT_LE(w, 300);
    EXPECT_GT(h, 30); // more than one line of 30 pixels
    Render();
    int inkRight = 0, inkOutside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (Pixel(x, y).r < 128) continue;
            if (x < 120 || x >= 420)
                ++inkOutside;
            else if (x >= 270)
                ++inkRight;
        }
    EXPECT_EQ(inkOutside, 0);
    EXPECT_GT(inkRight, 0);
}

TEST_F(TextBoxTest, TextBoxBestFitShrinksUntilTextFits)
{
    box->bestFit = true;
    box->minPixelSize = 10;
    // Only 40 pixels of height are allowed, too few for two lines of 30, so the style has to come
    // back smaller.
    const TextStyle fitted = box->FittedStyle(text->Layout(), 0.5f, 300, 40);
    EXPECT_LT(fitted.pixelSize, 30);
    const auto [w, h] = text->Layout().Measure(box->text, fitted);
    EXPECT_LE(w, 300);
    EXPECT_LE(h, 40);
}

TEST_F(TextBoxTest, TextBoxRightAlignedEndsAtRightEdge)
{
    box->text = "سلام";
    box->style.align = TextAlign::Right;
    Render();
    int rightmost = -1, leftmost = width;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Pixel(x, y).r >= 128) {
                rightmost = std::max(rightmost, x);
                leftmost = std::min(leftmost, x);
            }
    // With no ink rightmost stays -1 and fails here. A centred word would reach left of x 270,
    // which the last check rules out.
    EXPECT_GE(rightmost, 410);
    EXPECT_LT(rightmost, 420);
    EXPECT_GT(leftmost, 300);
}

} // namespace

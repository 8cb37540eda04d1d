/*
 * The tests lay out mixed Persian and Latin strings and check the geometry that comes back: a
 * block holds lines, and a line holds runs, each with one script, one direction and an x position.
 * Runs are found by a piece of their text and compared by x, so most checks depend on order and on
 * sums rather than on exact glyph widths. The fonts are real files, so the expected file names and
 * the glyph checks rely on the fonts FontLibrary finds. The style starts out right to left with
 * Persian digits, and tests change only what they need.
 */
#include "engine/text/TextLayout.hpp"
#include "engine/text/Utf8.hpp"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

using engine::DecodeUtf8;
using engine::FontFace;
using engine::FontLibrary;
using engine::FontScript;
using engine::TextAlign;
using engine::TextBlock;
using engine::TextDirection;
using engine::TextLine;
using engine::TextRun;
using engine::TextStyle;

namespace {

class TextLayout : public testing::Test {
protected:
    // Declared before layout, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    FontLibrary fonts;
    engine::TextLayout layout{fonts};
    TextStyle style;

    // The run holding a piece of text; fails the test when none does.
    const TextRun& RunWith(const TextLine& line, const std::string& piece)
    {
        for (const TextRun& run : line.runs)
            if (run.text.find(piece) != std::string::npos) return run;
        // ADD_FAILURE does not leave the function, so a run must still be returned. The line
        // therefore needs at least one run.
        ADD_FAILURE() << "no run holds " << piece;
        return line.runs.front();
    }
};

TEST_F(TextLayout, MixedLineRunsInVisualOrder)
{
    const TextBlock block = layout.Layout("امروز ۱۲۳ سکه و یک Coin داری", style);
    ASSERT_EQ(block.lines.size(), 1u);
    const TextLine& line = block.lines[0];

    // Read right to left: امروز, ۱۲۳, سکه, Coin, داری; so on screen from the left:
    const std::vector<std::string> leftToRight{"داری", "Coin", "سکه", "۱۲۳", "امروز"};
    for (std::size_t i = 0; i + 1 < leftToRight.size(); ++i)
        EXPECT_LT(RunWith(line, leftToRight[i]).x, RunWith(line, leftToRight[i + 1]).x)
            << leftToRight[i] << " should be left of " << leftToRight[i + 1];

    // Digits and Latin words are shaped left to right, so they are not reversed.
    EXPECT_FALSE(RunWith(line, "۱۲۳").rightToLeft);
    // Equality, not just a match: the digits form a run of their own, without the spaces or words
    // beside them.
    EXPECT_EQ(RunWith(line, "۱۲۳").text, "۱۲۳");
    EXPECT_FALSE(RunWith(line, "Coin").rightToLeft);
    EXPECT_EQ(RunWith(line, "Coin").script, FontScript::Latin);
    EXPECT_TRUE(RunWith(line, "امروز").rightToLeft);
    EXPECT_EQ(RunWith(line, "امروز").script, FontScript::Persian);

    // Runs are stored from left to right and leave no gaps: each starts where the last one ended,
    // and the widths add up to the line's width.
    int x = 0;
    for (const TextRun& run : line.runs) {
        EXPECT_EQ(run.x, x) << "runs must touch: " << run.text;
        x += run.width;
    }
    EXPECT_EQ(x, line.width);
}

TEST_F(TextLayout, LeftToRightParagraphKeepsLatinFirst)
{
    style.direction = TextDirection::LeftToRight;
    // Copied by value, because the block that holds the line is a temporary and RunWith returns a
    // reference into the line.
    const TextLine line = layout.Layout("Level ۱۲ سطح", style).lines.at(0);
    EXPECT_LT(RunWith(line, "Level").x, RunWith(line, "۱۲").x);
    EXPECT_LT(RunWith(line, "۱۲").x, RunWith(line, "سطح").x);
    EXPECT_EQ(RunWith(line, "۱۲").script, FontScript::Persian);
}

TEST_F(TextLayout, RightToLeftTextShowsPersianDigitsUnlessAskedNotTo)
{
    const TextLine persian = layout.Layout("مرحله 120", style).lines.at(0);
    // The run holds the converted digits, so a search for "120" in this line would find nothing.
    EXPECT_EQ(RunWith(persian, "۱۲۰").text, "۱۲۰");
    EXPECT_EQ(RunWith(persian, "۱۲۰").script, FontScript::Persian);
    style.persianDigits = false;
    EXPECT_EQ(RunWith(layout.Layout("مرحله 120", style).lines.at(0), "120").text, "120");
    // Switched back on so that only the direction differs: in a left-to-right paragraph the digits
    // stay as typed even with the option set.
    style.persianDigits = true;
    style.direction = TextDirection::LeftToRight;
    EXPECT_EQ(RunWith(layout.Layout("Level 120", style).lines.at(0), "120").text, "120");
}

TEST_F(TextLayout, VisualTextIsNotReordered)
{
    style.direction = TextDirection::Visual;
    // The Persian letters are already joined forms in screen order. The layout must keep the order
    // of the string and mark no run as right to left, or the word would be turned round twice.
    const TextLine line = layout.Layout("ﻡﻼﺳ Coin", style).lines.at(0);
    EXPECT_LT(RunWith(line, "ﻡﻼﺳ").x, RunWith(line, "Coin").x);
    for (const TextRun& run : line.runs) EXPECT_FALSE(run.rightToLeft);
}

TEST_F(TextLayout, EveryCharacterHasAGlyphInItsRunsFont)
{
    // The samples put brackets, quotes, a percent sign, Persian punctuation and a zero-width
    // non-joiner next to letters of both scripts, where a character could land in a run whose font
    // lacks it.
    const char* texts[] = {"امروز ۱۲۳ سکه و یک Coin داری.", "(سلام) [خانه] {۴۵}", "قیمت: 70% - «عالی»!",
                           "Coin Master و ۲ کلید",          "سلام، دوست من؟",     "می‌رویم"};
    for (const char* text : texts) {
        for (const TextLine& line : layout.Layout(text, style).lines) {
            for (const TextRun& run : line.runs) {
                // Checks the run's text rather than the source, so the digits are tested in the
                // form that is drawn.
                for (char32_t c : DecodeUtf8(run.text))
                    EXPECT_TRUE(fonts.Provides(style.face, run.script, style.pixelSize, c))
                        << "U+" << std::hex << static_cast<uint32_t>(c) << " in \"" << text << "\"";
            }
        }
    }
}

TEST_F(TextLayout, LatinRunsUseTheFallbackFace)
{
    EXPECT_EQ(fonts.FileOf(FontFace::Bold, FontScript::Latin).filename(), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(fonts.FileOf(FontFace::Regular, FontScript::Latin).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(fonts.FileOf(FontFace::Bold, FontScript::Persian).filename(), "NotoSansArabic-Bold.ttf");
    const TextLine line = layout.Layout("یک Coin", style).lines.at(0);
    EXPECT_EQ(RunWith(line, "Coin").script, FontScript::Latin);
    EXPECT_EQ(RunWith(line, "یک").script, FontScript::Persian);
}

TEST_F(TextLayout, LettersAreJoined)
{
    // Joined forms are narrower than the four letters standing alone.
    TTF_Font* font = fonts.ForRun(style.face, FontScript::Persian, style.pixelSize, true);
    ASSERT_NE(font, nullptr);
    int joined = 0, h = 0;
    TTF_SizeUTF8(font, "سلام", &joined, &h);
    int isolated = 0;
    // Each letter is measured in a call of its own, so it has no neighbour to join with.
    for (const char* letter : {"س", "ل", "ا", "م"}) {
        int w = 0;
        TTF_SizeUTF8(font, letter, &w, &h);
        isolated += w;
    }
    // The margin of a tenth keeps small spacing differences from passing as joining.
    EXPECT_LT(joined, isolated * 0.9);
    // The layout must measure with the same font and shaping as SDL_ttf, or drawn text would not
    // fit the width reserved for it.
    EXPECT_EQ(layout.Layout("سلام", style).lines.at(0).width, joined);
}

TEST_F(TextLayout, WrapsToTheBoxAndAligns)
{
    const std::string text =
        "امروز یک روز خوب است و ما با هم به خانه می‌رویم تا شام بخوریم";
    struct Case {
        TextAlign align;
        const char* name;
    };
    for (Case c : {Case{TextAlign::Right, "right"}, Case{TextAlign::Center, "centre"}, Case{TextAlign::Left, "left"}}) {
        style.maxWidth = 220;
        style.align = c.align;
        const TextBlock block = layout.Layout(text, style);
        // Has to stop the test on failure: the height check below reads lines[1].
        ASSERT_GT(block.lines.size(), 2u) << c.name;
        // With a maximum width set, the block is as wide as the box, not as its longest line.
        EXPECT_EQ(block.width, 220);
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            const TextLine& line = block.lines[i];
            EXPECT_LE(line.width, 220) << c.name << " line " << i;
            const int expectedX = c.align == TextAlign::Right    ? 220 - line.width
                                  : c.align == TextAlign::Center ? (220 - line.width) / 2
                                                                 : 0;
            EXPECT_EQ(line.x, expectedX) << c.name << " line " << i;
            // Run positions already include the alignment offset, so a caller must not add line.x
            // again.
            EXPECT_EQ(line.runs.front().x, line.x);
            if (i > 0) {
                EXPECT_GT(line.y, block.lines[i - 1].y);
            }
        }
        // The last line needs its full line height below its y, taken here as the distance between
        // the first two lines.
        EXPECT_GE(block.height, block.lines.back().y + (block.lines[1].y - block.lines[0].y));
    }
}

TEST_F(TextLayout, WrappingIsGreedy)
{
    // Each line is full: its next word would not have fitted.
    style.maxWidth = 200;
    const std::string text = "سلام دوست من امروز هوا خیلی خوب است";
    const TextBlock block = layout.Layout(text, style);
    ASSERT_GT(block.lines.size(), 1u);
    // Measured without a maximum width, or the longer text would wrap and never exceed 200.
    TextStyle unwrapped = style;
    unwrapped.maxWidth = 0;
    const std::vector<std::string> words{"سلام", "دوست", "من", "امروز", "هوا", "خیلی", "خوب", "است"};
    std::size_t next = 0;
    // Stops before the last line, which has no following word to try. That also keeps
    // words.at(next) in range.
    for (std::size_t i = 0; i + 1 < block.lines.size(); ++i) {
        std::size_t count = 0;
        for (const TextRun& run : block.lines[i].runs) {
            for (char32_t c : DecodeUtf8(run.text)) count += c == U' ';
        }
        // A line with n spaces holds n + 1 words, and next becomes the index of the first word on
        // the following line. If the first line has two spaces, next goes from 0 to 3 and the loop
        // below joins words 0 to 3: the line's three words and the one that was pushed down.
        next += count + 1;
        std::string longer;
        for (std::size_t w = next - count - 1; w <= next; ++w) longer += (longer.empty() ? "" : " ") + words.at(w);
        EXPECT_GT(layout.Measure(longer, unwrapped).first, 200) << longer;
    }
}

TEST_F(TextLayout, LineBreaksAndEmptyText)
{
    EXPECT_EQ(layout.Layout("سلام\nدنیا", style).lines.size(), 2u);
    // The blank line between two breaks counts as a line of its own.
    EXPECT_EQ(layout.Layout("سلام\n\nدنیا", style).lines.size(), 3u);
    const auto [w, h] = layout.Measure("", style);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);

    style.lineSpacing = 1.5f;
    const TextBlock spaced = layout.Layout("سلام\nدنیا", style);
    style.lineSpacing = 1.0f;
    const TextBlock plain = layout.Layout("سلام\nدنیا", style);
    // Compares the second line, where the extra spacing shows as a larger y.
    EXPECT_GT(spaced.lines[1].y, plain.lines[1].y);
}

} // namespace

/*
 * Turns a styled string into measured, positioned runs. Layout splits the text into paragraphs,
 * swaps digits, wraps to the width and hands each line to BuildLine, which resolves bidi levels,
 * picks a font per character, cuts runs, puts them in visual order and measures them. Wrapping
 * measures through BuildLine as well, so lines break by the same widths they are later placed
 * with. Only whole runs are reordered; the characters inside a run stay in logical order for the
 * shaper.
 */
#include "engine/text/TextLayout.hpp"

#include "engine/text/Utf8.hpp"

#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct BidiChars {
    std::vector<FriBidiLevel> levels;
    std::vector<bool> neutral; // spaces and punctuation: no letter, no digit
};

// Embedding levels of one line taken as a paragraph.
BidiChars ResolveBidi(const std::u32string& line, TextDirection direction)
{
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(line.data());
    std::vector<FriBidiCharType> types(line.size());
    fribidi_get_bidi_types(chars, length, types.data());
    BidiChars result;
    result.levels.assign(line.size(), 0);
    // Filled before the early return below, because the font choice in BuildLine needs these flags
    // for Visual text too.
    for (FriBidiCharType type : types) result.neutral.push_back(!FRIBIDI_IS_STRONG(type) && !FRIBIDI_IS_NUMBER(type));
    // Visual text keeps level 0 throughout, so its runs split only where the font changes and are
    // never reordered.
    if (direction == TextDirection::Visual || line.empty()) return result;
    std::vector<FriBidiBracketType> brackets(line.size());
    fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
    FriBidiParType base = direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // A result of 0 means the call failed; the line then counts as one stretch in the base
    // direction.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, result.levels.data()) == 0)
        std::fill(result.levels.begin(), result.levels.end(), direction == TextDirection::RightToLeft ? 1 : 0);
    return result;
}

// Rule L2 of the bidi algorithm, applied to whole runs.
void ReorderRuns(std::vector<TextRun>& runs, const std::vector<FriBidiLevel>& levels)
{
    // An empty line has no runs, and max_element below would have no level to point at.
    if (runs.empty()) return;
    std::vector<std::size_t> order(runs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const FriBidiLevel highest = *std::max_element(levels.begin(), levels.end());
    // Starts above the highest level, so when no level is odd the reversal loop does not run and
    // pure left-to-right lines keep their order.
    FriBidiLevel lowestOdd = highest + 1;
    for (FriBidiLevel level : levels)
        if (level % 2 == 1) lowestOdd = std::min(lowestOdd, level);
    // From the highest level down to the lowest odd one, each stretch at or above the level is
    // reversed. Levels 1,2,2,1 start as order 0,1,2,3; level 2 gives 0,2,1,3 and level 1 then
    // gives 3,1,2,0, which leaves the two left-to-right runs in reading order.
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < order.size() && levels[order[end]] >= level) ++end;
            std::reverse(order.begin() + i, order.begin() + end);
            i = end;
        }
    }
    std::vector<TextRun> visual;
    for (std::size_t index : order) visual.push_back(std::move(runs[index]));
    runs = std::move(visual);
}

std::vector<std::u32string> SplitParagraphs(std::string_view text)
{
    // Starts with one paragraph, so the result is never empty, and a trailing newline adds a blank
    // one. A carriage return is dropped, so "a\r\nb" gives two paragraphs, as "a\nb" does.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n')
            paragraphs.emplace_back();
        else if (c == U'\t')
            paragraphs.back() += U' ';
        else if (c != U'\r')
            paragraphs.back() += c;
    }
    return paragraphs;
}

} // namespace

TextBlock TextLayout::Layout(std::string_view text, const TextStyle& style)
{
    TextBlock block;
    if (text.empty()) return block;
    TTF_Font* persian = _fonts.Get(style.face, FontScript::Persian, style.pixelSize);
    TTF_Font* latin = _fonts.Get(style.face, FontScript::Latin, style.pixelSize);
    // Noto Sans Arabic reserves over twice its size per line; Persian reads
    // well at 1.6, so lines are stacked at most that far apart while the
    // first and last keep the font's whole box and nothing is cut off.
    const int fontHeight = persian ? TTF_FontHeight(persian) : style.pixelSize;
    // At size 32 the cap is 51.2, so a font asking for 60 is stacked 51 pixels apart at spacing 1.
    const float pitch = std::min<float>(persian ? TTF_FontLineSkip(persian) : style.pixelSize, style.pixelSize * 1.6f);
    const int lineHeight = std::max(1, static_cast<int>(std::lround(pitch * style.lineSpacing)));
    const int persianAscent = persian ? TTF_FontAscent(persian) : 0;
    const int latinAscent = latin ? TTF_FontAscent(latin) : 0;
    // Persian metrics set the baseline; Latin runs sit on it.
    const int latinDrop = persian && latin ? persianAscent - latinAscent : 0;

    const bool nativeDigits = style.persianDigits && style.direction == TextDirection::RightToLeft;
    // Digits change before wrapping, so widths are measured with the glyphs that are drawn; '7'
    // becomes U+06F7.
    for (std::u32string paragraph : SplitParagraphs(text)) {
        if (nativeDigits)
            for (char32_t& c : paragraph)
                if (c >= U'0' && c <= U'9') c = U'\u06F0' + (c - U'0');
        for (const std::u32string& line : WrapParagraph(paragraph, style)) block.lines.push_back(BuildLine(line, style));
    }

    for (const TextLine& line : block.lines) block.width = std::max(block.width, line.width);
    // A wrapped block is at least maxWidth wide so alignment works against the box, and wider only
    // when a single word overflows it.
    if (style.maxWidth > 0) block.width = std::max(block.width, style.maxWidth);
    int y = 0;
    for (TextLine& line : block.lines) {
        line.y = y;
        // In a block 200 wide, a line of 150 starts at 50 when right-aligned, 25 when centred and
        // 0 otherwise.
        line.x = style.align == TextAlign::Right    ? block.width - line.width
                 : style.align == TextAlign::Center ? (block.width - line.width) / 2
                                                    : 0;
        for (TextRun& run : line.runs) {
            // BuildLine placed the runs from x 0 of their own line; this moves them into block
            // coordinates.
            run.x += line.x;
            run.y = y + (run.script == FontScript::Latin ? latinDrop : 0);
        }
        y += lineHeight;
    }
    block.height = block.lines.back().y + fontHeight;
    return block;
}

std::pair<int, int> TextLayout::Measure(std::string_view text, const TextStyle& style)
{
    const TextBlock block = Layout(text, style);
    return {block.width, block.height};
}

std::vector<std::u32string> TextLayout::WrapParagraph(const std::u32string& paragraph, const TextStyle& style)
{
    // Without wrapping the paragraph keeps its spaces as they are; the wrapping path below
    // collapses repeated spaces and drops those at either end.
    if (style.maxWidth <= 0) return {paragraph};
    std::vector<std::u32string> words;
    std::u32string word;
    for (char32_t c : paragraph) {
        if (c == U' ') {
            if (!word.empty()) words.push_back(std::move(word));
            // The move leaves the string in an unspecified state, so it has to be cleared before
            // the next word is collected.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    // A blank or all-space paragraph still takes up one line, which keeps empty lines between
    // paragraphs.
    if (words.empty()) return {U""};
    // Greedy fill; a word wider than the box gets a line of its own.
    std::vector<std::u32string> lines{words.front()};
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::u32string candidate = lines.back() + U' ' + words[i];
        // The joined line is measured as a whole, since word widths cannot simply be added:
        // joining words can change the runs and their shaping.
        if (LineWidth(candidate, style) <= style.maxWidth)
            lines.back() = std::move(candidate);
        else
            lines.push_back(words[i]);
    }
    return lines;
}

int TextLayout::LineWidth(const std::u32string& line, const TextStyle& style)
{
    return BuildLine(line, style).width;
}

TextLine TextLayout::BuildLine(const std::u32string& line, const TextStyle& style)
{
    TextLine result;
    const BidiChars bidi = ResolveBidi(line, style.direction);

    // Each character takes the Persian font when it has the glyph, the Latin
    // one otherwise; spaces and punctuation stay with the font before them.
    // Digits pick like letters, so Persian digits keep the Persian look.
    std::vector<FontScript> scripts(line.size(), FontScript::Persian);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char32_t c = line[i];
        // Asks the font of the character before, which is already settled because the loop runs
        // left to right through the logical text. In "abc (d)" the space and brackets stay Latin
        // if that font has them, so the phrase is not cut into extra runs.
        if (i > 0 && bidi.neutral[i] && _fonts.Provides(style.face, scripts[i - 1], style.pixelSize, c))
            scripts[i] = scripts[i - 1];
        else if (!_fonts.Provides(style.face, FontScript::Persian, style.pixelSize, c) &&
                 _fonts.Provides(style.face, FontScript::Latin, style.pixelSize, c))
            scripts[i] = FontScript::Latin;
    }

    std::vector<TextRun> runs;
    std::vector<FriBidiLevel> runLevels;
    for (std::size_t start = 0; start < line.size();) {
        std::size_t end = start + 1;
        while (end < line.size() && bidi.levels[end] == bidi.levels[start] && scripts[end] == scripts[start]) ++end;
        TextRun run;
        run.text = EncodeUtf8(std::u32string_view(line).substr(start, end - start));
        run.script = scripts[start];
        run.rightToLeft = bidi.levels[start] % 2 == 1;
        runs.push_back(std::move(run));
        runLevels.push_back(bidi.levels[start]);
        start = end;
    }
    ReorderRuns(runs, runLevels);

    int x = 0;
    for (TextRun& run : runs) {
        // The width stays 0 when the font is missing, so such a run remains in the line without
        // taking room.
        int w = 0, h = 0;
        if (TTF_Font* font = _fonts.ForRun(style.face, run.script, style.pixelSize, run.rightToLeft))
            TTF_SizeUTF8(font, run.text.c_str(), &w, &h);
        run.x = x;
        run.width = w;
        x += w;
    }
    result.width = x;
    result.runs = std::move(runs);
    return result;
}

} // namespace engine

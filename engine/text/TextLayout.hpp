#pragma once

#include "engine/text/TextStyle.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A stretch of one line drawn with one font in one direction.
struct TextRun {
    std::string text; // logical order, UTF-8
    FontScript script = FontScript::Persian;
    bool rightToLeft = false;
    int x = 0; // left edge within the block
    int y = 0; // top of the run's font box within the block
    int width = 0;
};

struct TextLine {
    std::vector<TextRun> runs; // visual order, left to right
    int x = 0;
    int y = 0;
    int width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0; // maxWidth when wrapping, else the widest line
    int height = 0;
};

// Lines, bidi runs, per-run fonts and positions of a text, without drawing.
class TextLayout {
public:
    explicit TextLayout(FontLibrary& fonts) : _fonts(fonts) {}

    TextBlock Layout(std::string_view text, const TextStyle& style);
    // Width and height of Layout's block.
    std::pair<int, int> Measure(std::string_view text, const TextStyle& style);

    FontLibrary& Fonts() { return _fonts; }

private:
    // One line's runs in visual order, measured, with x from 0.
    TextLine BuildLine(const std::u32string& line, const TextStyle& style);
    std::vector<std::u32string> WrapParagraph(const std::u32string& paragraph, const TextStyle& style);
    int LineWidth(const std::u32string& line, const TextStyle& style);

    FontLibrary& _fonts;
};

} // namespace engine

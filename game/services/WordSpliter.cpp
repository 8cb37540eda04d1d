/*
 * Cuts text into words, groups them into lines and joins the lines in reverse order. SplitTheWord
 * shapes the text first and then shares the path of SplitShapedText.
 */
#include "game/services/WordSpliter.hpp"

#include "engine/text/VisualShaping.hpp"

#include <algorithm>
#include <vector>

namespace WordSpliter {

std::string SplitTheWord(std::string_view text, int wordsPerLine)
{
    return SplitShapedText(engine::ShapeToVisual(text), wordsPerLine);
}

// Visual order puts the end of the sentence first: lines are cut from the front and
// stacked last line first.
std::string SplitShapedText(std::string_view shaped, int wordsPerLine)
{
    // Zero or a negative count becomes 1; a step of 0 would keep the line loop from ever
    // advancing.
    const std::size_t perLine = static_cast<std::size_t>(std::max(1, wordsPerLine));
    // Starts with one empty word so that back() is valid. Two blanks in a row produce an empty
    // word, which counts towards the line.
    std::vector<std::string> words(1);
    for (const char c : shaped) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r')
            words.emplace_back();
        else
            words.back() += c;
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < words.size(); i += perLine) {
        std::string line;
        for (std::size_t j = i; j < std::min(words.size(), i + perLine); ++j) line += words[j] + ' ';
        lines.push_back(std::move(line));
    }
    std::string out;
    // With two words per line, "e d c b a" is cut into "e d ", "c b " and "a ", and comes out with
    // "a " on top and "e d " at the bottom.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!out.empty()) out += '\n';
        out += *line;
    }
    return out;
}

} // namespace WordSpliter

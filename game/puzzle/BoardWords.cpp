#include "game/puzzle/BoardWords.hpp"

namespace {

constexpr int kShortestWord = 3;

std::string Cell(const std::vector<std::string>& map, int index)
{
    if (index < 0 || index >= static_cast<int>(map.size())) return {};
    std::string text = map[static_cast<std::size_t>(index)];
    // U+064A (Arabic yeh) -> U+06CC (Persian yeh), as every level text is read.
    for (std::size_t at = text.find("\xD9\x8A"); at != std::string::npos; at = text.find("\xD9\x8A", at + 2))
        text.replace(at, 2, "\xDB\x8C");
    return text;
}

// Walks cells in the given order; each run of letter cells long enough becomes a word.
// rightToLeft: the walk goes left to right but the word reads from its last cell back.
void CutLine(const std::vector<std::string>& map, const std::vector<int>& line, bool rightToLeft, std::vector<BoardWord>& out)
{
    BoardWord run;
    auto flush = [&] {
        if (static_cast<int>(run.cells.size()) >= kShortestWord) out.push_back(run);
        run = {};
    };
    for (const int index : line) {
        const std::string text = Cell(map, index);
        if (text.empty()) {
            flush();
            continue;
        }
        if (rightToLeft) {
            run.text.insert(0, text);
            run.cells.insert(run.cells.begin(), index);
        } else {
            run.text += text;
            run.cells.push_back(index);
        }
    }
    flush();
}

} // namespace

std::vector<BoardWord> CutBoardWords(const std::vector<std::string>& map, int x, int y, GameplayType type)
{
    std::vector<BoardWord> words;
    if (x <= 0 || y <= 0) return words;
    std::vector<int> line;
    for (int r = 0; r < y; ++r) {
        line.clear();
        for (int c = 0; c < x; ++c) line.push_back(r * x + c);
        CutLine(map, line, true, words);
    }
    if (type != GameplayType::Tarsel) return words;
    for (int c = 0; c < x; ++c) {
        line.clear();
        for (int r = 0; r < y; ++r) line.push_back(r * x + c);
        CutLine(map, line, false, words);
    }
    return words;
}

/*
 * Turns word lists into letter boards, either as a crossword or as plain rows. The crossword is
 * greedy: words are taken in the order given, Best tests each spot where one could cross the grid
 * through Try, and Put fixes the winner before the next word is looked at. While it grows, the
 * grid is unbounded and its coordinates may go negative; Write then shifts it to its bounding box
 * and mirrors the columns. The row layout needs no grid and computes cell indexes directly.
 */
#include "tools/level-builder/BoardLayout.hpp"

#include "tools/level-builder/WordLists.hpp"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

namespace {

// The flags tell which directions already have a word through this cell. A crossing has both set,
// and Try uses them to keep two words from lying over each other along the same line.
struct Cell {
    std::string letter;
    bool across = false;
    bool down = false;
};

// Cells by (row, column); columns grow in reading order and are mirrored when written out.
class Grid {
public:
    // The row and column are those of the first letter. The area is that of the whole board once
    // the word is added, not of the word alone.
    struct Placement {
        int row = 0;
        int column = 0;
        bool across = true;
        int crossings = 0;
        int area = 0;
    };

    bool Empty() const { return _cells.empty(); }

    const Cell* At(int row, int column) const
    {
        const auto it = _cells.find({row, column});
        return it == _cells.end() ? nullptr : &it->second;
    }

    // Tests one position without changing the grid. The result can go straight to Put as long as
    // nothing else is put in between.
    std::optional<Placement> Try(const std::vector<std::string>& letters, int row, int column, bool across, int maxSide) const
    {
        const int dr = across ? 0 : 1;
        const int dc = across ? 1 : 0;
        const int n = static_cast<int>(letters.size());
        // The cells just before the first letter and just after the last must be empty, or the
        // word would run on into its neighbour and read as a longer one.
        if (At(row - dr, column - dc) || At(row + dr * n, column + dc * n)) return std::nullopt;
        Placement placement{row, column, across, 0, 0};
        for (int i = 0; i < n; ++i) {
            const int r = row + dr * i;
            const int c = column + dc * i;
            if (const Cell* cell = At(r, c)) {
                // An equal letter is not enough: a cell already used in the same direction would
                // make two words overlap end on end, such as "cats" and "star" sharing their "s"
                // in one row.
                if (cell->letter != letters[static_cast<std::size_t>(i)] || (across ? cell->across : cell->down))
                    return std::nullopt;
                ++placement.crossings;
            } else if (At(r - dc, c - dr) || At(r + dc, c + dr)) {
                return std::nullopt; // would touch a neighbour side by side
            }
        }
        // On an empty grid the stored bounds are INT_MAX and INT_MIN, so min and max take the
        // word's own ends. Five letters across from (0, 0) give rows 0 to 0, columns 0 to 4 and an
        // area of 5.
        const int top = std::min(_top, row);
        const int bottom = std::max(_bottom, row + dr * (n - 1));
        const int left = std::min(_left, column);
        const int right = std::max(_right, column + dc * (n - 1));
        if (bottom - top + 1 > maxSide || right - left + 1 > maxSide) return std::nullopt;
        placement.area = (bottom - top + 1) * (right - left + 1);
        return placement;
    }

    // Does no checking of its own, so it must be given a placement that Try accepted for these
    // same letters. A crossed cell gets the same letter again and keeps its other direction flag.
    void Put(const std::vector<std::string>& letters, const Placement& at)
    {
        for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
            const int r = at.row + (at.across ? 0 : i);
            const int c = at.column + (at.across ? i : 0);
            Cell& cell = _cells[{r, c}];
            cell.letter = letters[static_cast<std::size_t>(i)];
            (at.across ? cell.across : cell.down) = true;
            _top = std::min(_top, r);
            _bottom = std::max(_bottom, r);
            _left = std::min(_left, c);
            _right = std::max(_right, c);
        }
    }

    // The best placement crossing a letter already on the grid.
    std::optional<Placement> Best(const std::vector<std::string>& letters, int maxSide) const
    {
        std::optional<Placement> best;
        for (const auto& [position, cell] : _cells) {
            for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
                if (letters[static_cast<std::size_t>(i)] != cell.letter) continue;
                for (const bool across : {true, false}) {
                    // Steps back from the matching cell to where the word would start. If letter 2
                    // matches the cell at (0, 3), the down word starts at (-2, 3) and the across
                    // word at (0, 1).
                    const int row = position.first - (across ? 0 : i);
                    const int column = position.second - (across ? i : 0);
                    const auto placement = Try(letters, row, column, across, maxSide);
                    if (placement && (!best || Better(*placement, *best))) best = placement;
                }
            }
        }
        return best;
    }

    // Needs at least one cell, because the starting bounds would overflow in the subtraction. With
    // columns 0 to 4, X is 5, column 0 is written to 4 and column 4 to 0.
    Board Write() const
    {
        Board board;
        board.X = _right - _left + 1;
        board.Y = _bottom - _top + 1;
        board.Map.assign(static_cast<std::size_t>(board.X * board.Y), "");
        for (const auto& [position, cell] : _cells) {
            const int r = position.first - _top;
            const int c = _right - position.second; // mirrored: reading order runs right to left
            board.Map[static_cast<std::size_t>(r * board.X + c)] = cell.letter;
        }
        return board;
    }

private:
    // More crossings first, then the smaller board; ties keep the earlier find.
    static bool Better(const Placement& a, const Placement& b)
    {
        if (a.crossings != b.crossings) return a.crossings > b.crossings;
        return a.area < b.area;
    }

    // The ordered map makes Best visit cells by row, then column, so ties are settled the same way
    // on every run.
    std::map<std::pair<int, int>, Cell> _cells;
    int _top = INT_MAX;
    int _bottom = INT_MIN;
    int _left = INT_MAX;
    int _right = INT_MIN;
};

} // namespace

Board LayOutCrossword(const std::vector<std::string>& words, int maxSide, std::size_t maxWords)
{
    Grid grid;
    std::vector<std::string> placed;
    for (const auto& word : words) {
        if (placed.size() == maxWords) break;
        const auto letters = Letters(word);
        // Until a word fits within maxSide the grid stays empty, so the next word gets the chance
        // to be the first.
        if (grid.Empty()) {
            if (const auto first = grid.Try(letters, 0, 0, true, maxSide)) {
                grid.Put(letters, *first);
                placed.push_back(word);
            }
            continue;
        }
        // A word without a place is not tried again, even if a later word would have given it a
        // crossing, so the order of words shapes the board.
        if (const auto best = grid.Best(letters, maxSide)) {
            grid.Put(letters, *best);
            placed.push_back(word);
        }
    }
    if (placed.empty()) return {};
    Board board = grid.Write();
    board.words = std::move(placed);
    return board;
}

Board LayOutRows(std::vector<std::string> words)
{
    // The stable sort keeps the caller's order among words of equal length. Lengths count the
    // pieces Letters returns, not bytes.
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return Letters(a).size() < Letters(b).size(); });
    Board board;
    for (const auto& word : words) board.X = std::max(board.X, static_cast<int>(Letters(word).size()));
    board.Y = static_cast<int>(words.size());
    board.Map.assign(static_cast<std::size_t>(board.X * board.Y), "");
    for (int r = 0; r < board.Y; ++r) {
        const auto letters = Letters(words[static_cast<std::size_t>(r)]);
        for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
            // With X = 5, the first letter of row 1 goes to 5 + 5 - 1 - 0 = 9, the last cell of
            // that row, and letter 2 goes to 7. Cells left of a shorter word stay empty.
            board.Map[static_cast<std::size_t>(r * board.X + board.X - 1 - i)] = letters[static_cast<std::size_t>(i)];
        }
    }
    board.words = std::move(words);
    return board;
}

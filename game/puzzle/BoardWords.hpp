#pragma once

#include "game/puzzle/GameLevel.hpp"

#include <string>
#include <vector>

// One word of a board: its text first letter first, and its cells (r * X + c) in the same order.
struct BoardWord {
    std::string text;
    std::vector<int> cells;

    bool operator==(const BoardWord&) const = default;
};

// Cuts a level's board into its words, the way the board shows them: runs of three or more
// letter cells across, read from the rightmost cell leftwards, row by row from the top; then,
// on crossword boards only, runs down each column from the left, read top to bottom.
// Cells beyond the end of the map count as empty; Arabic yeh is read as Persian yeh.
std::vector<BoardWord> CutBoardWords(const std::vector<std::string>& map, int x, int y, GameplayType type);

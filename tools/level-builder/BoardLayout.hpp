#pragma once

#include <optional>
#include <string>
#include <vector>

// A laid-out board in the level's own form: X x Y cells, row by row, "" for no tile.
struct Board {
    int X = 0;
    int Y = 0;
    std::vector<std::string> Map;
    std::vector<std::string> words; // the words that made it onto the board, in placing order
};

// Crossword: the first word across, each next one crossing an earlier word on an equal
// letter, no letter touching another word's except where they cross. Words that find no
// place are left out. Across words read from the right, so the first letter is rightmost.
// maxSide bounds both X and Y; at most maxWords words are placed.
Board LayOutCrossword(const std::vector<std::string>& words, int maxSide, std::size_t maxWords);

// Row board: every word across on its own row, first letter in the rightmost cell,
// shorter words above longer ones.
Board LayOutRows(std::vector<std::string> words);

#pragma once

#include "game/puzzle/GameLevel.hpp"
#include "tools/level-builder/WordLists.hpp"

#include <string>
#include <unordered_set>
#include <vector>

// Checks levels the way the game will read them, sharing no code with the builder's layout:
// the board is cut by the game's own rule and must give exactly the answers.
class LevelCheck {
public:
    explicit LevelCheck(const WordLists& lists);

    // One short line per fault of the level; empty when it is sound.
    std::vector<std::string> CheckLevel(const GameLevel& level) const;

    // Every level of the store, read back through DataHandler, plus what the level choice
    // needs: unique numbering, readable rows, every section of both gameplay types filled.
    std::vector<std::string> CheckStore() const;

    static constexpr int kCountOfSections = 7;

private:
    void CheckWord(const std::string& word, const GameLevel& level, const char* what, std::vector<std::string>& out) const;
    void CheckRuns(const GameLevel& level, std::vector<std::string>& out) const;

    std::unordered_set<std::string> _answers;
    std::unordered_set<std::string> _valid; // answers and extras
    std::unordered_set<std::string> _blocked;
};

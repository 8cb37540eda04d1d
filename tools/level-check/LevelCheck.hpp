#pragma once

#include "game/puzzle/GameLevel.hpp"
#include "tools/level-builder/WordLists.hpp"

#include <string>
#include <unordered_map>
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
    // The levels read are handed back in number order when asked for.
    std::vector<std::string> CheckStore(std::vector<GameLevel>* read = nullptr) const;

    // The rules between levels: how often and how close answers come back, wheels one
    // letter apart, and a ramp that rises section by section.
    std::vector<std::string> CheckGame(const std::vector<GameLevel>& levels) const;

    static constexpr int kCountOfSections = 7;

private:
    struct Known {
        int tier = 1;
        bool late = false;
    };

    void CheckWord(const std::string& word, const GameLevel& level, const char* what, std::vector<std::string>& out) const;
    void CheckRuns(const GameLevel& level, std::vector<std::string>& out) const;
    void CheckWords(const GameLevel& level, const std::vector<std::string>& answers, std::vector<std::string>& out) const;

    std::unordered_map<std::string, Known> _answers;
    std::unordered_set<std::string> _valid; // answers and extras
    std::unordered_set<std::string> _blocked;
    std::vector<std::pair<std::string, LetterCounts>> _everyday; // tier-1 answers a wheel must accept
};

// The level's answers, in the order listed.
std::vector<std::string> SplitAnswers(const std::string& validWords);

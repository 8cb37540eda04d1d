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
    // letter apart, and a ramp that rises in the order a player meets the levels.
    std::vector<std::string> CheckGame(const std::vector<GameLevel>& levels) const;

    // The tutorial traces its word on the first level: it must be one of that level's
    // answers, and an everyday one.
    std::vector<std::string> CheckTutorial(const std::vector<GameLevel>& levels, const std::string& word) const;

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

// How many of the level's answers use every letter of its wheel.
int FullWheelAnswers(const GameLevel& level);

// The ramp as a player meets it: the opening section in its order, cut into blocks of
// kRampBlock levels, then each pair of later sections (one crossword, one row section,
// drawn at random) as one stretch. A stretch's difficulty is its mean wheel size plus
// its mean answers a level.
struct RampStretch {
    std::string name; // "levels 1-20" or "sections 1 and 2"
    int levels = 0;
    double wheel = 0;
    double answers = 0;
    double Difficulty() const { return wheel + answers; }
};
constexpr int kRampBlock = 20;
// Over this many opening blocks in a row the difficulty rises by kRampRise at least.
constexpr int kPlateauBlocks = 3;
constexpr double kRampRise = 0.25;
std::vector<RampStretch> Ramp(const std::vector<GameLevel>& levels);

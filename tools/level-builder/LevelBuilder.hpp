#pragma once

#include "game/puzzle/GameLevel.hpp"
#include "tools/level-builder/WordLists.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// What one level should look like: wheel size, how many answers, which board, which words.
struct LevelShape {
    int wheel = 4;
    int minAnswers = 3;
    int maxAnswers = 4;
    int gameTypeIndex = 0;
    int preferredLength = 3; // answers this long or longer are tried first
    int maxTier = 3;         // the least familiar tier an answer may have
    bool lateWords = true;   // late words (death, weapons) may be answers
    int maxShortAnswers = 9; // three-letter answers a level may have
    std::string base{};      // the answer the level is made round, when it must be this one
};

struct SectionPlan {
    int section = 0;
    std::vector<LevelShape> levels;
};

// Makes the game's levels from the word lists. The same lists and seed give the same levels.
class LevelBuilder {
public:
    LevelBuilder(const WordLists& lists, std::uint64_t seed);

    // The shipped game: an opening section 0, played in order and rising level by level from
    // firstWord (the tutorial's), then crossword sections 1, 3, 5 and row sections 2, 4, 6,
    // each pair a step harder than the one before.
    static std::vector<SectionPlan> GamePlan(const std::string& firstWord = {});

    // Levels numbered from 1 in plan order; empty with a reason when a level cannot be made.
    std::vector<GameLevel> Build(const std::vector<SectionPlan>& plan, std::string& error);

    using Counts = LetterCounts;
    struct Entry {
        std::string text;
        int length = 0;
        Counts counts{};
        std::uint64_t mask = 0; // which letters it has at all, for a quick misfit
        int tier = 1;
        bool late = false;
        bool answer = false; // from the answer list
    };

private:
    struct Built {
        Counts wheel{};
        std::vector<std::size_t> answers;
    };

    // A wheel of one unused answer's letters, so that answer uses the whole wheel. With rest,
    // wheels that failed lately are passed over.
    std::optional<GameLevel> MakeLevel(const LevelShape& shape, int number, bool rest);
    std::optional<GameLevel> TryWheel(const LevelShape& shape, int number, const Counts& wheel, std::size_t base);
    bool Eligible(const Entry& entry, std::size_t index, const LevelShape& shape, int number) const;
    bool NearWheel(const Counts& wheel) const;
    std::uint64_t Next();
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
    template <typename T>
    void Shuffle(std::vector<T>& items);

    std::vector<Entry> _words; // answers first, then extras
    std::size_t _answerCount = 0;
    std::vector<int> _uses;
    std::vector<int> _lastUse;
    std::uint64_t _state;
    std::vector<Counts> _usedWheels;
    std::deque<Built> _recent;                       // the last levels, for the near rules
    std::array<std::vector<std::size_t>, 10> _pools; // answer positions by length, shuffled
    std::array<std::vector<bool>, 10> _spent;        // pool bases whose wheel is used
    std::array<std::vector<int>, 10> _restUntil;     // a base that failed rests until this level
};

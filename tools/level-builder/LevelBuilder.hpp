#pragma once

#include "game/puzzle/GameLevel.hpp"
#include "tools/level-builder/WordLists.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What one level should look like: wheel size, how many answers, which board.
struct LevelSpec {
    int wheel = 4;
    int minAnswers = 3;
    int maxAnswers = 4;
    int gameTypeIndex = 0;
    int preferredLength = 3; // answers this long or longer are tried first
};

struct SectionPlan {
    int section = 0;
    std::vector<LevelSpec> levels;
};

// Makes the game's levels from the word lists. The same lists and seed give the same levels.
class LevelBuilder {
public:
    LevelBuilder(const WordLists& lists, std::uint64_t seed);

    // The shipped game: a gentle opening section 0, then crossword sections 1, 3, 5 and
    // row sections 2, 4, 6, each a step harder than the one before.
    static std::vector<SectionPlan> GamePlan();

    // Levels numbered from 1 in plan order; empty with a reason when a level cannot be made.
    std::vector<GameLevel> Build(const std::vector<SectionPlan>& plan, std::string& error);

    using Counts = std::array<std::uint8_t, 33>;
    struct Entry {
        std::string text;
        int length = 0;
        Counts counts{};
    };

private:
    std::optional<GameLevel> MakeLevel(const LevelSpec& plan);
    // The letters of an unused wheel of this size: an answer's letters, or a shorter
    // answer's letters and the one letter that lets the most answers be spelt.
    std::optional<Counts> NextWheel(int size, std::string& longest);
    std::uint64_t Next();
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
    template <typename T>
    void Shuffle(std::vector<T>& items);

    std::vector<Entry> _answers;
    std::vector<Entry> _extras;
    std::uint64_t _state;
    std::vector<Counts> _usedWheels;
    std::array<std::vector<std::size_t>, 9> _pools; // answer positions by length, shuffled
    std::array<std::size_t, 9> _taken{};            // how far each pool has been used
};

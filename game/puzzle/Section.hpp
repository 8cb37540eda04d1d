#pragma once

#include "game/puzzle/GameLevel.hpp"

#include <string>
#include <vector>

// A group of levels: the opening section is played in order, the others hand out their
// levels at random. "LevelIndex" is a position in levels, not a levelIndex value.
class Section {
public:
    std::string name;              // the section's index in decimal
    std::vector<GameLevel> levels; // empty until a level of the section is played
    int storedCount = 0;           // rows the store holds, known before they are decoded

    // The decoded levels, else the stored count.
    int LevelCount() const { return levels.empty() ? storedCount : static_cast<int>(levels.size()); }

    Section() = default;
    explicit Section(int index) : name(std::to_string(index)) {}

    // Orders levels by ascending levelIndex, keeping the store's order for equal keys.
    void SortLevels();

    // Kept under "State_" + name; stores the smaller of value and 1, reads -1 when absent.
    void SetState(int value) const;
    int GetState() const;
};

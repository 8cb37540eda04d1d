#pragma once

#include "game/puzzle/GameLevel.hpp"
#include "game/puzzle/Section.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A level's place: a section and a position in its ordered levels.
struct LevelPlace {
    int sectionIndex = 0;
    int levelIndex = 0;

    bool operator==(const LevelPlace&) const = default;
};

// Picks the player's next level. The opening section is played in order; after it the
// levels are drawn at random, crossword levels from sections 1, 3, 5 and row levels (every
// fourth shown number) from 2, 4, 6. The levels a section has handed out are kept under
// "ChosenLevelIndexs_{type}_{section}" until every level of the type has been played.
class LevelChoice {
public:
    // Writes the next "SectionIndex" and "LevelIndex" from the present place and "LevelNumber".
    // Returns the type drawn; none when the opening section simply moved on.
    // A store without a level of the wanted type draws the other type; one without any
    // random level goes back to the first playable level. Both are logged as errors.
    std::optional<GameplayType> ChooseNextLevelIndexs(const std::vector<Section>& sections);

    // Fills the list from the store; empty pieces are skipped.
    void LoadChosenLevelIndexs(GameplayType gameplayType, int sectionIndex);
    // Appends the index to the list and writes the list back.
    void SaveChosenLevelIndexs(GameplayType gameplayType, int sectionIndex, int chosenLevelIndex);
    static void ResetChosenLevelIndexs(GameplayType gameplayType, int sectionIndex);
    // The list of the section last loaded.
    const std::vector<int>& ChosenLevelIndexs() const { return _chosenLevelIndexs; }

    // "ChosenLevelIndexs_Tarsel_3".
    static std::string ChosenLevelIndexsKey(GameplayType gameplayType, int sectionIndex);
    // Each index followed by "|": 4, 0 -> "4|0|"; nothing -> "|".
    static std::string FormatChosenLevelIndexs(const std::vector<int>& indexes);
    static std::vector<int> ParseChosenLevelIndexs(std::string_view text);

    // The first level of the opening section, else the first level of any section.
    static std::optional<LevelPlace> FirstPlayablePlace(const std::vector<Section>& sections);
    static bool HoldsLevel(const std::vector<Section>& sections, LevelPlace place);

private:
    // Draws a level of the type that its sections have not handed out yet, starting the
    // lists over once all are handed out. False when the type has no level at all.
    bool DrawLevel(const std::vector<Section>& sections, GameplayType gameplayType);
    // The first section of the type whose list is shorter than its levels, or -1.
    int FindSectionWithLevelsLeft(const std::vector<Section>& sections, GameplayType gameplayType);

    std::vector<int> _chosenLevelIndexs;
};

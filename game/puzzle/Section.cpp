/*
 * Sorts a section's levels and keeps its state in the preferences, keyed by its name.
 */
#include "game/puzzle/Section.hpp"

#include "engine/platform/Preferences.hpp"

#include <algorithm>

void Section::SortLevels()
{
    std::stable_sort(levels.begin(), levels.end(),
                     [](const GameLevel& a, const GameLevel& b) { return a.levelIndex < b.levelIndex; });
}

void Section::SetState(int value) const
{
    // 5 is stored as 1, while 0 and negatives are kept.
    engine::Preferences::SetInt("State_" + name, std::min(value, 1));
}

int Section::GetState() const
{
    return engine::Preferences::GetInt("State_" + name, -1);
}

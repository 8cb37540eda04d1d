#pragma once

#include "game/puzzle/GameLevel.hpp"
#include "tools/level-builder/WordLists.hpp"

#include <string>
#include <vector>

// The figures of a built game, as a table to read: levels per section, wheel sizes, answer
// lengths, answers and extras per level, how often answers come back, familiarity tiers.
std::string LevelFigures(const std::vector<GameLevel>& levels, const WordLists& lists);

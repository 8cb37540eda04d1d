#pragma once

#include <string>

// The backup of a player `levels` levels in, made by the game from the preferences it
// writes for each level (state and reward of every level, the section's chosen levels,
// the level number, currencies, found extra words). Needs the preferences store open.
std::string LongPlayedBundle(int levels);

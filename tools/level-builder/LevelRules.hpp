#pragma once

#include "game/puzzle/BoardLimits.hpp"

// The rules every shipped level keeps: the builder follows them, the check enforces them.
namespace level_rules {

// Sections 0-2 are what a player meets first (the opening, then the first crossword and row
// sections, drawn in random order): everyday answers only and no late words there.
constexpr int kOpeningSections = 3;
constexpr int kOpeningTier = 1;

constexpr int kMaxRareAnswers = 1;     // tier-3 answers in one level
constexpr int kShortAnswerSection = 3; // from this section on...
constexpr int kMaxShortAnswers = 1;    // ...at most this many three-letter answers a level
constexpr int kExtrasPerAnswer = 3;    // extra words a level accepts, per answer

constexpr int kMaxUses = 4;     // an answer's levels in the whole game
constexpr int kRepeatGap = 30;  // levels between two uses of an answer, at least
constexpr int kNearLevels = 50; // levels this close...
constexpr int kMaxShared = 2;   // ...share at most this many answers and no wheels one letter apart

constexpr int kMinWheel = 4;
constexpr int kMaxWheel = 8;
constexpr int kShortestAnswer = 3;

// The largest boards the puzzle screen shows.
constexpr int kMaxColumns = BoardLimits::kMaxColumns;
constexpr int kMaxRows = BoardLimits::kMaxRows;

} // namespace level_rules

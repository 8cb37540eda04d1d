#pragma once

// What the puzzle screen can show: the board is scaled to fit the space between the
// header and the wheel's controls, and a board within these limits keeps its tiles
// readable on every supported screen (portrait 9:16 to 9:21 and the desktop window).
// The level builder and the level checker hold levels to this rule.
namespace BoardLimits {

inline constexpr int kMaxColumns = 9;
inline constexpr int kMaxRows = 9;
// The smallest cell, in reference pixels of a 1080-wide screen, a board within the
// limits is given on a 9:16 screen (the tightest shape).
inline constexpr float kMinCellPixels = 85;

constexpr bool Fits(int columns, int rows)
{
    return columns >= 1 && rows >= 1 && columns <= kMaxColumns && rows <= kMaxRows;
}

} // namespace BoardLimits

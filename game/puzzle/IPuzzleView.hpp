#pragma once

#include <string_view>

class GameLevel;
struct Data;

// What the level flow asks of the puzzle's board, wheel and level-number text. The
// puzzle scene's board and wheel implement it; GamePlayManager calls it at each level start.
class IPuzzleView {
public:
    virtual ~IPuzzleView() = default;

    // Shows the player's level number ("LevelNumber") in the level-number text.
    virtual void ShowLevelNumber(int levelNumber) = 0;
    // Sends every switched-on tile of the earlier board away. False when no tile was
    // ever made, so the start need not wait for them to leave.
    virtual bool SendBoardAway() = 0;
    // Shows the tiles' parent and starts laying out the board of level, then restores the
    // found words and hinted tiles of progress. Both live as long as the controller; the
    // tiles clear progress.Stars as they are revealed.
    virtual void BuildBoard(const GameLevel& level, Data& progress) = 0;
    // Lays the wheel out with these letters, one wheel letter per character (Persian yeh).
    virtual void SetUpWheel(std::string_view word) = 0;
};

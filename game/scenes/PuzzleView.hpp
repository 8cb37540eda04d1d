#pragma once

#include "game/puzzle/IPuzzleView.hpp"

#include "engine/scene/Component.hpp"

#include <string>

namespace engine {
class TextBox;
}
class BoardBuilder;
class WheelController;

// The puzzle half's board, wheel and level-number text, as the level flow sees them; it
// lives on the puzzle half's root.
class PuzzleView : public engine::Component, public IPuzzleView {
public:
    BoardBuilder* board = nullptr;
    WheelController* wheel = nullptr;
    engine::TextBox* levelNumberText = nullptr;
    std::string levelNumberFormat = "{0}"; // "{0}" becomes the number

    void ShowLevelNumber(int levelNumber) override;
    bool SendBoardAway() override;
    void BuildBoard(const GameLevel& level, Data& progress) override;
    void SetUpWheel(std::string_view word) override;
};

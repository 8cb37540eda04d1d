#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace engine {
class Camera;
class Transform;
class UiRect;
} // namespace engine
class BoardBuilder;
class GamePlayCameraManager;

// Fits the puzzle screen to the screen's shape: the wheel's controls keep their places
// around the wheel, and the board is scaled and centred in the space left between the
// header and the highest of those controls, so no tile lies over a control or takes a
// touch meant for the wheel; toasts show over the wheel. Runs when a board is laid out and
// when the screen changes.
class PuzzleLayout : public engine::Component {
public:
    // An interface control placed by the wheel: its centre this many canvas units above
    // the wheel's top (below it when negative).
    struct ScreenControl {
        engine::UiRect* rect = nullptr;
        float aboveWheelTop = 0;
    };
    // A world control beside the wheel: x at a fraction of the screen's width, its origin
    // aboveWheelTop world units above the wheel's top; it covers up to `top` above it.
    struct WorldControl {
        engine::Transform* transform = nullptr;
        float viewportX = 0.5f;
        float aboveWheelTop = 0;
        float top = 0;
    };

    engine::Camera* camera = nullptr;
    GamePlayCameraManager* cameraManager = nullptr; // refits the camera when the screen changes; may be null
    engine::Transform* wheel = nullptr;
    float wheelRadius = 2.2f; // world units
    BoardBuilder* board = nullptr;
    engine::Transform* tiles = nullptr; // the tiles' parent: the board is fitted through it
    float largestBoardScale = 2.2f;     // a small board keeps this size and is centred
    engine::Transform* selectedWord = nullptr;
    float selectedWordAboveWheelTop = 0.4f;
    float headerHeight = 170; // reference pixels of the header bar over the puzzle
    float margin = 24;        // reference pixels kept clear around the board
    std::vector<ScreenControl> screenControls;
    std::vector<WorldControl> worldControls;

    // Places the controls, then fits the current board.
    void Arrange();
    // The world rectangle the board may fill (x, y = bottom-left), for the current screen.
    engine::Rect BoardFrame() const;
    // The scale of the tiles' parent a board of this extent gets on the current screen.
    float BoardScale(float extentWidth, float extentHeight) const;

    void Update() override;
    // The toasts go back to the places the other half gives them.
    void OnDisable() override;

private:
    void PlaceControls();
    // Toasts show over the wheel, never over the board's tiles.
    void PlaceToasts();
    void FitBoard();
    float WheelTopWorld() const;
    float ReferenceScale() const;

    int _screenWidth = 0, _screenHeight = 0;
    // The toasts' slots and resting places as found, restored when the puzzle hides.
    std::vector<engine::Vec2> _otherToastSlots;
    std::vector<engine::Vec2> _otherToastRests;
};

#pragma once

namespace engine {
class SceneObject;
class World;
} // namespace engine
struct BoardWheelScene;
class GamePlayCameraManager;
class ReactingCharacter;

// The puzzle camera's screen rules and the reacting character beside the wheel.
struct PuzzlePresentation {
    GamePlayCameraManager* camera = nullptr;
    ReactingCharacter* character = nullptr;
};

// Adds the camera manager to the puzzle camera and the character, on a canvas of its own,
// to the puzzle half.
PuzzlePresentation InstallPresentation(engine::World& world, engine::SceneObject& puzzle, const BoardWheelScene& scene);

#pragma once

namespace engine {
class AnimatorControllerLibrary;
class Button;
class Camera;
class SceneObject;
class World;
} // namespace engine
class BoardBuilder;
class DrawLineManager;
class PuzzleLayout;
class ShowSelectedTextManager;
class WheelController;

// The puzzle half's board and wheel, ready to host a level: camera, backdrop, the tiles'
// parent, the wheel plate and letters' parent, the line, the selected word and the
// shuffle button. The main scene builder and the offscreen checks assemble it the same way.
struct BoardWheelScene {
    engine::Camera* camera = nullptr;
    BoardBuilder* board = nullptr;
    WheelController* wheel = nullptr;
    DrawLineManager* line = nullptr;
    ShowSelectedTextManager* selectedText = nullptr;
    engine::Button* shuffleButton = nullptr;
    // Fits the board and the wheel's controls to the screen; other controls join it.
    PuzzleLayout* layout = nullptr;

    // controllers: the authored puzzle animations (content/animations/puzzle); may be null.
    static BoardWheelScene Build(engine::World& world, const engine::AnimatorControllerLibrary* controllers);
};

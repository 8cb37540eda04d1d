#include "game/puzzle/PuzzlePresentation.hpp"

#include "game/puzzle/BoardWheelScene.hpp"
#include "game/puzzle/GamePlayCameraManager.hpp"
#include "game/puzzle/PuzzleLayout.hpp"
#include "game/puzzle/ReactingCharacter.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/draw/CharacterView.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;

namespace {

// Tall phones get a larger view so the widest board still fits across.
constexpr float kSizeTall = 8.2f;
// The character stands left of the wheel, feet near the bottom; its own place lowers or
// raises it from this spot by the character.
constexpr Vec2 kStandAnchor{150, 320};
constexpr Vec2 kCharacterSize{160, 300};

} // namespace

PuzzlePresentation InstallPresentation(World& world, SceneObject& puzzle, const BoardWheelScene& scene)
{
    PuzzlePresentation out;
    // Each piece is linked before its first activation runs.
    SceneObject& cameraObject = scene.camera->Object();
    const bool cameraShown = cameraObject.ActiveSelf();
    cameraObject.SetActive(false);
    out.camera = &cameraObject.AddComponent<GamePlayCameraManager>();
    out.camera->mainCamera = scene.camera;
    out.camera->size19_9 = kSizeTall;
    if (scene.layout) scene.layout->cameraManager = out.camera;
    cameraObject.SetActive(cameraShown);

    SceneObject& canvas = world.CreateObject("CharacterCanvas", &puzzle);
    canvas.SetActive(false);
    canvas.AddComponent<UiCanvas>().sortingOrder = 0;
    SceneObject& stand = world.CreateObject("CharacterStand", &canvas);
    auto& standRect = stand.AddComponent<UiRect>();
    standRect.SetAnchors({0, 0}, {0, 0});
    standRect.anchoredPosition = kStandAnchor;
    standRect.sizeDelta = {0, 0};

    SceneObject& figure = world.CreateObject("Character", &stand);
    auto& rect = figure.AddComponent<UiRect>();
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = kCharacterSize;
    auto& view = figure.AddComponent<CharacterView>();
    view.space = DrawSpace::Screen;
    view.height = kCharacterSize.y;

    out.character = &canvas.AddComponent<ReactingCharacter>();
    out.character->_characterRectTransform = &rect;
    out.character->characterView = &view;
    out.character->_characterDataAssets = CharactersData::Shipped();
    if (!out.character->_characterDataAssets.empty()) {
        rect.anchoredPosition.y = out.character->_characterDataAssets[0].boardY;
        view.look = out.character->_characterDataAssets[0].look;
    }
    canvas.SetActive(true);
    return out;
}

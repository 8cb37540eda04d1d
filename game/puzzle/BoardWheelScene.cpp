/*
 * Assembles the puzzle's board and wheel scene in code and links its components by pointer. Build
 * creates the objects under one root, from the camera and backdrop to the board, selected word,
 * wheel, line and shuffle button, and ends with the layout that gets hold of them. Tiles and
 * letters are not made here but on demand, through factories handed to the board and the wheel.
 * Constants that size the plate and the board are also passed to the layout, so both work from the
 * same numbers.
 */
#include "game/puzzle/BoardWheelScene.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/draw/CoverCamera.hpp"
#include "engine/draw/LineDrawer.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/draw/WorldText.hpp"
#include "engine/scene/World.hpp"
#include "engine/touch/BoxArea.hpp"
#include "engine/touch/CircleArea.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/DrawLineManager.hpp"
#include "game/puzzle/LargeText.hpp"
#include "game/puzzle/LetterManager.hpp"
#include "game/puzzle/LetterShake.hpp"
#include "game/puzzle/PlaceManager.hpp"
#include "game/puzzle/PuzzleArt.hpp"
#include "game/puzzle/PuzzleLayout.hpp"
#include "game/puzzle/RoundedBoxDrawer.hpp"
#include "game/puzzle/ShowSelectedTextManager.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/services/AudioManager.hpp"

using namespace engine;
using ZelvoTool::Client::Sound::AudioManager;

namespace {

// Layout in world units, for an orthographic size of 7 (1080 x 1920 shows 7.9 x 14).
// The board's place and size before the layout fits it to the screen.
constexpr float kBoardScale = 2.2f;
// Centres the default board: its left edge is -1.75 * 2.2 + 0.33 = -3.52 and its width 3.2 * 2.2 =
// 7.04, so its right edge is 3.52.
constexpr Vec3 kBoardOrigin{0.33f, -1.6f, 0};
constexpr Vec3 kWheelCentre{0, -4.55f, 0};
constexpr float kWheelScale = 1.6f;
// Multiplied by the wheel's own scale, since the plate is its child: 2.75 * 1.6 = 4.4 world units
// across for a sprite one unit wide.
constexpr float kPlateScale = 2.75f;
// The plate's top is at -4.55 + 2.2 = -2.35, so the word's centre starts 0.4 above it.
constexpr Vec3 kSelectedWord{0, -1.95f, 0};
// The shuffle button sits left of the wheel, its centre this far below the wheel's top.
constexpr float kShuffleBelowWheelTop = 78;

// The hills' centre in the sky's own units (the sky is 1 wide and 480/270 high).
constexpr Vec3 kHillsPlace{0, -0.667f, 0};

// A season's decoration: soft shapes drifting down over the sky.
struct FallingDecoration {
    const char* name;
    Color colour;
};
constexpr FallingDecoration kDecorations[] = {
    {"Leaves", {232, 128, 48, 220}}, {"Snow", {255, 255, 255, 230}}, {"Blossoms", {255, 182, 206, 230}}};

// Sorting orders from back to front. Some sprites add to these values: the hills use kBackdrop +
// 1, the decorations kBackdrop + 2 and the letter faces kLetter + 1, so those numbers are taken
// too.
enum Layer {
    kBackdrop = -10,
    kTile = 2,
    kTileLetter = 3,
    kBurst = 4,
    kPlate = 5,
    kLine = 6,
    kWordBack = 7,
    kWordText = 8,
    kLetter = 10
};

// The sprite may be left empty for a drawer whose picture is set later, as with the letters. The
// drawer is returned, and its object is reached through Object().
SpriteDrawer& AddSprite(World& world, const char* name, SceneObject& parent, int order, std::string sprite = {})
{
    SceneObject& object = world.CreateObject(name, &parent);
    auto& drawer = object.AddComponent<SpriteDrawer>(std::move(sprite));
    drawer.sortingOrder = order;
    return drawer;
}

// Off until its season switches it on.
void AddDecoration(World& world, SceneObject& sky, const FallingDecoration& decoration)
{
    SceneObject& object = world.CreateObject(decoration.name, &sky);
    object.GetTransform().localPosition = {0, 0.9f, 0};
    auto& fall = object.AddComponent<ParticleBurst>();
    fall.sortingOrder = kBackdrop + 2;
    fall.burstCount = 4;
    fall.emissionRate = 1.5f;
    fall.loop = true;
    // Ties the fall to the object being switched on, so a season has only to activate it.
    fall.playOnEnable = true;
    fall.duration = 4;
    fall.lifetimeMin = 9;
    fall.lifetimeMax = 13;
    fall.speedMin = 0.6f;
    fall.speedMax = 1.2f;
    fall.direction = -90;
    fall.spread = 50;
    fall.emitRadius = 4.5f;
    fall.gravity = {0, -0.05f};
    fall.startSize = 0.16f;
    fall.endSize = 0.12f;
    fall.startColor = decoration.colour;
    // The same colour with no alpha, so a shape fades out without changing its tint.
    fall.endColor = decoration.colour.WithAlpha(0);
    object.SetActive(false);
}

// The root carries the logic, touch area and animator, while the back and letter sprites hang
// under Body. Body can therefore be moved or scaled without shifting the touch area. The
// controller is shared between tiles.
PlaceManager& MakeTile(World& world, SceneObject& parent, std::shared_ptr<const AnimatorControllerData> controller)
{
    SceneObject& root = world.CreateObject("Tile", &parent);
    SceneObject& body = world.CreateObject("Body", &root);
    auto& tile = root.AddComponent<PlaceManager>();
    tile._placeRenderer = &AddSprite(world, "Back", body, kTile, PuzzleArt::kEmptyTile);
    tile.letterRenderer = &AddSprite(world, "Letter", body, kTileLetter);
    // Measured in the root's own units, so the area grows and shrinks with the tile's scale.
    tile.touchArea = &root.AddComponent<BoxArea>(Vec2{1, 1});
    SceneObject& coin = world.CreateObject("Coin", &root);
    coin.SetActive(false);
    tile.coinMarker = &coin;
    SceneObject& burstObject = world.CreateObject("Burst", &root);
    auto& burst = burstObject.AddComponent<ParticleBurst>();
    burst.sortingOrder = kBurst;
    burst.burstCount = 18;
    burst.startSize = 0.25f;
    burst.startColor = {255, 214, 102, 255};
    burst.endColor = Color{255, 140, 60, 0};
    tile._explosionEffect = &burst;
    tile.animator = &root.AddComponent<Animator>(std::move(controller));
    return tile;
}

// Nests root, Shake and Body so that each can carry its own movement: an offset given to Shake
// leaves the root's place on the wheel alone. Under Body stand two full looks, Idle and Select,
// each with a shadow and a face; a new letter shows Idle.
LetterManager& MakeLetter(World& world, SceneObject& parent, WheelController& wheel,
                          std::shared_ptr<const AnimatorControllerData> controller)
{
    SceneObject& root = world.CreateObject("Letter", &parent);
    // Code that looks letters up by tag must use exactly this spelling.
    root.SetTag("Caracter");
    SceneObject& shake = world.CreateObject("Shake", &root);
    shake.AddComponent<LetterShake>();
    SceneObject& body = world.CreateObject("Body", &shake);
    SceneObject& idle = world.CreateObject("Idle", &body);
    SceneObject& select = world.CreateObject("Select", &body);
    select.SetActive(false);
    auto& letter = root.AddComponent<LetterManager>();
    letter._idleShadowRenderer = &AddSprite(world, "Shadow", idle, kLetter);
    letter._idleRenderer = &AddSprite(world, "Face", idle, kLetter + 1);
    letter._selectShadowRenderer = &AddSprite(world, "Shadow", select, kLetter);
    letter._selectRenderer = &AddSprite(world, "Face", select, kLetter + 1);
    // A circle of radius 0 has no area to touch until a real radius is set.
    letter.touchArea = &root.AddComponent<CircleArea>(0.0f);
    letter._animator = &root.AddComponent<Animator>(std::move(controller));
    letter.wheel = &wheel;
    return letter;
}

} // namespace

// The returned struct owns nothing: its pointers lead to components that live in the world, so
// they are of use only as long as the world is.
BoardWheelScene BoardWheelScene::Build(World& world, const AnimatorControllerLibrary* controllers)
{
    BoardWheelScene scene;
    SceneObject& puzzle = world.CreateObject("GamePlay");

    SceneObject& cameraObject = world.CreateObject("PuzzleCamera", &puzzle);
    cameraObject.GetTransform().localPosition = {0, 0, -10};
    scene.camera = &cameraObject.AddComponent<Camera>();
    // Half the visible height: 14 units high, and 14 * 1080 / 1920 = 7.9 units wide on a 9:16
    // screen.
    scene.camera->orthographicSize = 7;

    // The backdrop: the sky, hills along its foot and each season's falling decoration,
    // named as content/seasons/ names them.
    SpriteDrawer& backdrop = AddSprite(world, "Sky", puzzle, kBackdrop, PuzzleArt::kBackdrop);
    // At this scale the sky is 8.4 wide and 8.4 * 480 / 270 = 14.9 high, slightly more than a 9:16
    // view shows.
    backdrop.Object().GetTransform().localScale = {8.4f, 8.4f, 1};
    backdrop.Object().AddComponent<CoverCamera>().camera = scene.camera;
    SpriteDrawer& hills = AddSprite(world, "Hills", backdrop.Object(), kBackdrop + 1, PuzzleArt::kHills);
    // Placed in the sky's scaled units: at scale 8.4 the hills' centre is about 5.6 world units
    // below the sky's.
    hills.Object().GetTransform().localPosition = kHillsPlace;
    for (const FallingDecoration& decoration : kDecorations) AddDecoration(world, backdrop.Object(), decoration);

    // Board.
    SceneObject& boardObject = world.CreateObject("Board", &puzzle);
    SceneObject& tiles = world.CreateObject("Tiles", &boardObject);
    tiles.GetTransform().localPosition = kBoardOrigin;
    // The scale sits on the tiles' parent, so BoardBuilder can work in its own units and a fit
    // needs to change only this transform.
    tiles.GetTransform().localScale = {kBoardScale, kBoardScale, 1};
    scene.board = &boardObject.AddComponent<BoardBuilder>();
    scene.board->_placeCharacterControllerParent = &tiles;
    // The library may be null, so the lookup is a static call that is handed the pointer.
    auto tileController = AnimatorControllerLibrary::Find(controllers, "PlaceTile");
    // Runs long after Build has returned. The world is captured by reference and must outlive the
    // board; the controller is captured by value, which keeps it alive.
    scene.board->makeTile = [&world, tileController](SceneObject& parent) -> PlaceManager& {
        return MakeTile(world, parent, tileController);
    };

    // Selected word.
    SceneObject& word = world.CreateObject("SelectedWord", &puzzle);
    word.GetTransform().localPosition = kSelectedWord;
    scene.selectedText = &word.AddComponent<ShowSelectedTextManager>();
    SceneObject& back = world.CreateObject("Back", &word);
    auto& backing = back.AddComponent<RoundedBoxDrawer>();
    backing.sortingOrder = kWordBack;
    // Starts with no width, so nothing shows before there is a word. The corner radius is half the
    // height, which makes the ends round.
    backing.size = {0, 1};
    backing.cornerRadius = 0.5f;
    SceneObject& textObject = world.CreateObject("Text", &word);
    textObject.GetTransform().localPosition = {0, 0.04f, 0};
    auto& text = textObject.AddComponent<WorldText>();
    text.sortingOrder = kWordText;
    text.fontSize = LargeText::kWordFont; // fits the backing, which grows 0.3 a letter
    text.style.align = TextAlign::Center;
    scene.selectedText->_backgroundRenderer = &backing;
    scene.selectedText->_showSelectedText = &text;
    scene.selectedText->_animator = &word.AddComponent<Animator>(AnimatorControllerLibrary::Find(controllers, "SelectedWord"));
    // Comes after the renderers are assigned, so that they are in place when the colour is set.
    scene.selectedText->SetColor(ColorType::Normal);

    // Wheel.
    SceneObject& wheelObject = world.CreateObject("Wheel", &puzzle);
    wheelObject.GetTransform().localPosition = kWheelCentre;
    wheelObject.GetTransform().localScale = {kWheelScale, kWheelScale, 1};
    SpriteDrawer& plate = AddSprite(world, "Plate", wheelObject, kPlate, PuzzleArt::kWheelPlate);
    plate.Object().GetTransform().localScale = {kPlateScale, kPlateScale, 1};
    SceneObject& letters = world.CreateObject("Letters", &wheelObject);
    scene.wheel = &wheelObject.AddComponent<WheelController>();
    scene.wheel->_characterControllerParent = &letters;
    scene.wheel->camera = scene.camera;
    scene.wheel->selectedTextView = scene.selectedText;
    // The callbacks capture this copy, not the local scene, which is gone once Build returns.
    WheelController* wheel = scene.wheel;
    auto letterController = AnimatorControllerLibrary::Find(controllers, "WheelLetter");
    scene.wheel->makeLetter = [&world, wheel, letterController](SceneObject& parent) -> LetterManager& {
        return MakeLetter(world, parent, *wheel, letterController);
    };
    scene.board->wheel = scene.wheel;
    // The audio manager is looked up for each sound, so the wheel also works, silently, where
    // there is none, and finds one that is created later.
    scene.wheel->playLetterSelect = [](int variant) {
        if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::LetterSelect, variant);
    };
    scene.wheel->playShuffle = [] {
        if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::Shuffle);
    };

    // Line, over the plate and under the letters.
    SceneObject& lineObject = world.CreateObject("Line", &puzzle);
    auto& lineDrawer = lineObject.AddComponent<LineDrawer>();
    lineDrawer.sortingOrder = kLine;
    scene.line = &lineObject.AddComponent<DrawLineManager>();
    scene.line->lineRenderer = &lineDrawer;
    scene.line->camera = scene.camera;
    scene.line->width = 0.22f;
    // These components run from 0 to 1, unlike the particle colours above, which run to 255.
    scene.line->normalColor = {0.93f, 0.47f, 0.16f, 1};
    scene.line->rightColor = {0.36f, 0.73f, 0.36f, 1};
    scene.line->errorColor = {0.89f, 0.33f, 0.27f, 1};
    scene.line->extraColor = {0.34f, 0.59f, 0.91f, 1};
    scene.line->repeatColor = {0.96f, 0.77f, 0.19f, 1};
    // The line gets a pointer to the wheel's own list, not a copy, so the wheel must live as long
    // as the line uses it.
    scene.line->linePositions = &scene.wheel->linePositions;
    scene.wheel->line = scene.line;

    // Shuffle button, beside the wheel.
    SceneObject& canvasObject = world.CreateObject("PuzzleCanvas", &puzzle);
    canvasObject.AddComponent<UiCanvas>();
    SceneObject& shuffle = world.CreateObject("ShuffleButton", &canvasObject);
    auto& rect = shuffle.AddComponent<UiRect>();
    rect.SetAnchors({0, 0}, {0, 0});
    // A starting place from the lower left corner; the layout is given this control below, with
    // its offset from the wheel.
    rect.anchoredPosition = {150, 560};
    rect.sizeDelta = {150, 150};
    shuffle.AddComponent<Image>(PuzzleArt::kShuffleIcon);
    scene.shuffleButton = &shuffle.AddComponent<Button>();
    scene.shuffleButton->AddListener([wheel] { wheel->RefreshSortCharacter(true); });

    scene.layout = &puzzle.AddComponent<PuzzleLayout>();
    scene.layout->camera = scene.camera;
    scene.layout->wheel = &wheelObject.GetTransform();
    // 2.75 * 1.6 * 0.5 = 2.2 world units. It must follow the plate's scale, or controls placed by
    // the wheel's edge would miss it.
    scene.layout->wheelRadius = kPlateScale * kWheelScale * 0.5f;
    scene.layout->board = scene.board;
    scene.layout->tiles = &tiles.GetTransform();
    scene.layout->largestBoardScale = kBoardScale;
    scene.layout->selectedWord = &word.GetTransform();
    // Negative because the offset counts upwards from the wheel's top and the button belongs below
    // it.
    scene.layout->screenControls.push_back({&rect, -kShuffleBelowWheelTop});
    PuzzleLayout* layout = scene.layout;
    // The board calls this once the new extent is known and before it places the first tile, so
    // the fit comes ahead of the dealing.
    scene.board->fitBoard = [layout] { layout->Arrange(); };
    return scene;
}

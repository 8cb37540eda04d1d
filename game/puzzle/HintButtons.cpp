/*
 * Builds the hint controls under one inactive root: a column of three buttons, a hidden rocket and
 * the HintManager that drives them. Presses travel from a button's eventCall to HintManager, which
 * pays, reveals tiles or switches the rocket on; the rocket calls back into HintManager to reveal
 * its tiles. The board's and the wheel's callbacks are pointed at the same manager, and the root
 * is switched on last, when these links exist.
 */
#include "game/puzzle/HintButtons.hpp"

#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/BoardWheelScene.hpp"
#include "game/puzzle/HintArt.hpp"
#include "game/puzzle/HintManager.hpp"
#include "game/puzzle/PlaceManager.hpp"
#include "game/puzzle/PuzzleLayout.hpp"
#include "game/puzzle/RocketEffect.hpp"
#include "game/puzzle/SpriteRendererButton.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/draw/Graphics.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/draw/WorldText.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/World.hpp"
#include "engine/touch/BoxArea.hpp"

#include <string>

using namespace engine;
using CurrencyName = SpecialData::CurrencyName;

namespace {

// The column right of the wheel: its place across the screen, its top button's centre
// below the wheel's top, and each button's height in it.
constexpr float kColumnViewportX = 0.894f;
constexpr float kColumnBelowWheelTop = 0.45f;
// Rows are 1.55 apart and a plate is 1.25 high, which leaves 0.3 between plates; the price pill
// hangs about 0.11 into that gap.
constexpr float kButtonRows[] = {0, -1.55f, -3.1f};
// The top button's plate and badge reach this far above the column's origin.
constexpr float kColumnTop = 0.85f;
// Sorting orders: a higher one draws in front, so badge and pill cover the plate, texts and coin
// cover those, and the rocket passes over them all.
enum Layer { kPlate = 12, kBadge = 14, kBadgeText = 15, kRocket = 20 };

// The position is relative to parent, so the sprite moves and hides together with it.
SpriteDrawer& Sprite(World& world, const char* name, SceneObject& parent, const char* sprite, int order, Vec3 at = {})
{
    SceneObject& object = world.CreateObject(name, &parent);
    object.GetTransform().localPosition = at;
    auto& drawer = object.AddComponent<SpriteDrawer>(sprite);
    drawer.sortingOrder = order;
    return drawer;
}

WorldText& Text(World& world, const char* name, SceneObject& parent, Vec3 at, float size)
{
    SceneObject& object = world.CreateObject(name, &parent);
    object.GetTransform().localPosition = at;
    auto& text = object.AddComponent<WorldText>();
    text.sortingOrder = kBadgeText;
    text.fontSize = size;
    text.style.align = TextAlign::Center;
    text.style.shadowY = 2;
    return text;
}

SpriteRendererButton& MakeButton(World& world, SceneObject& column, int number, CurrencyName currency, std::uint32_t price,
                                 const AnimatorControllerLibrary* animations)
{
    const std::string name = "Hint0" + std::to_string(number) + "Button";
    SceneObject& root = world.CreateObject(name, &column);
    // number starts at 1 and the rows at 0, so button 3 takes kButtonRows[2], at -3.1. The same
    // number also picks the plate sprite and the object's name, so it must stay within 1 to 3.
    root.GetTransform().localPosition = {0, kButtonRows[number - 1], 0};
    auto& button = root.AddComponent<SpriteRendererButton>();
    Sprite(world, "Plate", root, (HintArt::kButtonPrefix + std::to_string(number)).c_str(), kPlate);
    button._collider = &root.AddComponent<BoxArea>(Vec2{HintArt::kButtonUnits, HintArt::kButtonUnits});

    // The count owned: a red badge on the top-right corner.
    WorldText& count = Text(world, "Count", root, {0.46f, 0.4f, 0}, 0.3f);
    // The badge hangs under the text object rather than under the button, so switching the count
    // off takes its badge with it. The pill and the coin below follow the price text in the same
    // way.
    Sprite(world, "Badge", count.Object(), HintArt::kCountBadge, kBadge);
    // The price: a pill over the plate's lower edge with a coin on its right.
    WorldText& cost = Text(world, "Price", root, {-0.1f, -0.56f, 0}, 0.26f);
    // The price text sits 0.1 left of centre to make room for the coin; the pill's 0.1 undoes that
    // shift and centres it on the plate, while the coin ends up at 0.3.
    Sprite(world, "Pill", cost.Object(), HintArt::kPricePill, kBadge, {0.1f, 0, 0});
    Sprite(world, "Coin", cost.Object(), HintArt::kPriceCoin, kBadgeText, {0.4f, 0, 0});

    button._countOfcurrencyText = &count;
    button._priceText = &cost;
    button.typeCurrency = currency;
    // The same price also goes into HintManager, which does the charging. InstallHints fills both
    // from one HintPrices, and they must stay equal or the button would show another price than
    // the one taken.
    button.needToBuy = {CurrencyName::Coin, price};
    button.activeGameStatus = GameStatus::GamePlay;
    button.audioClipName = SpecialData::ClipName::ClickHint;
    button.showHintInteraction = true;
    button.ani = &root.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Attention"));
    return button;
}

// The rocket starts at the third button's place in the column. The sprite and the trail hang under
// Body, apart from the root that carries the animator and the effect.
SceneObject& MakeRocket(World& world, SceneObject& column, HintManager& hints, const AnimatorControllerLibrary* animations)
{
    SceneObject& rocket = world.CreateObject("Rocket", &column);
    rocket.GetTransform().localPosition = {0, kButtonRows[2], 0};
    SceneObject& body = world.CreateObject("Body", &rocket);
    Sprite(world, "Sprite", body, HintArt::kRocket, kRocket);
    SceneObject& trailObject = world.CreateObject("Trail", &body);
    trailObject.GetTransform().localPosition = {0, -0.45f, 0};
    auto& trail = trailObject.AddComponent<ParticleBurst>();
    // One below the rocket's own order, so the sparks come out from behind it.
    trail.sortingOrder = kRocket - 1;
    trail.playOnEnable = true;
    trail.burstCount = 8;
    trail.emissionRate = 70;
    trail.duration = 0.9f;
    trail.direction = -90;
    trail.spread = 50;
    trail.speedMin = 0.6f;
    trail.speedMax = 1.6f;
    trail.lifetimeMin = 0.25f;
    trail.lifetimeMax = 0.5f;
    trail.gravity = {0, 0};
    trail.startSize = 0.32f;
    trail.endSize = 0.06f;
    trail.startColor = {255, 214, 120, 255};
    trail.endColor = Color{255, 120, 60, 0};
    trail.spriteName = HintArt::kSpark;

    auto& effect = rocket.AddComponent<RocketEffect>();
    effect.animator = &rocket.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "HintRocket"));
    // The way back from the flight: HintManager decides there whether three tiles or a single hint
    // 1 follow.
    effect.showRandomCharacter.push_back([&hints] { hints.HintRandomShow(); });
    // Hidden until hint 3 is used. UseHint03 reads an active rocket as a flight under way and
    // refuses another, so it has to start inactive.
    rocket.SetActive(false);
    return rocket;
}

void GenerateArt()
{
    const Graphics& g = Graphics::Current();
    // The count badge answers for the whole set: once it is in the library nothing is generated
    // again. Without a renderer or a sprite library the step is skipped.
    if (g.renderer && g.sprites && !g.sprites->Has(HintArt::kCountBadge)) HintArt::Generate(*g.renderer, *g.sprites);
}

} // namespace

HintManager& InstallHints(World& world, SceneObject& puzzle, const BoardWheelScene& scene, const HintPrices& prices,
                          const AnimatorControllerLibrary* animations)
{
    GenerateArt();
    SceneObject& root = world.CreateObject("HintButtons", &puzzle);
    // Everything is linked before the first activation runs.
    root.SetActive(false);
    SceneObject& column = world.CreateObject("HintColumn", &root);
    // A starting place, kept when the scene has no layout to move the column.
    column.GetTransform().localPosition = {3.1f, -2.8f, 0};
    if (scene.layout) {
        scene.layout->worldControls.push_back({&column.GetTransform(), kColumnViewportX, -kColumnBelowWheelTop, kColumnTop});
        // A layout that is already running may have arranged its controls before this column was
        // added, so it is asked to do so again.
        if (scene.layout->IsActiveAndEnabled()) scene.layout->Arrange();
    }

    auto& hints = root.AddComponent<HintManager>();
    hints._priceOfHint01 = {CurrencyName::Coin, prices.hint01};
    hints._priceOfHint02 = {CurrencyName::Coin, prices.hint02};
    hints._priceOfHint03 = {CurrencyName::Coin, prices.hint03};
    hints.board = scene.board;
    hints.camera = scene.camera;

    hints._hint01SRButton = &MakeButton(world, column, 1, CurrencyName::Hint01, prices.hint01, animations);
    hints._hint02SRButton = &MakeButton(world, column, 2, CurrencyName::Hint02, prices.hint02, animations);
    hints._hint03SRButton = &MakeButton(world, column, 3, CurrencyName::Hint03, prices.hint03, animations);
    // These callbacks hold hints by reference, so they must not be called once the manager is
    // gone.
    hints._hint01SRButton->eventCall.push_back([&hints] { hints.UseHint01(); });
    hints._hint02SRButton->eventCall.push_back([&hints] { hints.UseHint02(); });
    hints._hint03SRButton->eventCall.push_back([&hints] { hints.UseHint03(); });
    for (SpriteRendererButton* button : {hints._hint01SRButton, hints._hint02SRButton, hints._hint03SRButton})
        button->onRefused = [&hints] { hints.SayNotEnoughCoins(); };
    for (SpriteRendererButton* button : {hints._hint01SRButton, hints._hint02SRButton, hints._hint03SRButton})
        button->mainCamera = scene.camera;
    hints._rocketParticle = &MakeRocket(world, column, hints, animations);

    // Unlike the layout, the board and the wheel are used without a null check, so the scene must
    // supply both. A picked tile is offered to hint 2 first, then the messages on screen are
    // hidden.
    scene.board->onTilePicked = [&hints](PlaceManager& tile) {
        hints.ShowSelect(tile);
        if (auto* messages = ShowMessagesManager::Instance()) messages->ForceHideAllMessages();
    };
    scene.wheel->cancelWaitingHint = [&hints] { return hints.PointerPressed(); };
    // Activation lets HintManager::OnEnable run, which reads the three button pointers set above
    // to show or hide the buttons for the level.
    root.SetActive(true);
    return hints;
}

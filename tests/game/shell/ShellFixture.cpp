/*
 * Builds by hand the scene a GameManager needs and keeps pointers to its parts in the fixture's
 * members. SetUp fixes a 1080 by 1920 screen; StartGame then creates the canvas, the counters and
 * the story and puzzle objects, wires them into the controller and runs one frame. TargetOf reads
 * what StartGame left behind, because flights is null until then.
 */
#include "tests/game/shell/ShellFixture.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiCanvas.hpp"

using namespace engine;

namespace {

UiRect& CounterRect(World& world, const char* name, SceneObject& parent, Vec2 anchor, Vec2 position)
{
    auto& rect = world.CreateObject(name, &parent).AddComponent<UiRect>();
    rect.SetAnchors(anchor, anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = {100, 100};
    return rect;
}

} // namespace

void ShellFixture::SetUp()
{
    EconomyFixture::SetUp();
    Camera::SetScreenSize(1080, 1920);
}

GameManager& ShellFixture::StartGame()
{
    if (!CurrencyManager::Instance()) AddStore();
    auto& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<UiCanvas>();
    coinRect = &CounterRect(*world, "Coin", canvas, {0.5f, 1}, {-200, -100});
    moneyRect = &CounterRect(*world, "Money", canvas, {0.5f, 1}, {200, -100});
    flights = &world->CreateObject("Flights", &canvas);
    flights->AddComponent<UiRect>().Stretch();
    story = &world->CreateObject("Story");
    puzzle = &world->CreateObject("Puzzle");
    puzzle->SetActive(false);

    auto& object = world->CreateObject("GameManager");
    // The object stays off while its fields are filled; switching it on last keeps the controller
    // from starting with null targets.
    object.SetActive(false);
    game = &object.AddComponent<GameManager>();
    game->storyObjects = {story};
    game->puzzleObjects = {puzzle};
    game->flights.flightParent = flights;
    game->flights._coinsTargetRect = coinRect;
    game->flights._moniesTargetRect = moneyRect;
    game->flights._muximumCountOfCurrencies = 10;
    // The template holds a plain World pointer, so it must not be called once the fixture's world
    // is gone.
    World* w = world.get();
    game->flights.flightTemplate = [w](SceneObject& parent) -> ItemMovementManager& {
        auto& icon = w->CreateObject("CurrencyIcon", &parent);
        icon.AddComponent<UiRect>();
        auto& flight = icon.AddComponent<ItemMovementManager>();
        flight._image = &icon.AddComponent<Image>();
        flight._moveType = MoveType::Lerp;
        flight._maximumDistance = 20;
        flight._scaleSpeed = 1;
        return flight;
    };
    object.SetActive(true);
    Frame();
    return *game;
}

Vec2 ShellFixture::TargetOf(const UiRect& counter) const
{
    // The counter's screen centre goes back through the flight parent's frame, which gives a point
    // in that parent's own coordinates.
    return UiRect::LayoutOf(*flights).frame.Inverse(counter.ScreenRect().Center());
}

std::uint32_t ShellFixture::Count(SpecialData::CurrencyName currency) const
{
    return CurrencyManager::Instance()->CountCurrency(CurrencyManager::CurrencyName(currency));
}

/*
 * Hands out pooled flying letters: Launch asks FreeItem for an item at rest, or a newly built one,
 * and starts it with the flight's start, target, scale, sprite and arrival callback.
 */
#include "game/puzzle/LetterFlights.hpp"

#include "game/shell/ItemMovementManager.hpp"

#include "engine/draw/SpriteDrawer.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

void LetterFlights::Launch(BoardBuilder::Flight flight)
{
    ItemMovementManager& item = FreeItem();
    item.Born(flight.start, flight.target, flight.scale, std::move(flight.onArrive), false, flight.spriteName);
}

ItemMovementManager& LetterFlights::FreeItem()
{
    // An item counts as free by its own status, so nothing has to be handed back to the pool after
    // a flight.
    for (ItemMovementManager* item : _moveItems)
        if (item->Status() == ItemMovementManager::kAtRest) return *item;
    engine::SceneObject& object = GetWorld().CreateObject("FlyingLetter", &Object());
    auto& drawer = object.AddComponent<engine::SpriteDrawer>();
    drawer.sortingOrder = sortingOrder;
    auto& item = object.AddComponent<ItemMovementManager>();
    item.spriteRenderer = &drawer;
    item._moveType = MoveType::Lerp;
    item._midMoveSpeed = moveSpeed;
    item._targetMoveSpeed = moveSpeed;
    object.SetActive(false);
    // Joining the pool here lets later launches reuse the item once it is at rest.
    _moveItems.push_back(&item);
    return item;
}

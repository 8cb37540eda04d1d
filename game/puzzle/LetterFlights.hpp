#pragma once

#include "game/puzzle/BoardBuilder.hpp"

#include "engine/scene/Component.hpp"

#include <vector>

class ItemMovementManager;

// The pool of letters that fly from the wheel into the board's tiles and into the
// extra-word jar, in front of the puzzle. A letter still in the air keeps its item: a new
// flight takes a resting one, or a new one when every item flies.
class LetterFlights : public engine::Component {
public:
    int sortingOrder = 30;
    float moveSpeed = 8; // both legs, by interpolation

    void Launch(BoardBuilder::Flight flight);

    const std::vector<ItemMovementManager*>& MoveItems() const { return _moveItems; }

private:
    ItemMovementManager& FreeItem();

    std::vector<ItemMovementManager*> _moveItems;
};

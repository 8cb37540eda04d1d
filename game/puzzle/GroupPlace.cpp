/*
 * Three routines that reveal or shake one word's tiles in order, with a pause after each tile.
 * Show and ShowLast set show and count before the first tile, so the word counts as found while
 * its tiles are still appearing, and both take each tile out of the board's hints. ShowAgain
 * leaves that state alone.
 */
#include "game/puzzle/GroupPlace.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/Transform.hpp"
#include "game/common/Yielding.hpp"
#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/PlaceManager.hpp"
#include "game/puzzle/WheelController.hpp"

engine::Routine GroupPlace::Show(BoardBuilder& board)
{
    show = true;
    count = static_cast<int>(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        PlaceManager* tile = places[i];
        const bool last = i + 1 == places.size();
        BoardBuilder::Flight flight;
        flight.item = static_cast<int>(i);
        flight.start = board.wheel ? board.wheel->PosCharacter(tile->letter) : engine::Vec3{};
        flight.target = tile->GetTransform().Position();
        flight.scale = {3, 3, 0};
        flight.spriteName = "p_" + tile->letter;
        // tile and last are copied because the flight may land after this loop step has ended;
        // board is held by reference and must outlive the flight.
        flight.onArrive = [tile, last, &board] {
            tile->Show();
            if (last && board.checkShowWord) board.checkShowWord();
        };
        board.Fly(std::move(flight));
        co_await Yielding::Get(0.175f);
        board.RemoveFromHints(*tile);
    }
    if (board.checkEndGame) board.checkEndGame();
}

engine::Routine GroupPlace::ShowAgain()
{
    for (PlaceManager* tile : places) {
        if (tile->animator) {
            tile->animator->Rebind();
            tile->animator->Play("Shake");
        }
        co_await Yielding::Get(0.08f);
    }
}

engine::Routine GroupPlace::ShowLast(BoardBuilder& board)
{
    show = true;
    count = static_cast<int>(places.size());
    for (PlaceManager* tile : places) {
        tile->Show();
        board.RemoveFromHints(*tile);
        co_await Yielding::Get(0.08f);
    }
}

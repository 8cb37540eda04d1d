#pragma once

#include "game/common/SpecialData.hpp"

// Rewards the player has earned that the currency store has not received yet: a level's
// reward before it is collected, and the share of every payment whose icons are still in
// the air. Each amount is stored the moment it is earned and moves into the store in one
// durable step, so a game killed at any moment neither loses a reward nor pays it twice;
// the next start pays whatever is still held.
namespace HeldRewards {

int Held(SpecialData::CurrencyName currency);
// Stores amount as the player's and reports the gain.
void Hold(SpecialData::CurrencyName currency, int amount);
// Moves up to amount from held into the store; returns what moved.
int Release(SpecialData::CurrencyName currency, int amount);
// Pays everything still held, at once (the game start).
void PayAll();

} // namespace HeldRewards

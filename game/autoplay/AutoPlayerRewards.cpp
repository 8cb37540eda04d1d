#include "game/autoplay/AutoPlayer.hpp"

#include "game/economy/DailyRewardManager.hpp"
#include "game/economy/Spiner.hpp"
#include "game/services/Rate.hpp"

#include "engine/scene/World.hpp"

using Borit::system::Spiner::Spiner;

bool AutoPlayer::DecideRewards()
{
    if (auto* daily = DailyRewardManager::Instance(); daily && daily->IsShown()) {
        TapObject("DailyRewardTakeButton");
        return true;
    }
    if (auto* rate = Borit::Controller::Rate::Rate::Instance(); rate && rate->IsShown()) {
        TapObject("RateCancelButton");
        return true;
    }
    // The wheel is not spun: a prize of money would make the bot's earnings a matter of luck.
    Spiner* spiner = _world.FindComponent<Spiner>(true);
    if (spiner && spiner->show && !spiner->IsSpinning()) {
        TapObject("SpinerCloseButton");
        return true;
    }
    return false;
}

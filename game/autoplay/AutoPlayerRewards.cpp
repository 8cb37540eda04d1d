#include "game/autoplay/AutoPlayer.hpp"

#include "game/economy/DailyRewardManager.hpp"
#include "game/economy/HintGenagatorManager.hpp"
#include "game/economy/NewYearEventManager.hpp"
#include "game/economy/Spiner.hpp"
#include "game/economy/StoreManager.hpp"
#include "game/services/Rate.hpp"
#include "game/shell/GameManager.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"

#include "engine/scene/World.hpp"

using Borit::system::Spiner::Spiner;

bool AutoPlayer::DecideRewards()
{
    if (auto* daily = DailyRewardManager::Instance(); daily && daily->IsShown()) {
        TapObject("DailyRewardTakeButton");
        return true;
    }
    // The free-hint panel may open over the rating prompt: the top one is answered first.
    auto* generator = HintGenagatorManager::Instance();
    if (generator && generator->IsShown()) {
        TapObject(HintGenagatorManager::CountOfGeneratedHints() > 0 ? "HintGenagatorCollectButton" : "HintGenagatorCloseButton");
        return true;
    }
    if (auto* rate = Borit::Controller::Rate::Rate::Instance(); rate && rate->IsShown()) {
        TapObject("RateCancelButton");
        return true;
    }
    const GameManager* game = GameManager::Instance();
    if (game->gameStatus == GameStatus::GamePlay) return false;
    if (generator) {
        if (game->canClickButtons && HintGenagatorManager::CountOfGeneratedHints() > 0) {
            TapObject("HintGenagatorButton");
            return true;
        }
    }
    if (auto* newYear = NewYearEventManager::Instance()) {
        if (newYear->IsShown()) {
            TapObject(newYear->CanWithdrawToday() ? "NewYearEventTakeButton" : "NewYearEventCloseButton");
            return true;
        }
        if (game->canClickButtons && newYear->entryButton->ActiveInHierarchy() && newYear->CanWithdrawToday()) {
            TapObject("NewYearEventButton");
            return true;
        }
    }
    if (auto* store = StoreManager::Instance(); store && game->canClickButtons && store->coinPile->ActiveInHierarchy()) {
        if (const auto* camera = engine::Camera::Main()) {
            Tap(camera->WorldToScreen(store->Object().GetTransform().Position().XY()));
            return true;
        }
    }
    // The wheel is not spun: a prize of money would make the bot's earnings a matter of luck.
    Spiner* spiner = _world.FindComponent<Spiner>(true);
    if (spiner && spiner->show && !spiner->IsSpinning()) {
        TapObject("SpinerCloseButton");
        return true;
    }
    return false;
}

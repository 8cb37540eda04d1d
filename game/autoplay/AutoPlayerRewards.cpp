#include "game/autoplay/AutoPlayer.hpp"

#include "game/rewards/daily/DailyRewardManager.hpp"
#include "game/rewards/hint-generator/HintGenagatorManager.hpp"
#include "game/rewards/new-year/NewYearEventManager.hpp"
#include "game/rewards/rating/Rate.hpp"
#include "game/rewards/shop/StoreManager.hpp"
#include "game/rewards/spinner/Spiner.hpp"
#include "game/shell/GameManager.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

using Borit::system::Spiner::Spiner;

// Open panels first, the one drawn on top first; then the offers of the story half.
bool AutoPlayer::DecideRewards()
{
    auto* newYear = NewYearEventManager::Instance();
    if (newYear && newYear->IsShown()) {
        TapObject(newYear->CanWithdrawToday() ? "NewYearEventTakeButton" : "NewYearEventCloseButton");
        return true;
    }
    auto* generator = HintGenagatorManager::Instance();
    if (generator && generator->IsShown()) {
        TapObject(HintGenagatorManager::CountOfGeneratedHints() > 0 ? "HintGenagatorCollectButton" : "HintGenagatorCloseButton");
        return true;
    }
    if (auto* rate = Borit::Controller::Rate::Rate::Instance(); rate && rate->IsShown()) {
        TapObject("RateCancelButton");
        return true;
    }
    // The wheel is not spun: a prize of money would make the bot's earnings a matter of luck.
    if (const Spiner* spiner = _world.FindComponent<Spiner>(true); spiner && spiner->show) {
        if (!spiner->IsSpinning()) TapObject("SpinerCloseButton");
        return true;
    }
    if (auto* daily = DailyRewardManager::Instance(); daily && daily->IsShown()) {
        TapObject("DailyRewardTakeButton");
        return true;
    }

    const GameManager* game = GameManager::Instance();
    if (game->gameStatus == GameStatus::GamePlay || !game->canClickButtons) return false;
    if (generator && HintGenagatorManager::CountOfGeneratedHints() > 0) {
        TapObject("HintGenagatorButton");
        return true;
    }
    if (newYear && newYear->entryButton->ActiveInHierarchy() && newYear->CanWithdrawToday()) {
        TapObject("NewYearEventButton");
        return true;
    }
    // The shop's coins, when the camera shows the shop (the bot does not pan to it).
    if (auto* store = StoreManager::Instance(); store && store->coinPile->ActiveInHierarchy()) {
        const auto* camera = engine::Camera::Main();
        const engine::Vec2 at =
            camera ? camera->WorldToScreen(store->Object().GetTransform().Position().XY()) : engine::Vec2{-1, -1};
        if (at.x >= 0 && at.y >= 0 && at.x < engine::Camera::ScreenWidth() && at.y < engine::Camera::ScreenHeight()) {
            Tap(at);
            return true;
        }
    }
    return false;
}

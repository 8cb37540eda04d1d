#include "game/rewards/shop/StoreManager.hpp"

#include "game/rewards/kit/RewardFlow.hpp"

#include "game/persistence/ClockStamp.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/MessageBoxManager.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/touch/BoxArea.hpp"

#include <algorithm>
#include <cmath>

using RewardFlow::Formatted;

namespace {
constexpr const char* kExitDate = "ExitDate";
} // namespace
using RewardFlow::SetShown;

void StoreManager::ManageSceneUI(bool isFirstCall)
{
    const int level = SaveLoadHandler::GetLevelNumber();
    isStoreUnlocked = level >= design.unlockLevel;
    for (engine::SceneObject* look : buildingLooks) SetShown(look, false);
    if (!isStoreUnlocked) {
        SetShown(coinPile, false);
        SetShown(salesman, false);
        if (!buildingLooks.empty()) SetShown(buildingLooks[0], true);
        return;
    }
    // The tier is kept where the rest of the game looks for it.
    SaveLoadHandler::SetStoreStatus(TierFor(level));
    if (isFirstCall) CalculateRewardCount();
    SetShown(coinPile, static_cast<int>(RewardCount()) >= 1);
    SetShown(salesman, true);
    const int tier = SaveLoadHandler::GetStoreStatus();
    if (tier >= 0 && static_cast<std::size_t>(tier) < buildingLooks.size())
        SetShown(buildingLooks[static_cast<std::size_t>(tier)], true);
}

void StoreManager::CalculateRewardCount()
{
    const engine::DateTime now = engine::WallClock::Now();
    ClockStamp exit = ClockStamp::Load(kExitDate);
    const engine::DateTime from = exit.From(now);
    engine::Preferences::Batch step; // the earnings and the stamp they were counted to
    SetRewardCount(EarningsAfter(RewardCount(), from, now, SaveLoadHandler::GetStoreStatus()));
    // Stamped at once: a start after a crash or a kill pays only the time since now.
    exit.Restart(now, now.SecondsSince(from));
    exit.Save(kExitDate);
}

float StoreManager::EarningsAfter(float held, const engine::DateTime& exitDate, const engine::DateTime& now, int tier) const
{
    const RewardContent::ShopTier* found = Tier(tier);
    if (!found) return std::max(held, 0.0f);
    // A clock set back counts as no time away; what is held is never taken back.
    const double minutes = std::max(0.0, now.SecondsSince(exitDate) / 60.0);
    const double earned = std::min<double>(found->cap, held + found->coinsPerMinute * minutes);
    return static_cast<float>(std::max({earned, static_cast<double>(held), 0.0}));
}

int StoreManager::TierFor(int levelNumber) const
{
    int tier = 0;
    for (const RewardContent::ShopTier& entry : design.tiers)
        if (levelNumber >= entry.fromLevel) tier = entry.tier;
    return tier;
}

const RewardContent::ShopTier* StoreManager::Tier(int tier) const
{
    for (const RewardContent::ShopTier& entry : design.tiers)
        if (entry.tier == tier) return &entry;
    return nullptr;
}

// --- The tap -----------------------------------------------------------------------------

// Read once per frame, so no press or release is missed or seen twice.
void StoreManager::Update()
{
    auto* game = GameManager::Instance();
    if (!game || !game->canClickButtons || !isStoreUnlocked || !_collider || game->gameStatus == GameStatus::GamePlay) return;
    const engine::Vec2 pointer = GameManager::MousePosition();
    // A press on the interface in front of the shop belongs to the interface.
    if (engine::Input::GetMouseButtonDown() && _collider->OverlapPoint(pointer) && !GameManager::IsOverlapWithUI()) {
        _perviousMousePosition = pointer;
        _isClicking = true;
    }
    if (engine::Input::GetMouseButtonUp() && _collider->OverlapPoint(pointer) && _isClicking) {
        if ((pointer - _perviousMousePosition).Length() <= kMaximumTapMove) WithdrawButton();
        _isClicking = false;
    }
}

void StoreManager::WithdrawButton()
{
    auto* game = GameManager::Instance();
    if (!game || !game->canClickButtons) return;
    const int amount = static_cast<int>(RewardCount());
    if (amount < 1) return;
    engine::Vec2 from{};
    if (const auto* camera = engine::Camera::Main(); camera && coinPile)
        from = camera->WorldToScreen(coinPile->GetTransform().Position().XY());
    {
        // The earnings move into the player's held rewards in one step.
        engine::Preferences::Batch step;
        SetRewardCount(0);
        game->IncreaseCurrency(SpecialData::CurrencyName::Coin, amount, true, from, nullptr, false);
    }
    SetShown(coinPile, false);
    if (auto* box = MessageBoxManager::Instance())
        box->ShowMessageBox("", Formatted("درآمد شما {0} سکه است.", amount), false, "بستن", [box] { box->HideMessageBox(); });
}

// Left in the background the shop earns as if the game were closed; back, it pays that time.
void StoreManager::OnApplicationPause(bool paused)
{
    if (paused) {
        StampExit();
        return;
    }
    if (!isStoreUnlocked) return;
    CalculateRewardCount();
    SetShown(coinPile, static_cast<int>(RewardCount()) >= 1);
}

void StoreManager::OnApplicationQuit()
{
    StampExit();
}

void StoreManager::StampExit() const
{
    if (!isStoreUnlocked) return;
    // Moved back by a clock set back, the stamp keeps its latest moment: see ClockStamp.
    ClockStamp exit = ClockStamp::Load(kExitDate);
    exit.Restart(engine::WallClock::Now());
    exit.Save(kExitDate);
}

// --- Stored values -----------------------------------------------------------------------

float StoreManager::RewardCount()
{
    return SaveLoadHandler::GetStoreReward();
}
void StoreManager::SetRewardCount(float coins)
{
    SaveLoadHandler::SetStoreReward(coins);
}
engine::DateTime StoreManager::ExitDate()
{
    return SaveLoadHandler::GetDate(kExitDate);
}
void StoreManager::SetExitDate(const engine::DateTime& date)
{
    SaveLoadHandler::SetDate(kExitDate, date);
}

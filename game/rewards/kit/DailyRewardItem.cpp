/*
 * Draws one calendar day and pays it out, placing the day by comparing the caller's turnId with
 * its own _id. The taken flag is not cached: Show and Withdraw both read it from the save under
 * the item's key name, so keys must differ between items.
 */
#include "game/rewards/kit/DailyRewardItem.hpp"

#include "game/rewards/kit/RewardFlow.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/shell/GameManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/SceneObject.hpp"

using RewardFlow::SetShown;

// Sends the stored shine flag again, so a choice made by Show before this enabling still reaches
// the animator.
void DailyRewardItem::OnEnable()
{
    ApplyShine();
}

void DailyRewardItem::Show(int turnId)
{
    // The branches below mostly switch marks on, so a day that has moved from future to today
    // would keep its fade without this reset.
    SetShown(fadeMark, false);
    SetShown(receivedMark, false);
    SetShown(notReceivedMark, false);
    _canShowShineAnimation = false;
    const bool taken = IsWithdrawed();
    if (turnId < _id) {
        SetShown(fadeMark, true);
    } else if (_id < turnId) {
        SetShown(fadeMark, true);
        SetShown(receivedMark, taken);
        SetShown(notReceivedMark, !taken);
    } else {
        _canShowShineAnimation = true;
        SetShown(receivedMark, taken);
    }
    ApplyShine();
}

DailyRewardItem::WithdrawResult DailyRewardItem::Withdraw(int turnId, engine::Vec2 startPosition,
                                                          const std::function<void()>& afterPaid)
{
    if (turnId != _id) return WithdrawResult::NotToday;
    if (IsWithdrawed()) return WithdrawResult::AlreadyTaken;
    SetShown(receivedMark, true);
    // Marked with its gifts held, in the caller's one step: a kill never pays the day twice.
    SetIsWithdrawed(true);
    GameManager* game = GameManager::Instance();
    // Only the last launch carries afterPaid: with three rewards, i = 2 gives 2 + 1 == 3.
    for (std::size_t i = 0; i < _rewardList.size(); ++i) {
        const Reward& reward = _rewardList[i];
        const bool last = i + 1 == _rewardList.size();
        if (game)
            game->IncreaseCurrency(reward.currencyName, reward.rewardAmount, true, startPosition, last ? afterPaid : nullptr,
                                   true);
    }
    // No launch carried the callback in these cases, so it runs here instead.
    if ((!game || _rewardList.empty()) && afterPaid) afterPaid();
    return WithdrawResult::Paid;
}

bool DailyRewardItem::IsWithdrawed() const
{
    return SaveLoadHandler::GetBool("IsWithdrawed_" + keyName, false);
}

void DailyRewardItem::SetIsWithdrawed(bool taken) const
{
    SaveLoadHandler::SetBool("IsWithdrawed_" + keyName, taken);
}

void DailyRewardItem::ApplyShine()
{
    if (itemController) itemController->SetBool("CanShine", _canShowShineAnimation);
}

#pragma once

#include "game/rewards/kit/Reward.hpp"

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <string>

namespace engine {
class Animator;
class SceneObject;
} // namespace engine

// One day of a gift calendar: its look (past, today, future; taken or not) and its
// payment. Taken days are kept under "IsWithdrawed_" + the item's key name.
class DailyRewardItem : public engine::Component {
public:
    enum class WithdrawResult { NotToday, Paid, AlreadyTaken };

    int _id = 0;
    std::string keyName;                        // "0" for the first day of the daily calendar
    engine::Animator* itemController = nullptr; // boolean "CanShine"
    RewardList _rewardList;
    engine::SceneObject* fadeMark = nullptr;        // past and future days
    engine::SceneObject* receivedMark = nullptr;    // the day was taken
    engine::SceneObject* notReceivedMark = nullptr; // a past day that was missed; optional
    bool _canShowShineAnimation = false;

    void OnEnable() override;

    void Show(int turnId);
    // Pays the day when turnId is this item's day and it was not taken: every reward flies
    // from startPosition and afterPaid runs once, after the last one is launched.
    WithdrawResult Withdraw(int turnId, engine::Vec2 startPosition, const std::function<void()>& afterPaid);

    bool IsWithdrawed() const;
    void SetIsWithdrawed(bool taken) const;

private:
    void ApplyShine();
};

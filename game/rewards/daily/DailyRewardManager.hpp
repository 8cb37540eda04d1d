#pragma once

#include "game/common/Singleton.hpp"

#include "engine/core/Math.hpp"
#include "engine/core/WallClock.hpp"

#include <functional>
#include <vector>

namespace engine {
class Animator;
class Button;
} // namespace engine
class DailyRewardItem;

// The once-a-day gift calendar. Each new calendar day on which the player comes back to
// the story from level 3 on, the panel offers the next day's gift; taking it moves the
// calendar on by one day. When every day is taken the calendar is finished.
class DailyRewardManager : public ZelvoTool::Helper::Singleton<DailyRewardManager> {
public:
    engine::Animator* panel = nullptr; // boolean "IsShow"
    engine::Button* _withdrawButton = nullptr;
    std::vector<DailyRewardItem*> _dailyRewardItems;

    // Opens the panel when it has a gift to offer today; otherwise runs endAction at once.
    // With the panel open, endAction runs once, when it closes.
    void ManageDailyReward(int levellNumber, bool canShow, std::function<void()> endAction);
    void ShowUI();
    void HideUI();
    // The take button: pays today's gift once and moves the calendar on.
    void WithdrawButton();
    engine::Vec2 WithdrawButtonPosition() const;
    bool IsShown() const;

    // A new local calendar day has begun since the last gift was taken.
    bool IsOneDayPast() const;

    static engine::DateTime LastWithdrawDate();
    static void SetLastWithdrawDate(const engine::DateTime& date);
    static int TurnId();
    static void SetTurnId(int turn);

private:
    // On the first run ever, the last gift is dated a day back, so the first check finds a new day.
    void InitialiseOnce();
    DailyRewardItem* Today() const;

    std::function<void()> _endAction;
    bool _initialised = false;
};

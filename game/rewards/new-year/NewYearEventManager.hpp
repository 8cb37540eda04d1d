#pragma once

#include "game/common/Singleton.hpp"
#include "game/rewards/kit/RewardContent.hpp"

#include "engine/core/Math.hpp"

#include <optional>
#include <vector>

namespace engine {
class Animator;
class Button;
class SceneObject;
} // namespace engine
class DailyRewardItem;

// The Nowruz gift calendar: in each year's window, one item a day, each day's gift taken
// on its own day only. The windows' first days and the items come from the design data;
// each year's items are kept under keys of their own, so a new year starts afresh.
class NewYearEventManager : public ZelvoTool::Helper::Singleton<NewYearEventManager> {
public:
    RewardContent::NewYear design;
    engine::SceneObject* entryButton = nullptr;
    engine::SceneObject* badge = nullptr;
    engine::Animator* panel = nullptr; // boolean "IsShow"
    engine::Button* _withdrawButton = nullptr;
    std::vector<DailyRewardItem*> _newYearEventItems; // in day order
    double _totalDays = -1;                           // the last day count, with its fraction

    // The entry button shows inside a window; its badge once on each day of it.
    void ManageScreenButton(bool canShow);
    void ShowUI();
    void HideUI();
    // Takes today's gift; the panel stays open.
    void WithdrawButton();
    engine::Vec2 WithdrawButtonPosition() const;
    bool IsShown() const;
    // Inside a window, with today's gift not yet taken.
    bool CanWithdrawToday();

    struct Window {
        engine::DateTime start;
        double days = 0; // since the start, with the fraction
        int Day() const { return static_cast<int>(days); }
    };
    // The window that holds now, if any.
    std::optional<Window> CurrentWindow() const;

private:
    // Points the items at this window's keys and counts the days.
    std::optional<Window> Prepare();
};

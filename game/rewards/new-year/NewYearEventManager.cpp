/*
 * Runs a yearly gift calendar: it finds the window that holds the present time, shows its button
 * and panel, and lets the items pay the day's gift. Prepare comes first in every step that depends
 * on the date, because it reads the clock again and gives the items the keys of that year. A
 * window that ends while the panel is open therefore stops a withdrawal. ShowUI takes the shared
 * permission to click and HideUI gives it back.
 */
#include "game/rewards/new-year/NewYearEventManager.hpp"

#include "game/rewards/kit/RewardFlow.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/rewards/kit/DailyRewardItem.hpp"
#include "game/ui/MessageBoxManager.hpp"
#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiRect.hpp"

using RewardFlow::PlayClick;
using RewardFlow::SetCanClickButtons;
using RewardFlow::SetShown;

namespace {

constexpr double kSecondsPerDay = 86400;

} // namespace

std::optional<NewYearEventManager::Window> NewYearEventManager::CurrentWindow() const
{
    const engine::DateTime now = engine::WallClock::Now();
    // Goes from the newest start to the oldest, which relies on starts being in rising order; the
    // first one not in the future settles the answer.
    for (auto start = design.starts.rbegin(); start != design.starts.rend(); ++start) {
        if (*start > now) continue;
        const double days = now.SecondsSince(*start) / kSecondsPerDay;
        // Two and a half days after the start, days is 2.5 and Day() is 2, the third gift. With 13
        // days the window closes at exactly 13.0, so Day() stays a valid index.
        if (days < static_cast<double>(design.days.size())) return Window{*start, days};
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<NewYearEventManager::Window> NewYearEventManager::Prepare()
{
    auto window = CurrentWindow();
    // A season older than the newest one the game has been in never pays: a clock set back
    // from next Nowruz finds this year's gifts gone, not a second set of them.
    const std::string newestKey = design.keyPrefix + "NewestWindow";
    if (window) {
        // The default of 0 lets the first season through, and its year is then stored.
        const int newest = engine::Preferences::GetInt(newestKey, 0);
        if (window->start.year < newest)
            window.reset();
        else if (window->start.year > newest)
            engine::Preferences::SetInt(newestKey, window->start.year);
    }
    _totalDays = window ? window->days : -1;
    if (!window) return window;
    // The year in the prefix separates the seasons. Each item's _id is used as an index into
    // design.days, so it must be below that list's size.
    const std::string prefix = design.keyPrefix + std::to_string(window->start.year) + "_";
    for (DailyRewardItem* item : _newYearEventItems)
        item->keyName = prefix + design.days[static_cast<std::size_t>(item->_id)].name;
    return window;
}

void NewYearEventManager::ManageScreenButton(bool canShow)
{
    const auto window = Prepare();
    SetShown(entryButton, window && canShow);
    if (!window) return;
    // One alert per year and day, such as "NewYearAlert_2025_3". It is read before it is set, so
    // the first call of the day shows the badge and later ones hide it.
    const std::string alert = "NewYearAlert_" + std::to_string(window->start.year) + "_" + std::to_string(window->Day());
    SetShown(badge, !SaveLoadHandler::GetAlert(alert));
    SaveLoadHandler::SetAlert(alert, true);
}

void NewYearEventManager::ShowUI()
{
    if (!RewardFlow::CanClickButtons()) return;
    const auto window = Prepare();
    if (!window) return;
    for (DailyRewardItem* item : _newYearEventItems) item->Show(window->Day());
    // Locked only after the window check, since a return above would otherwise leave the buttons
    // locked with no panel to close.
    SetCanClickButtons(false);
    if (panel) MessageViewKit::ShowPanel(*panel, true);
    PlayClick();
}

void NewYearEventManager::HideUI()
{
    // Without this check, a stray call could release clicks that another open panel holds.
    if (!IsShown()) return;
    SetShown(badge, false);
    SetCanClickButtons(true);
    if (panel) MessageViewKit::ShowPanel(*panel, false);
    PlayClick();
}

void NewYearEventManager::WithdrawButton()
{
    if (!IsShown()) return;
    PlayClick();
    const auto window = Prepare();
    if (!window) return;
    engine::Preferences::Batch step; // the gift and its mark together
    bool alreadyTaken = false;
    // Withdraw stands left of the ||, so every item is still asked after one has answered
    // AlreadyTaken.
    for (DailyRewardItem* item : _newYearEventItems)
        alreadyTaken =
            item->Withdraw(window->Day(), WithdrawButtonPosition(), nullptr) == DailyRewardItem::WithdrawResult::AlreadyTaken ||
            alreadyTaken;
    if (alreadyTaken)
        if (auto* box = MessageBoxManager::Instance())
            box->ShowMessageBox("", "جایزه امروز رو دریافت کردی. برای جایزه بیشتر فردا دوباره به بازیمون سر بزن.", false,
                                "بازگشت", [box] { box->HideMessageBox(); });
}

engine::Vec2 NewYearEventManager::WithdrawButtonPosition() const
{
    // Falls back to the zero point when the button or its rectangle is missing.
    if (!_withdrawButton) return {};
    const auto* rect = _withdrawButton->Object().GetComponent<engine::UiRect>();
    return rect ? rect->ScreenRect().Center() : engine::Vec2{};
}

bool NewYearEventManager::CanWithdrawToday()
{
    // Prepare changes the items' keys, which is why this question is not const.
    const auto window = Prepare();
    if (!window) return false;
    for (const DailyRewardItem* item : _newYearEventItems)
        if (item->_id == window->Day()) return !item->IsWithdrawed();
    return false;
}

bool NewYearEventManager::IsShown() const
{
    // A panel that is still active while closing no longer counts as shown once "IsShow" is false.
    return panel && panel->Object().ActiveSelf() && panel->GetBool("IsShow");
}

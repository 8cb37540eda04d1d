/*
 * Offers one gift per calendar day and lets the game's flow go on afterwards. ManageDailyReward()
 * keeps the caller's endAction and either opens the panel or runs the action at once; with the
 * panel open, HideUI() runs it. Two stored values carry the state between launches: the turn,
 * which picks the item to offer, and the stamp of the last gift, which tells whether a new day has
 * begun. WithdrawButton() changes both, and just when an item reports Paid.
 */
#include "game/rewards/daily/DailyRewardManager.hpp"

#include "game/rewards/kit/RewardFlow.hpp"

#include "game/persistence/ClockStamp.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/rewards/kit/DailyRewardItem.hpp"
#include "game/ui/MessageBoxManager.hpp"
#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>

using RewardFlow::SetCanClickButtons;

namespace {

constexpr int kFirstLevelOffered = 3;
// Renaming this key loses the stored stamp, and InitialiseOnce() would not write a new one where
// its first-time mark is already set.
constexpr const char* kLastWithdrawDate = "DailyReward_LastWithdrawDate";
constexpr const char* kFirstCallName = "DailyReward";

} // namespace

void DailyRewardManager::ManageDailyReward(int levellNumber, bool canShow, std::function<void()> endAction)
{
    InitialiseOnce();
    _endAction = std::move(endAction);
    // Today() is null once the turn has passed the last item or its gift is taken, so a finished
    // calendar goes straight on to the action.
    if (levellNumber >= kFirstLevelOffered && IsOneDayPast() && canShow && Today() && !IsShown()) {
        ShowUI();
        return;
    }
    // Moved out and cleared before the call, so the action may itself call ManageDailyReward() and
    // store a new one without it being wiped afterwards.
    auto action = std::move(_endAction);
    _endAction = nullptr;
    if (action) action();
}

void DailyRewardManager::ShowUI()
{
    const int turn = TurnId();
    for (DailyRewardItem* item : _dailyRewardItems) item->Show(turn);
    SetCanClickButtons(false);
    if (panel) MessageViewKit::ShowPanel(*panel, true);
}

void DailyRewardManager::HideUI()
{
    if (!IsShown()) return;
    SetCanClickButtons(true);
    if (panel) MessageViewKit::ShowPanel(*panel, false);
    // The flow goes on once, however many rewards the day paid.
    auto action = std::move(_endAction);
    _endAction = nullptr;
    if (action) action();
}

void DailyRewardManager::WithdrawButton()
{
    if (!IsShown()) return; // a second press while the panel fades out
    RewardFlow::PlayClick();
    const int turn = TurnId();
    const engine::Vec2 from = WithdrawButtonPosition();
    // The gift, its mark and the calendar's move reach the store together or not at all.
    engine::Preferences::Batch step;
    bool paid = false;
    bool alreadyTaken = false;
    for (DailyRewardItem* item : _dailyRewardItems) {
        // The panel is not closed here after a payment; that is left to the callback handed to the
        // item. Several items may share the turn, and HideUI() ignores calls made once the panel
        // is closed.
        switch (item->Withdraw(turn, from, [this] { HideUI(); })) {
        case DailyRewardItem::WithdrawResult::Paid: paid = true; break;
        case DailyRewardItem::WithdrawResult::AlreadyTaken: alreadyTaken = true; break;
        case DailyRewardItem::WithdrawResult::NotToday: break;
        }
    }
    if (paid) {
        // Only a paid gift moves the calendar, so a repeated press never skips a day.
        const engine::DateTime now = engine::WallClock::Now();
        ClockStamp last = ClockStamp::Load(kLastWithdrawDate);
        // All the time since the last gift is handed over as used: after 26 hours that is 93600
        // seconds, and the two extra hours do not count towards the next gift.
        last.Restart(now, now.SecondsSince(last.From(now)));
        last.Save(kLastWithdrawDate);
        SetTurnId(turn + 1);
    } else if (alreadyTaken) {
        if (auto* box = MessageBoxManager::Instance())
            box->ShowMessageBox("", "جایزه امروز رو دریافت کردی. برای جایزه بیشتر فردا دوباره به بازیمون سر بزن.", false,
                                "بازگشت", [box] { box->HideMessageBox(); });
    } else {
        HideUI();
    }
}

engine::Vec2 DailyRewardManager::WithdrawButtonPosition() const
{
    if (!_withdrawButton) return {};
    const auto* rect = _withdrawButton->Object().GetComponent<engine::UiRect>();
    return rect ? rect->ScreenRect().Center() : engine::Vec2{};
}

bool DailyRewardManager::IsShown() const
{
    return panel && panel->Object().ActiveSelf() && panel->GetBool("IsShow");
}

// By the clock rule of ClockStamp: a gift taken on a date later than today counts as taken
// today, and a clock set back and put right finds the day of the latest gift.
bool DailyRewardManager::IsOneDayPast() const
{
    const engine::DateTime now = engine::WallClock::Now();
    ClockStamp last = ClockStamp::Load(kLastWithdrawDate);
    const engine::DateTime from = last.From(now);
    // This query writes to the store: the stamp is saved back after From() has compared it with
    // the clock.
    last.Save(kLastWithdrawDate);
    // Compares dates, not hours: a gift taken at 23:50 allows the next at 00:10, while one taken
    // at 00:10 blocks the rest of that day.
    return now.Date() > from.Date();
}

DailyRewardItem* DailyRewardManager::Today() const
{
    const int turn = TurnId();
    for (DailyRewardItem* item : _dailyRewardItems)
        if (item->_id == turn && !item->IsWithdrawed()) return item;
    return nullptr;
}

void DailyRewardManager::InitialiseOnce()
{
    if (_initialised) return;
    _initialised = true;
    if (!SaveLoadHandler::GetIsFirstTime(kFirstCallName, true)) return;
    const engine::DateTime yesterday = engine::WallClock::Now().AddDays(-1);
    ClockStamp{yesterday, yesterday}.Save(kLastWithdrawDate);
    // Marked after the stamp is saved, so a first run cut off between the two writes the stamp
    // again next time.
    SaveLoadHandler::SetIsFirstTime(kFirstCallName, false);
}

engine::DateTime DailyRewardManager::LastWithdrawDate()
{
    // Gives the stored date as it is, without the clock rule that IsOneDayPast() applies.
    return SaveLoadHandler::GetDate(kLastWithdrawDate);
}
void DailyRewardManager::SetLastWithdrawDate(const engine::DateTime& date)
{
    SaveLoadHandler::SetDate(kLastWithdrawDate, date);
}
int DailyRewardManager::TurnId()
{
    return SaveLoadHandler::GetTurnId();
}
void DailyRewardManager::SetTurnId(int turn)
{
    SaveLoadHandler::SetTurnId(turn);
}

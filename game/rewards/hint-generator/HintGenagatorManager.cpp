#include "game/rewards/hint-generator/HintGenagatorManager.hpp"

#include "game/rewards/kit/RewardFlow.hpp"

#include "game/persistence/ClockStamp.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"

#include <algorithm>
#include <cstdio>

using RewardFlow::SetCanClickButtons;
using RewardFlow::SetShown;

namespace {

constexpr const char* kNextResive = "HintGenagator_NextResive";

} // namespace

void HintGenagatorManager::Start()
{
    // The first run ever: the first hint is a whole period away.
    if (engine::Preferences::GetInt(std::string("Date_Year_") + kNextResive, -1) == -1) RestartPeriod(0);
    CatchUp();
}

void HintGenagatorManager::OnApplicationPause(bool paused)
{
    if (!paused) CatchUp();
}

void HintGenagatorManager::OnApplicationFocus(bool hasFocus)
{
    if (hasFocus) CatchUp();
}

void HintGenagatorManager::CatchUp()
{
    CheckDate();
    ManageTimer();
    ManagePanelUI();
    SetShown(badge, CountOfGeneratedHints() > 0);
}

// --- Counting ----------------------------------------------------------------------------

void HintGenagatorManager::CheckDate()
{
    const int count = CountOfGeneratedHints();
    if (count >= _maximumCount) return;
    const engine::DateTime now = engine::WallClock::Now();
    ClockStamp period = PeriodStamp();
    const engine::DateTime due = period.From(now).AddSeconds(_requiredTimeToGenerate);
    SavePeriodStamp(period);
    if (due > now) return;
    // Every period since the due date counts, the due one too; the due date moves past
    // all of them, so no span of time pays twice.
    const long long passed = static_cast<long long>(now.SecondsSince(due)) / _requiredTimeToGenerate + 1;
    const int added = static_cast<int>(std::min<long long>(passed, _maximumCount - count));
    engine::Preferences::Batch step; // the hints and the due date they were counted to
    SetCountOfGeneratedHints(count + added);
    if (count + added >= _maximumCount) return;
    period.Advance(now, static_cast<double>(passed) * _requiredTimeToGenerate);
    SavePeriodStamp(period);
}

void HintGenagatorManager::ManageTimer()
{
    if (_countdown.IsRunning()) StopRoutine(_countdown);
    if (CountOfGeneratedHints() >= _maximumCount) return;
    const engine::DateTime now = engine::WallClock::Now();
    ClockStamp period = PeriodStamp();
    const engine::DateTime due = period.From(now).AddSeconds(_requiredTimeToGenerate);
    SavePeriodStamp(period);
    StartTimer(std::max(0, static_cast<int>(due.SecondsSince(now))));
}

// The due date is kept as the start of its period, by the clock rule of ClockStamp: a due
// date more than a period off (the clock went back since) is a period from now, and a clock
// put right again waits for the latest one.
ClockStamp HintGenagatorManager::PeriodStamp() const
{
    const double back = -static_cast<double>(_requiredTimeToGenerate);
    const engine::DateTime at = NextResiveDate().AddSeconds(back);
    return {at, ClockStamp::LoadLatest(kNextResive, NextResiveDate()).AddSeconds(back)};
}

void HintGenagatorManager::SavePeriodStamp(const ClockStamp& period) const
{
    engine::Preferences::Batch both;
    SetNextResiveDate(period.at.AddSeconds(_requiredTimeToGenerate));
    ClockStamp::SaveLatest(kNextResive, period.latest.AddSeconds(_requiredTimeToGenerate));
}

// A whole period starts now, after usedSeconds of counted time were paid out.
void HintGenagatorManager::RestartPeriod(double usedSeconds) const
{
    ClockStamp period = PeriodStamp();
    period.Restart(engine::WallClock::Now(), usedSeconds);
    SavePeriodStamp(period);
}

void HintGenagatorManager::StartTimer(int seconds)
{
    _timerSeconds = seconds;
    _countdown = StartRoutine(Countdown());
}

engine::Routine HintGenagatorManager::Countdown()
{
    while (true) {
        if (_timerText) _timerText->text = TimerText(_timerSeconds);
        co_await engine::WaitSeconds(1);
        if (_timerSeconds > 0) --_timerSeconds;
        if (_timerText) _timerText->text = TimerText(_timerSeconds);
        if (_timerSeconds > 0) continue;
        SetCountOfGeneratedHints(CountOfGeneratedHints() + 1);
        RestartPeriod(_requiredTimeToGenerate);
        ManagePanelUI();
        SetShown(badge, true);
        if (CountOfGeneratedHints() >= _maximumCount) co_return;
        _timerSeconds = _requiredTimeToGenerate;
    }
}

// --- The panel ---------------------------------------------------------------------------

void HintGenagatorManager::ShowUI()
{
    if (!RewardFlow::CanClickButtons()) return;
    ManagePanelUI();
    SetShown(badge, false);
    SetCanClickButtons(false);
    if (panel) MessageViewKit::ShowPanel(*panel, true);
    RewardFlow::PlayClick();
}

void HintGenagatorManager::HideUI()
{
    if (!IsShown()) return;
    SetCanClickButtons(true);
    if (panel) MessageViewKit::ShowPanel(*panel, false);
}

bool HintGenagatorManager::IsShown() const
{
    return panel && panel->Object().ActiveSelf() && panel->GetBool("IsShow");
}

void HintGenagatorManager::ResiveHintButton()
{
    const int amount = CountOfGeneratedHints();
    if (amount <= 0) return;
    const bool wasFull = amount >= _maximumCount;
    engine::Preferences::Batch step; // the hints leave the machine and reach the store together
    SetCountOfGeneratedHints(0);
    if (wasFull) {
        // A full machine had stopped: it starts a whole period now.
        RestartPeriod(0);
        ManageTimer();
    }
    ManagePanelUI();
    if (auto* game = GameManager::Instance()) game->IncreaseCurrency(_currencyName, amount, false, {}, nullptr, false);
}

void HintGenagatorManager::ManagePanelUI()
{
    const int count = CountOfGeneratedHints();
    const bool full = count >= _maximumCount;
    SetShown(descriptionText, !full);
    SetShown(timerTextObject, !full);
    SetShown(fullCapacityText, full);
    if (_progressBarImage)
        _progressBarImage->fillAmount = full ? 1.0f : static_cast<float>(count) / static_cast<float>(_maximumCount);
    if (_currentCountText) _currentCountText->text = std::to_string(count);
    if (_maximumCountText) _maximumCountText->text = std::to_string(_maximumCount);
    if (_resiveHintButton) _resiveHintButton->interactable = count > 0;
    if (_resiveHintButtonImage)
        _resiveHintButtonImage->color = count > 0 ? engine::Color::White() : engine::Color{128, 128, 128, 255};
}

// --- Stored values -----------------------------------------------------------------------

int HintGenagatorManager::CountOfGeneratedHints()
{
    return SaveLoadHandler::GetCountOfGeneratedHints();
}

void HintGenagatorManager::SetCountOfGeneratedHints(int count) const
{
    SaveLoadHandler::SetCountOfGeneratedHints(std::clamp(count, 0, _maximumCount));
}

engine::DateTime HintGenagatorManager::NextResiveDate()
{
    return SaveLoadHandler::GetDate(kNextResive);
}
void HintGenagatorManager::SetNextResiveDate(const engine::DateTime& date)
{
    SaveLoadHandler::SetDate(kNextResive, date);
}

std::string HintGenagatorManager::TimerText(int seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

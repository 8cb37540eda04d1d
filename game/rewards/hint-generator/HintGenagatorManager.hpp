#pragma once

#include "game/common/Singleton.hpp"
#include "game/common/SpecialData.hpp"
#include "game/persistence/ClockStamp.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/scene/Routine.hpp"

namespace engine {
class Animator;
class Button;
class Image;
class SceneObject;
class TextBox;
} // namespace engine

// A machine that makes one free hint every period, up to its capacity, also while the
// game is closed: at start, and on every resume, it counts each period that has ended
// since the next hint fell due. The player collects every waiting hint at once.
class HintGenagatorManager : public ZelvoTool::Helper::Singleton<HintGenagatorManager> {
public:
    engine::Animator* panel = nullptr; // boolean "IsShow"
    int _maximumCount = 3;
    int _requiredTimeToGenerate = 3600; // seconds
    SpecialData::CurrencyName _currencyName = SpecialData::CurrencyName::Hint01;
    engine::SceneObject* descriptionText = nullptr;
    engine::SceneObject* timerTextObject = nullptr;
    engine::SceneObject* fullCapacityText = nullptr;
    engine::Image* _progressBarImage = nullptr;
    engine::TextBox* _currentCountText = nullptr;
    engine::TextBox* _maximumCountText = nullptr;
    engine::Button* _resiveHintButton = nullptr;
    engine::Image* _resiveHintButtonImage = nullptr;
    engine::SceneObject* badge = nullptr;
    engine::TextBox* _timerText = nullptr;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

    void ShowUI();
    void HideUI();
    // Collects every waiting hint.
    void ResiveHintButton();
    bool IsShown() const;

    // Adds the hints of every period that ended since the due date, the due one included.
    void CheckDate();
    int TimerSeconds() const { return _timerSeconds; }

    static int CountOfGeneratedHints();
    // Stored capped at the capacity.
    void SetCountOfGeneratedHints(int count) const;
    static engine::DateTime NextResiveDate();
    static void SetNextResiveDate(const engine::DateTime& date);
    // "HH:MM:SS".
    static std::string TimerText(int seconds);

private:
    ClockStamp PeriodStamp() const;
    void SavePeriodStamp(const ClockStamp& period) const;
    void RestartPeriod(double usedSeconds) const;
    void CatchUp();
    void ManageTimer();
    void StartTimer(int seconds);
    engine::Routine Countdown();
    void ManagePanelUI();

    int _timerSeconds = 0;
    engine::RoutineHandle _countdown;
};

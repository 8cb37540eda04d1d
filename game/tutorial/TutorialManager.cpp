/*
 * Runs the tutorial as a stored step plus at most one running routine. StartTutorial reads the
 * step and the game's status and starts the matching routine, which switches the listed buttons
 * off, waits, and then places the hand. The On... notifications and the quests button's listener
 * move the step on and stop the routine. LateUpdate moves the hand from letter to letter while
 * tracing, and leads the player back when the pointed job button disappears. The _pointed and
 * _canMove fields tell it which of the two applies.
 */
#include "game/tutorial/TutorialManager.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/shell/GameManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiRect.hpp"

using engine::Vec2;

namespace {

// Without a GameManager the game counts as idle, so the button steps can still start.
GameStatus Status()
{
    const auto* game = GameManager::Instance();
    return game ? game->gameStatus : GameStatus::Idle;
}

void SetInTutorial(bool inTutorial)
{
    if (auto* game = GameManager::Instance()) game->isInTutorial = inTutorial;
}

} // namespace

// A stored number outside 0 to 4, such as -1 or 7, reads as None, so the tutorial counts as over
// instead of casting to an unnamed step.
ToturialName TutorialManager::CurrentTutorialName()
{
    const int step = SaveLoadHandler::GetCurrentTutorialName();
    return step >= 0 && step <= static_cast<int>(ToturialName::None) ? static_cast<ToturialName>(step) : ToturialName::None;
}

void TutorialManager::SetCurrentTutorialName(ToturialName step)
{
    SaveLoadHandler::SetCurrentTutorialName(static_cast<int>(step));
}

void TutorialManager::OnAwake()
{
    DisableHand();
}

// The listener also accepts ShowDoQuestButton, so a player who closed the panel and presses the
// button again is led to the job once more.
void TutorialManager::Bind()
{
    // The tutorial's own listener acts only while it points at its button.
    if (_questButton)
        _questButton->AddListener([this] {
            const ToturialName step = CurrentTutorialName();
            if (step != ToturialName::ShowQuestButton && step != ToturialName::ShowDoQuestButton) return;
            SetCurrentTutorialName(ToturialName::ShowDoQuestButton);
            DisableHand();
            StopRoutine(_step);
            _step = StartRoutine(DoQuestStep());
        });
}

// ---- the steps

void TutorialManager::StartTutorial()
{
    ToturialName step = CurrentTutorialName();
    if (step == ToturialName::None) return;
    // A player past the first level skips the puzzle steps.
    if (step == ToturialName::ShowGamePlayButton && SaveLoadHandler::GetSectionIndex() >= 0 &&
        SaveLoadHandler::GetLevelIndex() >= 1) {
        // Stored as well as used here, so the next visit starts from the quests button too.
        step = ToturialName::ShowQuestButton;
        SetCurrentTutorialName(step);
    }
    const GameStatus status = Status();
    // Stops the previous routine first: two running at once would both move the hand and switch
    // buttons.
    auto start = [this](engine::Routine routine) {
        StopRoutine(_step);
        _step = StartRoutine(std::move(routine));
    };
    switch (step) {
    case ToturialName::ShowGamePlayButton:
        if (status == GameStatus::Idle) start(ButtonStep(_gamePlayButton, showGamePlayButton));
        break;
    // A player who left during the puzzle comes back with this step stored but outside the puzzle,
    // and is shown the way in again before any tracing.
    case ToturialName::GamePlay:
        if (status == GameStatus::GamePlay)
            start(TracingStep());
        else
            start(ButtonStep(_gamePlayButton, showGamePlayButton));
        break;
    // Both steps begin at the quests button, since the job's button can be pointed at only once
    // the panel has a row.
    case ToturialName::ShowQuestButton:
    case ToturialName::ShowDoQuestButton:
        if (status == GameStatus::Idle) start(ButtonStep(_questButton, showQuestButton));
        break;
    case ToturialName::None: break;
    }
}

// The placement is taken by value, so the coroutine keeps its own copy across the wait.
engine::Routine TutorialManager::ButtonStep(engine::Button* button, Placement placement)
{
    if (!button) co_return;
    // Done before the wait, so none of the listed buttons takes a press before the hand is in
    // place; afterwards the pointed one alone is switched on.
    DisableAllButtons();
    _pointed = nullptr;
    co_await engine::WaitSeconds(1);
    PointAt(*button, placement);
    if (handController) handController->SetTrigger("Shake");
    button->interactable = true;
    _pointed = button;
    // Keeps LateUpdate from pulling the hand away along the letters of an earlier trace.
    _canMove = false;
}

// Turns each letter of the tutorial word into a canvas point, puts the hand on the first and
// leaves the movement to LateUpdate.
engine::Routine TutorialManager::TracingStep()
{
    DisableAllButtons();
    co_await engine::WaitSeconds(1);
    _inputCharactersTransform.clear();
    const engine::Camera* camera = engine::Camera::Main();
    // Decoded to whole code points, because a letter may take several bytes in UTF-8; each is
    // encoded again alone for letterPosition.
    const std::u32string word = engine::DecodeUtf8(_tutorialWord);
    if (letterPosition && camera)
        for (char32_t letter : word)
            _inputCharactersTransform.push_back(
                CanvasPoint(camera->WorldToScreen(letterPosition(engine::EncodeUtf8(std::u32string(1, letter))))));
    if (_inputCharactersTransform.empty()) {
        engine::Log::Warning("[TutorialManager] no letters of the tutorial word on the wheel");
        co_return;
    }
    // The hand is put on this same point, so the first LateUpdate finds it reached and heads for
    // the second letter.
    _targetIndex = 0;
    if (handRect) {
        handRect->anchoredPosition = _inputCharactersTransform.front();
        handRect->GetTransform().localEulerAngles = {0, 0, gamePlay.handRotation};
        handRect->GetTransform().localScale = {gamePlay.handScale, gamePlay.handScale, 1};
    }
    Show(handRect, true);
    if (handController) handController->SetTrigger("Default");
    if (fadeRect) {
        fadeRect->anchoredPosition = _inputCharactersTransform.front() + gamePlay.fadePosition;
        fadeRect->GetTransform().localScale = {gamePlay.fadeScale, gamePlay.fadeScale, 1};
    }
    Show(fadeRect, gamePlay.isShowFade);
    // Set last, once the points, the index and the hand's start are ready for LateUpdate.
    _canMove = true;
}

// Runs after the quests button is pressed. The job's button stays off until the money has landed
// and the hand has arrived.
engine::Routine TutorialManager::DoQuestStep()
{
    DisableAllButtons();
    // A player who closes the panel can always open it again and find the hand on the job.
    if (_questButton) _questButton->interactable = true;
    _pointed = nullptr; // nothing is pointed at until the hand arrives
    engine::Button* button = firstQuestDoButton ? firstQuestDoButton() : nullptr;
    if (!button) {
        // No job to point at: the player is let go and the step waits for the next visit.
        engine::Log::Warning("[TutorialManager] the quest panel has no job to point at");
        EnableAllButtons();
        co_return;
    }
    // The job's start is heard from the quests, not from this button: the panel gives its
    // buttons new listeners each time it opens.
    button->interactable = false;
    co_await engine::WaitSeconds(0.5);
    // The level's money must have landed first, or the job would say it cannot be paid.
    co_await engine::WaitUntil([] {
        // With no GameManager there is nothing to wait for, so the routine goes on.
        const GameManager* game = GameManager::Instance();
        return !game || game->flights.MovingCurrencies().empty();
    });
    PointAt(*button, showDoQuestButton);
    if (handController) handController->SetTrigger("Shake");
    button->interactable = true;
    _pointed = button;
    _canMove = false;
}

// The stored step is left as it is; OnJobEnded finishes the tutorial and OnJobLeft starts the step
// again.
void TutorialManager::OnJobStarted()
{
    if (CurrentTutorialName() != ToturialName::ShowDoQuestButton) return;
    // The step is done once the job is: until then a player who leaves it is led back to it.
    StopRoutine(_step);
    DisableHand();
    EnableAllButtons();
    // While set, LateUpdate does not take a hidden job button for a closed panel.
    _jobUnderWay = true;
}

// Jobs finished in ordinary play, with another step stored, just clear the flag.
void TutorialManager::OnJobEnded()
{
    _jobUnderWay = false;
    if (CurrentTutorialName() == ToturialName::ShowDoQuestButton) AfterEndTutorial();
}

// The flag is cleared first, so the restarted step is watched by LateUpdate again.
void TutorialManager::OnJobLeft()
{
    _jobUnderWay = false;
    if (CurrentTutorialName() == ToturialName::ShowDoQuestButton) StartTutorial();
}

// Moves the step to GamePlay, so the next StartTutorial made inside the puzzle traces the word.
// Stopping the routine keeps a hand still waiting its second from appearing later.
void TutorialManager::OnPuzzleTaken()
{
    const ToturialName step = CurrentTutorialName();
    if (step != ToturialName::ShowGamePlayButton && step != ToturialName::GamePlay) return;
    StopRoutine(_step);
    SetCurrentTutorialName(ToturialName::GamePlay);
    DisableHand();
}

// One selected letter is enough: from here a player who leaves resumes at the quests button, not
// at the tracing.
void TutorialManager::OnFirstLetterSelected()
{
    if (CurrentTutorialName() != ToturialName::GamePlay) return;
    SetCurrentTutorialName(ToturialName::ShowQuestButton);
    StopRoutine(_step);
    DisableHand();
}

// With None stored, later calls of StartTutorial return at once.
void TutorialManager::AfterEndTutorial()
{
    SetCurrentTutorialName(ToturialName::None);
    StopRoutine(_step);
    DisableHand();
    EnableAllButtons();
}

// ---- the hand

void TutorialManager::LateUpdate()
{
    // The quest panel closed under the hand: it goes back to the quests button.
    if (_pointed && !_pointed->Object().ActiveInHierarchy() && CurrentTutorialName() == ToturialName::ShowDoQuestButton &&
        !_jobUnderWay) {
        // Clears _pointed, so this branch does not run again on the next frame while the button is
        // still hidden.
        DisableHand();
        StartTutorial();
    }
    if (!_canMove || !handRect || _inputCharactersTransform.empty()) return;
    const Vec2 target = _inputCharactersTransform[static_cast<std::size_t>(_targetIndex)];
    // A reference, so the writes below move the hand itself.
    Vec2& at = handRect->anchoredPosition;
    const Vec2 toTarget = target - at;
    const float step = kHandSpeed * GetWorld().GetClock().DeltaTime();
    // At 60 frames a second a step is 180 / 60 = 3 units. A target within one step is taken
    // exactly, which prevents overshooting and also avoids dividing by a zero length.
    at = toTarget.Length() <= step ? target : at + toTarget * (step / toTarget.Length());
    // Near is measured on each axis, so the hand turns to the next letter up to 10 units early.
    if (std::fabs(target.x - at.x) < kNear && std::fabs(target.y - at.y) < kNear) {
        ++_targetIndex;
        if (_targetIndex >= static_cast<int>(_inputCharactersTransform.size())) {
            // After the last letter the hand jumps to the first instead of gliding back, so each
            // round shows the word in its own direction.
            _targetIndex = 0;
            at = _inputCharactersTransform.front();
        }
    }
}

// The position is read once, at the call: a button that moves afterwards is not followed. A button
// without a UiRect leaves the hand as it was.
void TutorialManager::PointAt(const engine::Button& button, const Placement& placement)
{
    const auto* rect = button.Object().GetComponent<engine::UiRect>();
    if (!rect) return;
    const Vec2 centre = CanvasPoint(rect->ScreenRect().Center());
    if (handRect) {
        handRect->anchoredPosition = centre + placement.handPivot;
        handRect->GetTransform().localEulerAngles = {0, 0, placement.handRotation};
        handRect->GetTransform().localScale = {placement.handScale, placement.handScale, 1};
    }
    Show(handRect, true);
    if (fadeRect) {
        fadeRect->anchoredPosition = centre + placement.fadePosition;
        fadeRect->GetTransform().localScale = {placement.fadeScale, placement.fadeScale, 1};
    }
    Show(fadeRect, placement.isShowFade);
}

// Also drops the tracing and the pointed button, so LateUpdate has nothing to act on until a step
// sets them again.
void TutorialManager::DisableHand()
{
    _canMove = false;
    _pointed = nullptr;
    Show(handRect, false);
    Show(fadeRect, false);
}

void TutorialManager::Show(engine::UiRect* rect, bool shown)
{
    if (rect) rect->Object().SetActive(shown);
}

void TutorialManager::DisableAllButtons()
{
    for (engine::Button* button : _allButtons)
        if (button) button->interactable = false;
    SetInTutorial(true);
}

// Switches on every listed button, whatever its state was before the tutorial turned it off.
void TutorialManager::EnableAllButtons()
{
    for (engine::Button* button : _allButtons)
        if (button) button->interactable = true;
    SetInTutorial(false);
}

// Undoes the layout frame of the hand's parent. The fade is placed with the same result, so it has
// to share the hand's coordinate space. Without a hand or a parent the screen point comes back
// unchanged.
Vec2 TutorialManager::CanvasPoint(Vec2 screen) const
{
    const engine::SceneObject* parent = handRect ? handRect->Object().Parent() : nullptr;
    return parent ? engine::UiRect::LayoutOf(*parent).frame.Inverse(screen) : screen;
}

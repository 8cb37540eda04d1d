#pragma once

#include "game/common/Singleton.hpp"
#include "game/persistence/SaveLoadHandler.hpp"

#include "engine/core/Math.hpp"
#include "engine/scene/Routine.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class SceneObject;
class UiRect;
} // namespace engine

// The step of the first-run tutorial ("Tutorial" in the store).
enum class ToturialName { ShowGamePlayButton = 0, GamePlay = 1, ShowQuestButton = 2, ShowDoQuestButton = 3, None = 4 };
static_assert(static_cast<int>(ToturialName::None) == 4, "SaveLoadHandler::IsTutorialEnded counts on it");

// The first-run tutorial: a hand points at the start-puzzle button, traces the first word
// on the wheel, then points at the quests button and the first job's do button. While a
// step waits for its press the other listed buttons are off and the game ignores the
// player (GameManager::isInTutorial). The step reached is kept, so a player who leaves
// resumes there.
class TutorialManager : public ZelvoTool::Helper::Singleton<TutorialManager> {
public:
    // Where the hand and the fade go in one step: offsets from the pointed button's centre,
    // canvas units.
    struct Placement {
        engine::Vec2 handPivot{60, -90};
        float handRotation = 0;
        float handScale = 1;
        bool isShowFade = true;
        engine::Vec2 fadePosition{0, 0};
        float fadeScale = 1;
    };

    static constexpr float kHandSpeed = 180; // canvas units a second while tracing
    static constexpr float kNear = 10;

    engine::Animator* handController = nullptr; // triggers "Shake" and "Default"
    engine::UiRect* handRect = nullptr;
    engine::UiRect* fadeRect = nullptr;
    std::vector<engine::Button*> _allButtons;
    engine::Button* _gamePlayButton = nullptr;
    engine::Button* _questButton = nullptr;
    std::string _tutorialWord;
    Placement showGamePlayButton, gamePlay, showQuestButton, showDoQuestButton;
    // The do button of the quest panel's first row; none while the panel has no row.
    std::function<engine::Button*()> firstQuestDoButton;
    // Where a letter of the wheel is, in world units of the main camera.
    std::function<engine::Vec2(const std::string& letter)> letterPosition;

    static ToturialName CurrentTutorialName();
    static void SetCurrentTutorialName(ToturialName step);
    static bool IsTutorialEnded() { return SaveLoadHandler::IsTutorialEnded(); }

    // At the end of every switch of halves and at each Quest event.
    void StartTutorial();
    void DisableHand();
    // The start button's press was taken and the puzzle is on its way (a press refused while
    // the story holds the screen moves nothing).
    void OnPuzzleTaken();
    // The first job was started from the panel, finished, or left unfinished.
    void OnJobStarted();
    void OnJobEnded();
    void OnJobLeft();
    // The wheel's first selected letter in the tracing step.
    void OnFirstLetterSelected();

    // The button the hand points at now; none between steps.
    engine::Button* PointedButton() const { return _pointed; }

    // Hooks the tutorial's listener on the quests button once it is set.
    void Bind();

    void LateUpdate() override;

protected:
    void OnAwake() override;

private:
    engine::Routine ButtonStep(engine::Button* button, Placement placement);
    engine::Routine TracingStep();
    engine::Routine DoQuestStep();
    void PointAt(const engine::Button& button, const Placement& placement);
    void Show(engine::UiRect* rect, bool shown);
    void DisableAllButtons();
    void EnableAllButtons();
    void AfterEndTutorial();
    // A screen point in the canvas units the hand and the fade are placed in.
    engine::Vec2 CanvasPoint(engine::Vec2 screen) const;

    std::vector<engine::Vec2> _inputCharactersTransform;
    int _targetIndex = 0;
    bool _canMove = false;
    bool _jobUnderWay = false;
    engine::Button* _pointed = nullptr;
    engine::RoutineHandle _step;
};

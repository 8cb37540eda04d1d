#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Routine.hpp"

#include <functional>
#include <string>

class BoardBuilder;
class DrawLineManager;
class EndLevelPanel;
class ExtraWordsJar;
class GamePlayManager;
class ShowSelectedTextManager;
class WheelController;

// Judges every released word against the level's answers and extra words, counts the
// board words that fill up, and runs the level end once every board word is found.
// Lives on the puzzle half's root, beside the puzzle controller.
class WordJudge : public engine::Component {
public:
    // Outcomes of a judgement (findColor).
    static constexpr int kNewAnswer = 1, kNewExtra = 2, kRepeat = 0, kWrong = -1, kTooShort = -2;

    GamePlayManager* gamePlay = nullptr;
    BoardBuilder* board = nullptr;
    WheelController* wheel = nullptr;
    DrawLineManager* line = nullptr;
    ShowSelectedTextManager* selectedText = nullptr;
    ExtraWordsJar* jar = nullptr;
    EndLevelPanel* endPanel = nullptr;
    // The reacting character beside the board: "happy-idle", "surprise-idle" or "sad-idle".
    std::function<void(const std::string& animationName)> showCharacterAnimation;
    // GameManager's canClickButtons.
    std::function<void(bool)> setCanClickButtons;

    // The outcome of the last judgement.
    int findColor = kWrong;

    // Judges text, or the wheel's selected word when text is empty.
    void CheckTrueWord(const std::string& text = {});
    // Board words whose tiles are all shown count as found, however they were filled.
    void CheckShowWord();
    // The level-end check; isForSkip ends the level whatever the board shows. A check
    // asked for while one runs is folded into it.
    engine::Routine ChekEndGame(bool isForSkip);
    void StartEndGameCheck(bool isForSkip = false);

    bool IsRuning() const { return _isRuning; }
    void OnDisable() override;
    // The congratulation plays once per launch of the game.
    static bool SayCongrate() { return _sayCongrate; }

private:
    void ShowOutcome(const std::string& text);
    bool AllGroupsShown() const;
    void StoreLevelEnd();

    bool _isRuning = false;
    bool _checkAgain = false;
    bool _skipAgain = false;
    static inline bool _sayCongrate = false;
};

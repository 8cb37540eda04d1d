#pragma once

#include "game/common/Singleton.hpp"
#include "game/puzzle/EnvironmentController.hpp"
#include "game/puzzle/GameLevel.hpp"
#include "game/puzzle/LevelChoice.hpp"
#include "game/puzzle/ProgressData.hpp"
#include "game/puzzle/Section.hpp"

#include "engine/scene/Routine.hpp"

#include <string>
#include <vector>

class IPuzzleView;

namespace engine {
class SceneObject;
}

// The puzzle controller's level side: the sections of the level store, the choice of the
// next level, the progress record of the level in play and when it is saved, and the
// start of a level each time the puzzle half becomes active.
class GamePlayManager : public ZelvoTool::Helper::Singleton<GamePlayManager> {
public:
    GameplayType gameplayType = GameplayType::Tarsel; // type of the last random choice
    Data data;                                        // progress of the level in play
    std::vector<SeasonHandler> seasonHandlers;

    // Scene pieces; either may be missing (the level flow then runs without them).
    IPuzzleView* puzzleView = nullptr;
    engine::SceneObject* hintButtonsParent = nullptr;

    // Prepares and starts the level; started each time the controller becomes active.
    engine::Routine StartGamePlay();

    // Rebuilds the sections from the level store; each section's state becomes 0.
    void LoadAllSections();
    // Loads one section, levels ordered by levelIndex; an empty one is logged.
    void LoadSection(int index);
    // Writes the next "SectionIndex" and "LevelIndex"; run by the level end before the
    // level number grows.
    void ChooseNextLevelIndexs();
    // Takes the level of the stored place, builds or restores its progress and starts
    // the board. A place holding no level moves to the first playable one (logged).
    void LoadLevel();
    // A fresh progress record from the level in play.
    void LoadData();
    // Restores the saved record; a missing one, or one with no answers left, is rebuilt.
    void Load();
    // Writes the record under "Data" + version; nothing while no level has been taken.
    void Save();
    // Switches the season sets for the level in play.
    void EnvironmentController();
    // A full restart: the first scene again.
    void ResetGame();

    // The preference key of the saved record: "Data" + the application's version.
    static std::string CurrentDataKey();

    int CountOfSections() const { return _countOfSections; }
    void SetCountOfSections(int count) { _countOfSections = count; }
    const std::vector<Section>& SectionsLoaded() const { return _sectionsLoaded; }
    const std::vector<int>& ChosenLevelIndexs() const { return _levelChoice.ChosenLevelIndexs(); }
    const GameLevel& CurrentLevel() const { return _gameLevel; }
    bool HasLevel() const { return _hasLevel; }
    // The wheel's letters, Persian yeh throughout, and their count.
    const std::string& Word() const { return _word; }
    int TextLength() const { return _textLength; }
    bool IsPlayGame() const { return _isPlayGame; }
    // Cleared when the player leaves through the end-of-level button.
    void SetIsPlayGame(bool playing) { _isPlayGame = playing; }
    bool IsLevelEnd() const { return _isLevelEnd; }
    void SetIsLevelEnd(bool ended) { _isLevelEnd = ended; }

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    // _gameLevel = the level at the stored place, the place repaired when it holds none.
    // False when the store holds no level at all.
    bool TakeStoredLevel();

    GameLevel _gameLevel;
    bool _hasLevel = false;
    int _countOfSections = 7;
    std::vector<Section> _sectionsLoaded;
    LevelChoice _levelChoice;
    std::string _word;
    int _textLength = 0;
    bool _isPlayGame = false;
    bool _isLevelEnd = false;
    bool _isGameSaved = false;
};

/*
 * Runs the level side of the puzzle, from the stored section and level index to a board in play
 * and a saved progress record. Becoming active starts StartGamePlay, which counts the sections,
 * lets the old board leave, and calls LoadLevel to take the level and build or restore its
 * progress. The stored "IsLevelEnded" flag decides between a fresh record and the saved one.
 * _hasLevel guards the rest: while it is false nothing is saved and no level starts.
 */
#include "game/puzzle/GamePlayManager.hpp"

#include "game/analytics/GameAnalytic.hpp"
#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/DataHandler.hpp"
#include "game/puzzle/IPuzzleView.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/text/Utf8.hpp"

namespace {

constexpr double kBoardLeaveSeconds = 0.3;

// Level texts may carry Arabic yeh (U+064A); the wheel and the board use Persian yeh (U+06CC).
std::string ToPersianYeh(std::string text)
{
    // Both letters take two bytes in UTF-8, so the text keeps its length and the search can resume
    // two bytes on, just past the letter written.
    for (std::size_t at = text.find("\xD9\x8A"); at != std::string::npos; at = text.find("\xD9\x8A", at + 2))
        text.replace(at, 2, "\xDB\x8C");
    return text;
}

std::string ReplaceDoubleBars(std::string text)
{
    for (std::size_t at = text.find("||"); at != std::string::npos; at = text.find("||", at + 1)) text.replace(at, 2, "|");
    return text;
}

} // namespace

// --- Becoming active and inactive -------------------------------------------------------

void GamePlayManager::OnEnable()
{
    // A controller that is not the registered instance does nothing, so two of them never load and
    // save against the same stored place.
    if (Instance() != this) return;
    StartRoutine(StartGamePlay());
}

void GamePlayManager::OnDisable()
{
    if (Instance() != this) return;
    // Leaving the puzzle saves, unless quitting has just done so.
    if (_isGameSaved)
        _isGameSaved = false;
    else
        Save();
}

void GamePlayManager::OnApplicationPause(bool paused)
{
    // A paused application may be ended by the system without another call, so progress is written
    // now.
    if (paused && _isPlayGame) Save();
}

void GamePlayManager::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus && _isPlayGame) Save();
}

void GamePlayManager::OnApplicationQuit()
{
    Save();
    _isGameSaved = true;
}

// --- Starting a level -------------------------------------------------------------------

engine::Routine GamePlayManager::StartGamePlay()
{
    LoadAllSections();
    if (puzzleView) {
        puzzleView->ShowLevelNumber(SaveLoadHandler::GetLevelNumber());
        if (puzzleView->SendBoardAway()) co_await engine::WaitSeconds(kBoardLeaveSeconds);
    }
    LoadLevel();
    // Without a level the routine ends here: no analytics start, no wheel set-up, and _isPlayGame
    // stays false as LoadLevel left it.
    if (!_hasLevel) co_return;
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->StartGamePlay();
    if (auto* server = ZelvoTool::Server::GameAnalytic::Instance())
        server->StartLevel(std::to_string(SaveLoadHandler::GetLevelNumber()));
    if (puzzleView) puzzleView->SetUpWheel(_word);
    _isPlayGame = true;
    _isLevelEnd = false;
    GetWorld().GetClock().SetTimeScale(1.0f);
}

// Counts are enough to choose a level: only the stored place's section is decoded.
void GamePlayManager::LoadAllSections()
{
    _sectionsLoaded.clear();
    for (int a = 0; a < _countOfSections; ++a) {
        Section& section = _sectionsLoaded.emplace_back(a);
        // Only the count is read here; the section's levels stay empty until LoadSection decodes
        // them.
        section.storedCount = DataHandler::CountLevels(a);
        if (section.storedCount == 0) engine::Log::Error("داداش دیتارو پیدا نمیکنم");
        section.SetState(0);
    }
    if (SaveLoadHandler::GetSectionIndex() < _countOfSections) LoadSection(SaveLoadHandler::GetSectionIndex());
}

void GamePlayManager::LoadSection(int index)
{
    if (index < 0) return;
    Section section(index);
    section.levels = DataHandler::GetLevels(index);
    section.storedCount = static_cast<int>(section.levels.size());
    // TakeStoredLevel uses the stored level index as a position in this list, so the order must be
    // settled before the section is put in place.
    section.SortLevels();
    // Grows the list when the index lies past its end: index 3 with two sections loaded makes it
    // four long, with a default section in the gap.
    if (static_cast<int>(_sectionsLoaded.size()) <= index) _sectionsLoaded.resize(static_cast<std::size_t>(index) + 1);
    _sectionsLoaded[static_cast<std::size_t>(index)] = std::move(section);
}

void GamePlayManager::ChooseNextLevelIndexs()
{
    // When nothing is drawn, gameplayType keeps the type of the last choice.
    if (const auto drawn = _levelChoice.ChooseNextLevelIndexs(_sectionsLoaded)) gameplayType = *drawn;
}

void GamePlayManager::LoadLevel()
{
    // Cleared before the level is taken, so a failed load does not leave the last level's answers
    // behind.
    data.answers.clear();
    data.findedAnswers.clear();
    engine::Log::Info("Section Index = " + std::to_string(SaveLoadHandler::GetSectionIndex()) +
                      " ||| Level Index = " + std::to_string(SaveLoadHandler::GetLevelIndex()));
    if (!TakeStoredLevel()) {
        _isPlayGame = false;
        return;
    }
    _word = ToPersianYeh(_gameLevel.Word);
    // Counts code points, not bytes: four Persian letters are 8 bytes in UTF-8 but give 4.
    _textLength = static_cast<int>(engine::DecodeUtf8(_word).size());

    // The default of true makes the very first run start a new level. The flag is cleared only
    // after the fresh record is saved; if the application ends in between, the next start builds a
    // new record again instead of resuming one that was never written.
    if (SaveLoadHandler::GetBool("IsLevelEnded", true)) {
        engine::Log::Info("Start New Level");
        LoadData();
        Save();
        SaveLoadHandler::SetBool("IsLevelEnded", false);
    } else {
        engine::Log::Info("Load Pervious Level");
        Load();
    }
    EnvironmentController();

    // Comes after both branches, since the board needs the finished progress and the level texts
    // that LoadData has converted.
    if (puzzleView) puzzleView->BuildBoard(_gameLevel, data);
    if (hintButtonsParent) hintButtonsParent->SetActive(true);
    _isPlayGame = true;
    // The start date is written once and the flag then cleared, so resuming the same level keeps
    // its first date.
    if (SaveLoadHandler::GetBool("CanUpdateDate", true)) {
        SaveLoadHandler::SetDate("StartLevelDate", engine::WallClock::Now());
        SaveLoadHandler::SetBool("CanUpdateDate", false);
    }
}

bool GamePlayManager::TakeStoredLevel()
{
    LevelPlace place{SaveLoadHandler::GetSectionIndex(), SaveLoadHandler::GetLevelIndex()};
    if (!LevelChoice::HoldsLevel(_sectionsLoaded, place)) {
        const auto playable = LevelChoice::FirstPlayablePlace(_sectionsLoaded);
        if (!playable) {
            engine::Log::Error("The level store holds no level: the puzzle cannot start");
            _hasLevel = false;
            return false;
        }
        engine::Log::Error("No level at Section Index = " + std::to_string(place.sectionIndex) + " ||| Level Index = " +
                           std::to_string(place.levelIndex) + "; section " + std::to_string(playable->sectionIndex) + " level " +
                           std::to_string(playable->levelIndex) + " is played instead");
        place = *playable;
        SaveLoadHandler::SetSectionIndex(place.sectionIndex);
        SaveLoadHandler::SetLevelIndex(place.levelIndex);
        // The saved progress belongs to a level that is no longer there.
        SaveLoadHandler::SetBool("IsLevelEnded", true);
    }
    // A section first played here is decoded now; rows that do not decode leave it short.
    if (_sectionsLoaded[static_cast<std::size_t>(place.sectionIndex)].levels.empty()) LoadSection(place.sectionIndex);
    // Checked again because the first check may have rested on the stored count alone, and
    // decoding can yield fewer levels. It also guards the indexing below.
    if (!LevelChoice::HoldsLevel(_sectionsLoaded, place)) {
        engine::Log::Error("No level decodes at Section Index = " + std::to_string(place.sectionIndex) +
                           " ||| Level Index = " + std::to_string(place.levelIndex) + ": the puzzle cannot start");
        _hasLevel = false;
        return false;
    }
    // This is a copy, so the letter changes LoadData makes do not reach the section's list.
    _gameLevel = _sectionsLoaded[static_cast<std::size_t>(place.sectionIndex)].levels[static_cast<std::size_t>(place.levelIndex)];
    _hasLevel = true;
    return true;
}

// --- Progress record --------------------------------------------------------------------

void GamePlayManager::LoadData()
{
    // The texts are converted before Data::FromLevel reads them, so the record's words use the
    // same yeh as the wheel's letters.
    _gameLevel.ValidWords = ReplaceDoubleBars(ToPersianYeh(_gameLevel.ValidWords));
    _gameLevel.Word = ToPersianYeh(_gameLevel.Word);
    // Extra words are compared with the answers and with traced words, so they change too.
    for (std::string& word : _gameLevel.ExtraWords) word = ToPersianYeh(std::move(word));
    data = Data::FromLevel(_gameLevel);
    _isPlayGame = true;
    SaveLoadHandler::SetBool("CanShowExtraWords", true);
}

void GamePlayManager::Load()
{
    data = {};
    auto saved = Data::FromJson(engine::Preferences::GetString(CurrentDataKey()));
    // A record without answers is treated like a missing one and rebuilt below.
    if (saved && !saved->answers.empty()) {
        // A content update may have changed the level under the saved record.
        LoadData();
        std::string mended;
        // The fresh record just built from the level is handed over with the saved one, so there
        // is something to fall back on when they do not match; mended then carries the reason for
        // the log.
        data = Data::Fitted(*saved, std::move(data), _gameLevel, mended);
        if (!mended.empty())
            engine::Log::Warning("The saved progress does not fit level " + std::to_string(_gameLevel.level) +
                                 "; it starts fresh: " + mended);
        return;
    }
    // Reached when there is no usable record. The level is taken again, so LoadData starts from an
    // unconverted copy.
    if (TakeStoredLevel())
        LoadData();
    else
        engine::Log::Error("Data Is Nuullll!!");
}

void GamePlayManager::Save()
{
    // Without this, leaving the puzzle with no level taken would overwrite the stored record with
    // an empty one.
    if (!_hasLevel) return;
    engine::Preferences::SetString(CurrentDataKey(), data.ToJson());
}

std::string GamePlayManager::CurrentDataKey()
{
    // The version is part of the key, so after an update the earlier record is not found under the
    // new key and Load builds a fresh one.
    return "Data" + engine::App::Version();
}

// --- Scene -------------------------------------------------------------------------------

void GamePlayManager::EnvironmentController()
{
    // Goes by the level's own number, not its place in the section, so a level must have been
    // taken first.
    SwitchSeasons(seasonHandlers, _gameLevel.level);
}

void GamePlayManager::ResetGame()
{
    GetWorld().LoadScene(0);
}

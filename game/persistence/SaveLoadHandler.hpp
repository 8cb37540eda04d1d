#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/WallClock.hpp"

#include <string>
#include <string_view>

// Named accessors over the preferences store. Keeps no state: every call reads or writes
// the store at once. Booleans are kept as 1/0 (only 1 reads true), date-times as six
// integer keys, positions as three float keys.
class SaveLoadHandler {
public:
    static void SetIsFirstTime(std::string_view name, bool value);
    static bool GetIsFirstTime(std::string_view name, bool defaultValue);

    static void SetCurrentTutorialName(int step);
    static int GetCurrentTutorialName();
    // The tutorial's step is past its last one (4, "None"), or out of range: no tutorial.
    static bool IsTutorialEnded();

    static void SetIsQuestDone(std::string_view name, bool value);
    static bool GetIsQuestDone(std::string_view name);

    static void SetSpriteIndex(std::string_view name, int index);
    static int GetSpriteIndex(std::string_view name);

    static void SetAllSpriteIndexs(std::string_view name, std::string_view indexes);
    static std::string GetAllSpriteIndexs(std::string_view name);

    // The key is name + "Index": "EventIndex" is kept under "EventIndexIndex".
    static void SetIndex(std::string_view name, int index);
    static int GetIndex(std::string_view name, int defaultValue);

    static void SetActiveSeason(int season);
    static int GetActiveSeason();

    static void SetEnterNumber(int count);
    static int GetEnterNumber();

    static void SetSectionIndex(int index);
    static int GetSectionIndex();

    static void SetLevelIndex(int index);
    static int GetLevelIndex();

    static void SetLevelNumber(int number);
    static int GetLevelNumber();

    // The character who spoke the story's last line (a CharacterName value, 0: none).
    static void SetCharacterWithLastDialogue(int character);
    static int GetCharacterWithLastDialogue();

    static void SetCountOfHintUsage(int count);
    static int GetCountOfHintUsage();

    static void SetCountFoundExtraWord(int count);
    static int GetCountFoundExtraWord();

    static void SetEnterdExtraWords(std::string_view words);
    static std::string GetEnterdExtraWords();

    static void SetSeenAdvertiseCount(int count);
    static int GetSeenAdvertiseCount();

    static void SetCameraTargetPos(engine::Vec3 position);
    static engine::Vec3 GetCameraTargetPos();

    static void SetRoomsCoverStatus(std::string_view name, bool covered);
    static bool GetRoomsCoverStatus(std::string_view name);

    static void SetCountOfGeneratedHints(int count);
    static int GetCountOfGeneratedHints();

    static void SetAlert(std::string_view name, bool value);
    static bool GetAlert(std::string_view name);

    // Whole seconds only; a component never saved reads as that component of now.
    static void SetDate(std::string_view name, const engine::DateTime& date);
    static engine::DateTime GetDate(std::string_view name);

    static void SetStoreStatus(int status);
    static int GetStoreStatus();

    static void SetStoreReward(float reward);
    static float GetStoreReward();

    static void SetTurnId(int turn);
    static int GetTurnId();

    static void SetCanWithdraw(bool value);
    static bool GetCanWithdraw();

    static void SetGameAnalyticsInt(std::string_view name, int value);
    static int GetGameAnalyticsInt(std::string_view name);

    // The encodings, for components that keep keys of their own in the same store.
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetPosition(std::string_view key, engine::Vec3 position);
    static engine::Vec3 GetPosition(std::string_view key, engine::Vec3 defaultValue);
};

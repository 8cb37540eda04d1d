/*
 * Maps the game's saved values onto keys of the preferences store. Setters write without range
 * checks; the getters of counters and indexes go through Checked instead, which repairs an
 * unusable number when it is read, so such a getter may also write. Flags, positions and dates are
 * built from plain integers and floats under derived keys. The key texts are the save format:
 * changing one makes values already saved under it unreachable.
 */
#include "game/persistence/SaveLoadHandler.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"

using engine::Preferences;

namespace {

// Joins the two parts with no separator, so any underscore must be in one of them. Callers also
// use it the other way round, with the name first and a suffix second: "lastCameraPos" and "_X"
// give "lastCameraPos_X".
std::string Key(std::string_view prefix, std::string_view name)
{
    std::string key(prefix);
    key += name;
    return key;
}

// The six component keys of a date-time, in the order they are written and read.
constexpr std::string_view DatePrefixes[] = {"Date_Year_", "Date_Month_",  "Date_Day_",
                                             "Date_Hour_", "Date_Minute_", "Date_Second_"};

// The largest counter the game keeps: far past any real play, and far enough below the
// integer's end that adding to it never wraps.
constexpr int MostCount = 1'000'000'000;

// A stored number the game cannot use (a wrapped counter, a negative level) is mended to
// the default, and the log says so.
int Checked(std::string_view key, int defaultValue, int least, int most)
{
    // A missing key yields defaultValue, which must itself lie within least to most; otherwise
    // every read would warn and store it again. For LevelNumber, with least 1 and default 1, a
    // stored 0 is logged, overwritten with 1 and returned as 1.
    const int value = Preferences::GetInt(key, defaultValue);
    if (value >= least && value <= most) return value;
    engine::Log::Warning("SaveLoadHandler: \"" + std::string(key) + "\" held " + std::to_string(value) + ", outside " +
                         std::to_string(least) + " to " + std::to_string(most) + "; mended to " + std::to_string(defaultValue));
    Preferences::SetInt(key, defaultValue);
    return defaultValue;
}

int Component(const engine::DateTime& date, int index)
{
    // The order must match DatePrefixes, since both are indexed by the same number. The index is
    // not checked and must be 0 to 5.
    const int parts[] = {date.year, date.month, date.day, date.hour, date.minute, date.second};
    return parts[index];
}

} // namespace

void SaveLoadHandler::SetBool(std::string_view key, bool value)
{
    Preferences::SetInt(key, value ? 1 : 0);
}

bool SaveLoadHandler::GetBool(std::string_view key, bool defaultValue)
{
    // The default goes through the same 1/0 encoding, so a missing key and a stored one meet the
    // same test. A stored 2 reads false even when the default is true.
    return Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SaveLoadHandler::SetPosition(std::string_view key, engine::Vec3 position)
{
    // Three independent writes, with nothing tying them together as one value.
    Preferences::SetFloat(Key(key, "_X"), position.x);
    Preferences::SetFloat(Key(key, "_Y"), position.y);
    Preferences::SetFloat(Key(key, "_Z"), position.z);
}

engine::Vec3 SaveLoadHandler::GetPosition(std::string_view key, engine::Vec3 defaultValue)
{
    // Each axis falls back by itself, so a position with only "_X" saved mixes the stored x with
    // the default y and z.
    return {Preferences::GetFloat(Key(key, "_X"), defaultValue.x), Preferences::GetFloat(Key(key, "_Y"), defaultValue.y),
            Preferences::GetFloat(Key(key, "_Z"), defaultValue.z)};
}

void SaveLoadHandler::SetIsFirstTime(std::string_view name, bool value)
{
    SetBool(Key("IsFirstTime_", name), value);
}
bool SaveLoadHandler::GetIsFirstTime(std::string_view name, bool defaultValue)
{
    return GetBool(Key("IsFirstTime_", name), defaultValue);
}

void SaveLoadHandler::SetCurrentTutorialName(int step)
{
    Preferences::SetInt("Tutorial", step);
}
int SaveLoadHandler::GetCurrentTutorialName()
{
    return Checked("Tutorial", 0, 0, MostCount);
}
bool SaveLoadHandler::IsTutorialEnded()
{
    constexpr int kEnded = 4;
    // A fresh store reads step 0, so the tutorial counts as running; step 3 still gives false and
    // step 4 gives true.
    const int step = GetCurrentTutorialName();
    return step < 0 || step >= kEnded;
}

void SaveLoadHandler::SetIsQuestDone(std::string_view name, bool value)
{
    SetBool(Key("IsQuestDone_", name), value);
}
bool SaveLoadHandler::GetIsQuestDone(std::string_view name)
{
    return GetBool(Key("IsQuestDone_", name), false);
}

void SaveLoadHandler::SetSpriteIndex(std::string_view name, int index)
{
    Preferences::SetInt(Key("SpriteIndex_", name), index);
}
int SaveLoadHandler::GetSpriteIndex(std::string_view name)
{
    // A sprite never saved reads 0, the same as one saved with index 0.
    return Checked(Key("SpriteIndex_", name), 0, 0, MostCount);
}

void SaveLoadHandler::SetAllSpriteIndexs(std::string_view name, std::string_view indexes)
{
    Preferences::SetString(Key("AllSpriteIndexs_", name), indexes);
}
std::string SaveLoadHandler::GetAllSpriteIndexs(std::string_view name)
{
    // The fallback is the text "-1", so a list never saved differs from one saved as empty. The
    // text is returned as stored, without any check of its contents.
    return Preferences::GetString(Key("AllSpriteIndexs_", name), "-1");
}

void SaveLoadHandler::SetIndex(std::string_view name, int index)
{
    Preferences::SetInt(Key(name, "Index"), index);
}
int SaveLoadHandler::GetIndex(std::string_view name, int defaultValue)
{
    // The default comes from the caller here, so it must be 0 to MostCount for a missing key to
    // read without a warning and a write.
    return Checked(Key(name, "Index"), defaultValue, 0, MostCount);
}

void SaveLoadHandler::SetActiveSeason(int season)
{
    Preferences::SetInt("seasonIndex", season);
}
int SaveLoadHandler::GetActiveSeason()
{
    // Seasons start at 1, so a stored 0 is out of range and becomes 1.
    return Checked("seasonIndex", 1, 1, MostCount);
}

void SaveLoadHandler::SetEnterNumber(int count)
{
    Preferences::SetInt("EnterNumber", count);
}
int SaveLoadHandler::GetEnterNumber()
{
    return Checked("EnterNumber", 0, 0, MostCount);
}

void SaveLoadHandler::SetSectionIndex(int index)
{
    Preferences::SetInt("SectionIndex", index);
}
int SaveLoadHandler::GetSectionIndex()
{
    return Checked("SectionIndex", 0, 0, MostCount);
}

void SaveLoadHandler::SetLevelIndex(int index)
{
    Preferences::SetInt("LevelIndex", index);
}
int SaveLoadHandler::GetLevelIndex()
{
    // The lower bound is 0 here but 1 for LevelNumber, so 0 is a valid index yet would be mended
    // as a level number.
    return Checked("LevelIndex", 0, 0, MostCount);
}

void SaveLoadHandler::SetLevelNumber(int number)
{
    Preferences::SetInt("LevelNumber", number);
}
int SaveLoadHandler::GetLevelNumber()
{
    return Checked("LevelNumber", 1, 1, MostCount);
}

void SaveLoadHandler::SetCountOfHintUsage(int count)
{
    Preferences::SetInt("CountOfHintUsage", count);
}
int SaveLoadHandler::GetCountOfHintUsage()
{
    return Checked("CountOfHintUsage", 0, 0, MostCount);
}

void SaveLoadHandler::SetCountFoundExtraWord(int count)
{
    Preferences::SetInt("CountFoundExtraWord", count);
}
int SaveLoadHandler::GetCountFoundExtraWord()
{
    return Checked("CountFoundExtraWord", 0, 0, MostCount);
}

void SaveLoadHandler::SetEnterdExtraWords(std::string_view words)
{
    Preferences::SetString("EnterdExtraWords", words);
}
std::string SaveLoadHandler::GetEnterdExtraWords()
{
    return Preferences::GetString("EnterdExtraWords", "");
}

void SaveLoadHandler::SetSeenAdvertiseCount(int count)
{
    Preferences::SetInt("SeenAdvertiseCount", count);
}
int SaveLoadHandler::GetSeenAdvertiseCount()
{
    return Checked("SeenAdvertiseCount", 0, 0, MostCount);
}

void SaveLoadHandler::SetCameraTargetPos(engine::Vec3 position)
{
    SetPosition("lastCameraPos", position);
}
engine::Vec3 SaveLoadHandler::GetCameraTargetPos()
{
    // The default applies to each axis: a missing "lastCameraPos_Z" reads -100 even when x and y
    // are saved.
    return GetPosition("lastCameraPos", {0, 0, -100});
}

void SaveLoadHandler::SetRoomsCoverStatus(std::string_view name, bool covered)
{
    SetBool(Key("RoomsCoverStatus_", name), covered);
}
bool SaveLoadHandler::GetRoomsCoverStatus(std::string_view name)
{
    // A room with no saved status reads as covered, so uncovering has to be saved explicitly;
    // GetAlert and GetIsQuestDone default to false.
    return GetBool(Key("RoomsCoverStatus_", name), true);
}

void SaveLoadHandler::SetCountOfGeneratedHints(int count)
{
    Preferences::SetInt("CountOfGeneratedHints", count);
}
int SaveLoadHandler::GetCountOfGeneratedHints()
{
    return Checked("CountOfGeneratedHints", 0, 0, MostCount);
}

void SaveLoadHandler::SetAlert(std::string_view name, bool value)
{
    SetBool(Key("Alert_", name), value);
}
bool SaveLoadHandler::GetAlert(std::string_view name)
{
    return GetBool(Key("Alert_", name), false);
}

void SaveLoadHandler::SetDate(std::string_view name, const engine::DateTime& date)
{
    // The bound 6 must match the length of DatePrefixes and the parts in Component. For the name
    // "Gift" the first key is "Date_Year_Gift".
    for (int i = 0; i < 6; ++i) Preferences::SetInt(Key(DatePrefixes[i], name), Component(date, i));
}

engine::DateTime SaveLoadHandler::GetDate(std::string_view name)
{
    int parts[6];
    // Each missing component falls back to that component of the time of its own read.
    for (int i = 0; i < 6; ++i)
        parts[i] = Preferences::GetInt(Key(DatePrefixes[i], name), Component(engine::WallClock::Now(), i));
    // The final 0 fills the part below a second, which SetDate does not store.
    const engine::DateTime date{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], 0};
    if (date.IsValid()) return date;
    // A mix of saved and current components can name no real day (31 February).
    engine::Log::Warning("SaveLoadHandler: date " + std::string(name) + " is not a real date; reading now");
    // Unlike Checked, this writes nothing back, so the bad components stay stored and a later read
    // tests them again. The part below a second is cut here too, so both paths return whole
    // seconds.
    const engine::DateTime now = engine::WallClock::Now();
    return {now.year, now.month, now.day, now.hour, now.minute, now.second, 0};
}

void SaveLoadHandler::SetStoreStatus(int status)
{
    Preferences::SetInt("StoreStatus", status);
}
int SaveLoadHandler::GetStoreStatus()
{
    // Read without Checked, so any stored integer, negative ones included, comes back unchanged.
    return Preferences::GetInt("StoreStatus", 0);
}

void SaveLoadHandler::SetStoreReward(float reward)
{
    Preferences::SetFloat("StoreReward", reward);
}
float SaveLoadHandler::GetStoreReward()
{
    // No range is applied to the float; 0 is only the value for a missing key.
    return Preferences::GetFloat("StoreReward", 0.0f);
}

void SaveLoadHandler::SetTurnId(int turn)
{
    Preferences::SetInt("TurnId", turn);
}
int SaveLoadHandler::GetTurnId()
{
    return Checked("TurnId", 0, 0, MostCount);
}

void SaveLoadHandler::SetCanWithdraw(bool value)
{
    SetBool("CanWithdraw", value);
}
bool SaveLoadHandler::GetCanWithdraw()
{
    // A store without this key reads true, so withdrawal is allowed until false is saved.
    return GetBool("CanWithdraw", true);
}

void SaveLoadHandler::SetGameAnalyticsInt(std::string_view name, int value)
{
    Preferences::SetInt(Key("GameAnalytics_", name), value);
}
int SaveLoadHandler::GetGameAnalyticsInt(std::string_view name)
{
    // The default 1 lies above the lower bound 0: a missing key reads 1, a stored 0 is kept, and a
    // stored -3 is mended to 1.
    return Checked(Key("GameAnalytics_", name), 1, 0, MostCount);
}

void SaveLoadHandler::SetCharacterWithLastDialogue(int character)
{
    Preferences::SetInt("CharacterWithLastDialogue", character);
}
int SaveLoadHandler::GetCharacterWithLastDialogue()
{
    // Not range-checked, so a caller must be ready for a number that matches no character.
    return Preferences::GetInt("CharacterWithLastDialogue", 0);
}

/*
 * Checks that progress and settings live in Preferences under exact keys, and what the getters
 * give when a value is absent or unusable. Tests write through a setter and look at the raw store,
 * or plant raw numbers with SetInt and read them through a getter. Dates are split into one
 * integer per component, and absent components come from WallClock, so date tests fix the clock
 * first. Counters out of range are put back to a default in the store during the read, and the log
 * capture must exist before that read.
 */
#include "game/persistence/SaveLoadHandler.hpp"

#include "tests/support/PersistenceFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"

#include <algorithm>
#include <functional>
#include <string>

using engine::DateTime;
using engine::Preferences;
using engine::WallClock;

namespace {

class PreferenceKeys : public PersistenceFixture {};

TEST_F(PreferenceKeys, FreshInstallReadsEveryDefault)
{
    // The caller supplies this default, so the same unsaved key reads true here and false on the
    // next line.
    EXPECT_TRUE(SaveLoadHandler::GetIsFirstTime("DailyReward", true));
    EXPECT_FALSE(SaveLoadHandler::GetIsFirstTime("DailyReward", false));
    EXPECT_EQ(SaveLoadHandler::GetCurrentTutorialName(), 0);
    EXPECT_FALSE(SaveLoadHandler::GetIsQuestDone("FixSofa"));
    EXPECT_EQ(SaveLoadHandler::GetSpriteIndex("Sofa_Replace"), 0);
    // The default here is the text "-1", while the single sprite index above defaults to the
    // number 0.
    EXPECT_EQ(SaveLoadHandler::GetAllSpriteIndexs("Sofa_AllReplace"), "-1");
    EXPECT_EQ(SaveLoadHandler::GetIndex("NarrativeIndex", 0), 0);
    EXPECT_EQ(SaveLoadHandler::GetIndex("EventIndex", 7), 7);
    // The season and the level number start at 1, while the section and level indexes start at 0.
    EXPECT_EQ(SaveLoadHandler::GetActiveSeason(), 1);
    EXPECT_EQ(SaveLoadHandler::GetEnterNumber(), 0);
    EXPECT_EQ(SaveLoadHandler::GetSectionIndex(), 0);
    EXPECT_EQ(SaveLoadHandler::GetLevelIndex(), 0);
    EXPECT_EQ(SaveLoadHandler::GetLevelNumber(), 1);
    EXPECT_EQ(SaveLoadHandler::GetCountOfHintUsage(), 0);
    EXPECT_EQ(SaveLoadHandler::GetCountFoundExtraWord(), 0);
    EXPECT_EQ(SaveLoadHandler::GetEnterdExtraWords(), "");
    EXPECT_EQ(SaveLoadHandler::GetSeenAdvertiseCount(), 0);
    EXPECT_EQ(SaveLoadHandler::GetCameraTargetPos(), engine::Vec3(0, 0, -100));
    // A cover that was never saved reads true, so only a stored value can turn it off.
    EXPECT_TRUE(SaveLoadHandler::GetRoomsCoverStatus("HallCover"));
    EXPECT_EQ(SaveLoadHandler::GetCountOfGeneratedHints(), 0);
    EXPECT_FALSE(SaveLoadHandler::GetAlert("NewYearAlert_3"));
    EXPECT_EQ(SaveLoadHandler::GetStoreStatus(), 0);
    EXPECT_EQ(SaveLoadHandler::GetStoreReward(), 0.0f);
    EXPECT_EQ(SaveLoadHandler::GetTurnId(), 0);
    EXPECT_TRUE(SaveLoadHandler::GetCanWithdraw());
    EXPECT_EQ(SaveLoadHandler::GetGameAnalyticsInt("EnterGameNumber"), 1);
    // Stands last so that it covers every getter above; one that stored its default would leave a
    // key here.
    EXPECT_TRUE(Preferences::All().empty()) << "reads must not write";
}

// Each setter writes exactly the key other components and old saves expect.
TEST_F(PreferenceKeys, SettersWriteTheirKeysSpelledExactly)
{
    struct Case {
        std::function<void()> write;
        const char* key;
        Preferences::Value stored;
    };
    // Keys must match to the letter, odd spellings included, or values saved earlier would no
    // longer be found. SetIndex adds Index after the name it is given, so EventIndex is stored as
    // EventIndexIndex, while setters such as SetAlert put a prefix before the name. Booleans are
    // stored as 0 or 1.
    const Case cases[] = {
        {[] { SaveLoadHandler::SetIsFirstTime("DailyReward", false); }, "IsFirstTime_DailyReward", 0},
        {[] { SaveLoadHandler::SetCurrentTutorialName(4); }, "Tutorial", 4},
        {[] { SaveLoadHandler::SetIsQuestDone("FixSofa", true); }, "IsQuestDone_FixSofa", 1},
        {[] { SaveLoadHandler::SetSpriteIndex("Sofa_Replace", 2); }, "SpriteIndex_Sofa_Replace", 2},
        {[] { SaveLoadHandler::SetAllSpriteIndexs("Sofa_AllReplace", "0|2|"); }, "AllSpriteIndexs_Sofa_AllReplace",
         std::string("0|2|")},
        {[] { SaveLoadHandler::SetIndex("EventIndex", 5); }, "EventIndexIndex", 5},
        {[] { SaveLoadHandler::SetIndex("NarrativeIndex", 2); }, "NarrativeIndexIndex", 2},
        {[] { SaveLoadHandler::SetActiveSeason(2); }, "seasonIndex", 2},
        {[] { SaveLoadHandler::SetEnterNumber(9); }, "EnterNumber", 9},
        {[] { SaveLoadHandler::SetSectionIndex(3); }, "SectionIndex", 3},
        {[] { SaveLoadHandler::SetLevelIndex(6); }, "LevelIndex", 6},
        {[] { SaveLoadHandler::SetLevelNumber(42); }, "LevelNumber", 42},
        {[] { SaveLoadHandler::SetCountOfHintUsage(8); }, "CountOfHintUsage", 8},
        {[] { SaveLoadHandler::SetCountFoundExtraWord(11); }, "CountFoundExtraWord", 11},
        {[] { SaveLoadHandler::SetEnterdExtraWords("سیب|کتاب|"); }, "EnterdExtraWords", std::string("سیب|کتاب|")},
        {[] { SaveLoadHandler::SetSeenAdvertiseCount(3); }, "SeenAdvertiseCount", 3},
        {[] {
             // Only the Y key is looked up here; the round trip of the whole vector is checked in
             // the next test.
             SaveLoadHandler::SetCameraTargetPos({1.5f, -2, -90});
         },
         "lastCameraPos_Y", -2.0f},
        {[] { SaveLoadHandler::SetRoomsCoverStatus("KitchenCover", false); }, "RoomsCoverStatus_KitchenCover", 0},
        {[] { SaveLoadHandler::SetCountOfGeneratedHints(2); }, "CountOfGeneratedHints", 2},
        {[] { SaveLoadHandler::SetAlert("NewYearAlert_3", true); }, "Alert_NewYearAlert_3", 1},
        {[] {
             // Each component has a different number, so a mixed-up one would show: the minute is
             // the fifth value, 4.
             SaveLoadHandler::SetDate("HintGenagator_NextResive", {2026, 1, 2, 3, 4, 5, 6});
         },
         "Date_Minute_HintGenagator_NextResive", 4},
        {[] { SaveLoadHandler::SetStoreStatus(1); }, "StoreStatus", 1},
        {[] { SaveLoadHandler::SetStoreReward(12.5f); }, "StoreReward", 12.5f},
        {[] { SaveLoadHandler::SetTurnId(6); }, "TurnId", 6},
        {[] { SaveLoadHandler::SetCanWithdraw(false); }, "CanWithdraw", 0},
        {[] { SaveLoadHandler::SetGameAnalyticsInt("EnterGameNumber", 3); }, "GameAnalytics_EnterGameNumber", 3},
    };
    for (const auto& c : cases) {
        // Emptying the store for each case proves that the key found below was written by this
        // setter and not by an earlier one.
        Preferences::DeleteAll();
        c.write();
        const auto all = Preferences::All();
        // Searches for the one key instead of comparing the whole store, because a setter such as
        // SetDate writes several.
        const auto found = std::find_if(all.begin(), all.end(), [&](const auto& row) { return row.first == c.key; });
        // Must be an ASSERT: the next line dereferences the iterator, which is not allowed at the
        // end of the list.
        ASSERT_NE(found, all.end()) << c.key;
        EXPECT_EQ(found->second, c.stored) << c.key;
    }
}

TEST_F(PreferenceKeys, ValuesComeBackThroughTheirGetters)
{
    SaveLoadHandler::SetLevelNumber(42);
    SaveLoadHandler::SetIndex("EventIndex", 5);
    SaveLoadHandler::SetCameraTargetPos({1.5f, -2, -90});
    SaveLoadHandler::SetRoomsCoverStatus("BedroomCover", false);
    SaveLoadHandler::SetStoreReward(12.5f);
    EXPECT_EQ(SaveLoadHandler::GetLevelNumber(), 42);
    // The default passed is 0, so a 5 can only come from the store.
    EXPECT_EQ(SaveLoadHandler::GetIndex("EventIndex", 0), 5);
    // The bare name must stay unused, since SetIndex writes EventIndexIndex.
    EXPECT_FALSE(Preferences::HasKey("EventIndex"));
    EXPECT_EQ(SaveLoadHandler::GetCameraTargetPos(), engine::Vec3(1.5f, -2, -90));
    EXPECT_FALSE(SaveLoadHandler::GetRoomsCoverStatus("BedroomCover"));
    // Covers are kept by name: turning off BedroomCover leaves HallCover at its default of true.
    EXPECT_TRUE(SaveLoadHandler::GetRoomsCoverStatus("HallCover"));
    EXPECT_EQ(SaveLoadHandler::GetStoreReward(), 12.5f);
}

TEST_F(PreferenceKeys, OnlyTheStoredOneReadsTrue)
{
    // Numbers such as 2 or -1 would be true in a plain C++ test for non-zero; here only 1 counts.
    for (int stored : {2, -1, 0, 100}) {
        Preferences::SetInt("IsQuestDone_FixSofa", stored);
        Preferences::SetInt("CanWithdraw", stored);
        EXPECT_FALSE(SaveLoadHandler::GetIsQuestDone("FixSofa")) << stored;
        // An unsaved CanWithdraw reads true, so a false here shows that the stored number was used
        // and not the default.
        EXPECT_FALSE(SaveLoadHandler::GetCanWithdraw()) << stored;
    }
    Preferences::SetInt("CanWithdraw", 1);
    EXPECT_TRUE(SaveLoadHandler::GetCanWithdraw());
}

TEST_F(PreferenceKeys, UnsavedDateReadsAsNowToTheSecond)
{
    WallClock::SetFixed({2026, 3, 4, 5, 6, 7, 890});
    // The clock's 890 milliseconds are dropped, so an unsaved date has the same precision as a
    // saved one.
    EXPECT_EQ(SaveLoadHandler::GetDate("ExitDate"), (DateTime{2026, 3, 4, 5, 6, 7, 0}));
    EXPECT_TRUE(Preferences::All().empty());
}

TEST_F(PreferenceKeys, MissingComponentsComeFromNow)
{
    WallClock::SetFixed({2026, 3, 4, 5, 6, 7, 0});
    // Only the year and hour are stored. Now is 2026-03-04 05:06:07, so the result is 2024-03-04
    // 23:06:07.
    Preferences::SetInt("Date_Year_StartLevelDate", 2024);
    Preferences::SetInt("Date_Hour_StartLevelDate", 23);
    EXPECT_EQ(SaveLoadHandler::GetDate("StartLevelDate"), (DateTime{2024, 3, 4, 23, 6, 7, 0}));
}

TEST_F(PreferenceKeys, SavedDateLosesItsMilliseconds)
{
    // The clock is set far from the saved date, so a component that was not stored would show: the
    // month would read 1 instead of 12.
    WallClock::SetFixed({2030, 1, 1, 0, 0, 0, 0});
    SaveLoadHandler::SetDate("DailyReward_LastWithdrawDate", {2026, 12, 31, 23, 59, 58, 999});
    EXPECT_EQ(SaveLoadHandler::GetDate("DailyReward_LastWithdrawDate"), (DateTime{2026, 12, 31, 23, 59, 58, 0}));
    EXPECT_EQ(Preferences::GetInt("Date_Year_DailyReward_LastWithdrawDate"), 2026);
    EXPECT_EQ(Preferences::GetInt("Date_Month_DailyReward_LastWithdrawDate"), 12);
    EXPECT_EQ(Preferences::GetInt("Date_Day_DailyReward_LastWithdrawDate"), 31);
    EXPECT_EQ(Preferences::GetInt("Date_Hour_DailyReward_LastWithdrawDate"), 23);
    EXPECT_EQ(Preferences::GetInt("Date_Minute_DailyReward_LastWithdrawDate"), 59);
    EXPECT_EQ(Preferences::GetInt("Date_Second_DailyReward_LastWithdrawDate"), 58);
    // Six keys, year to second, are all that a date writes; there is none for milliseconds.
    EXPECT_EQ(Preferences::All().size(), 6u);
}

// Saved day 31 read in a month of 30 days (the month was never saved) names no real date.
TEST_F(PreferenceKeys, ImpossibleDateReadsAsNowWithAWarning)
{
    WallClock::SetFixed({2026, 4, 10, 8, 0, 0, 0});
    Preferences::SetInt("Date_Day_EndOfAdvertiseDate", 31);
    engine::Log::Capture log;
    // The day 31 joins April from the clock, which has 30 days. The whole date falls back to now;
    // it is neither cut to 30 April nor rolled over to 1 May.
    EXPECT_EQ(SaveLoadHandler::GetDate("EndOfAdvertiseDate"), (DateTime{2026, 4, 10, 8, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("EndOfAdvertiseDate"));
}
} // namespace

namespace {

// A number the game cannot use is mended to its default at the first read, with a log line,
// so a wrapped counter or a negative level never reaches the game.
TEST_F(PreferenceKeys, StoredNumbersOutOfRangeAreMendedWithALogLine)
{
    // The number in stored is planted raw under key; mended is what the getter must return and
    // also leave in the store.
    const struct {
        const char* key;
        int stored;
        std::function<int()> read;
        int mended;
    } cases[] = {
        {"LevelNumber", 2147483647, [] { return SaveLoadHandler::GetLevelNumber(); }, 1},
        {"LevelNumber", -4, [] { return SaveLoadHandler::GetLevelNumber(); }, 1},
        {"LevelNumber", 0, [] { return SaveLoadHandler::GetLevelNumber(); }, 1},
        {"SectionIndex", -1, [] { return SaveLoadHandler::GetSectionIndex(); }, 0},
        {"LevelIndex", -7, [] { return SaveLoadHandler::GetLevelIndex(); }, 0},
        {"EnterNumber", 2147483647, [] { return SaveLoadHandler::GetEnterNumber(); }, 0},
        {"CountOfHintUsage", -1, [] { return SaveLoadHandler::GetCountOfHintUsage(); }, 0},
        {"seasonIndex", 0, [] { return SaveLoadHandler::GetActiveSeason(); }, 1},
        {"EventIndexIndex", -3, [] { return SaveLoadHandler::GetIndex("EventIndex", 0); }, 0},
    };
    for (const auto& c : cases) {
        // Writes straight to the store, because the point is a bad value that is already there
        // when the getter runs.
        Preferences::SetInt(c.key, c.stored);
        engine::Log::Capture log;
        EXPECT_EQ(c.read(), c.mended) << c.key << " " << c.stored;
        // The line must name both the key and the rejected number, for example "LevelNumber" held
        // -4.
        EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\" held " + std::to_string(c.stored))) << c.key;
        // The fallback -99 is not a mended value in the table, so a key that was merely deleted
        // would fail instead of passing as 0.
        EXPECT_EQ(Preferences::GetInt(c.key, -99), c.mended) << "mended in the store too";
    }
    // The largest number a counter may hold still has room to grow.
    Preferences::SetInt("LevelNumber", 1'000'000'000);
    // The limit is inclusive: this value is returned unchanged, while 2147483647, which overflows
    // an int at the next increment, was reset to 1 above.
    EXPECT_EQ(SaveLoadHandler::GetLevelNumber(), 1'000'000'000);
}

} // namespace

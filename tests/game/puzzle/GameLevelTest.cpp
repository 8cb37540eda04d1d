/*
 * Checks a level record: its defaults, its JSON form in both directions, the input that FromJson
 * refuses, and the state and reward kept per level in Preferences. FromJson gives an optional, so
 * a refusal is an empty result, and the range checks also look for the log line that names the
 * reason. Only the Preferences test touches the disk, with a database file of its own.
 */
#include "game/puzzle/GameLevel.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

TEST(GameLevel, NewLevelHasItsDefaults)
{
    const GameLevel level;
    EXPECT_EQ(level.X, 3);
    EXPECT_EQ(level.Y, 3);
    EXPECT_TRUE(level.Word.empty());
    EXPECT_TRUE(level.ValidWords.empty());
    EXPECT_TRUE(level.Map.empty() && level.ExtraWords.empty() && level.Stars.empty());
    EXPECT_EQ(level.Gameplay(), GameplayType::Tarsel);
}

TEST(GameLevel, JsonKeepsFieldOrderAndRoundTrips)
{
    GameLevel level;
    level.level = 7;
    level.gameTypeIndex = 2;
    level.X = 4;
    level.Word = "کتاب";
    level.ValidWords = "کتاب|تاب";
    level.Map = {"ب", "", "ا"};
    level.ExtraWords = {"بات"};
    level.Stars = {false, true};
    const std::string json = level.ToJson();
    // A find result of 0 means the text starts with exactly this, which fixes the key order.
    // Fields left untouched are written too, such as sectionIndex as 0 and Y as 3.
    EXPECT_EQ(json.find("{\"level\":7,\"sectionIndex\":0,\"levelIndex\":0,\"gameTypeIndex\":2,\"X\":4,\"Y\":3,"), 0u);
    EXPECT_EQ(GameLevel::FromJson(json), level);
    EXPECT_EQ(GameLevel::FromJson(json)->Gameplay(), GameplayType::Kavrin);
}

TEST(GameLevel, JsonIgnoresUnknownKeysAndKeepsDefaultsForMissingOnes)
{
    // The unknown key holds an array, so a whole nested value has to be skipped before Y is read.
    const auto level = GameLevel::FromJson(R"({"Word":"آب","extra":[1,2],"Y":5})");
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->Word, "آب");
    EXPECT_EQ(level->X, 3);
    EXPECT_EQ(level->Y, 5);
}

TEST(GameLevel, JsonThatIsNotALevelGivesNone)
{
    // In turn: no text, a root that is not an object, text for a number, a number among strings,
    // and an object that is never closed.
    for (const char* bad : {"", "[1]", "{\"X\":\"wide\"}", "{\"Map\":[1]}", "{\"level\":1"}) {
        EXPECT_FALSE(GameLevel::FromJson(bad).has_value()) << bad;
    }
}

// Numbers that would wrap or be undefined as 32-bit integers, and boards no screen can
// show, are refused with a log line instead of being laid out.
TEST(GameLevel, NumbersOutOfRangeAndHugeBoardsAreRefused)
{
    // A side that is not given keeps its default of 3, so X of 25 alone is logged as 25 x 3. The
    // integer cases lie outside the 32-bit range, -2147483649 by just one.
    const struct {
        const char* json;
        const char* logged;
    } refused[] = {
        {R"({"X":30000,"Y":30000})", "asks for a 30000 x 30000 board"},
        {R"({"X":25})", "asks for a 25 x 3 board"},
        {R"({"Y":0})", "asks for a 3 x 0 board"},
        {R"({"X":-4})", "asks for a -4 x 3 board"},
        {R"({"X":1e20})", "X has the wrong type or is out of range"},
        {R"({"level":3000000000})", "level has the wrong type or is out of range"},
        {R"({"sectionIndex":-2147483649})", "sectionIndex has the wrong type or is out of range"},
        {R"({"Stars":[true,1]})", "Stars has the wrong type or is out of range"},
    };
    for (const auto& c : refused) {
        // A new capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        engine::Log::Capture log;
        EXPECT_FALSE(GameLevel::FromJson(c.json).has_value()) << c.json;
        EXPECT_TRUE(log.Contains(c.logged)) << c.json;
    }
    // The limits themselves are accepted, and 24.0 counts as an integer because it has no
    // fraction.
    const auto largest = GameLevel::FromJson(R"({"X":24,"Y":24.0,"level":-2147483648})");
    ASSERT_TRUE(largest.has_value());
    EXPECT_EQ(largest->Y, GameLevel::MaxBoardSide);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal either.
    EXPECT_EQ(largest->level, -2147483647 - 1);
}

TEST(GameLevel, PerLevelStateAndRewardLiveInPreferences)
{
    // The process id keeps test processes running side by side out of each other's file.
    const auto file = std::filesystem::temp_directory_path() / ("levels-gamelevel-prefs-" + std::to_string(::getpid()) + ".s3db");
    std::filesystem::remove(file);
    engine::Preferences::Open(file);
    GameLevel level;
    level.level = 12;
    EXPECT_EQ(level.GetState(), -1);
    EXPECT_TRUE(level.GetReward());
    level.SetState(5);
    level.SetReward(false);
    // The 5 given to SetState is stored as 1, so callers cannot read back the number they passed.
    EXPECT_EQ(engine::Preferences::GetInt("StateLVL_12"), 1);
    EXPECT_EQ(level.GetState(), 1);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Preferences::GetInt("GR_12", -1), 0);
    EXPECT_FALSE(level.GetReward());
    engine::Preferences::Close();
    std::filesystem::remove(file);
}

TEST(GameLevel, GameplayTypesAreWrittenByName)
{
    EXPECT_EQ(GameplayTypeName(GameplayType::Tarsel), "Tarsel");
    EXPECT_EQ(GameplayTypeName(GameplayType::Kavrin), "Kavrin");
}

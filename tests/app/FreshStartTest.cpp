/*
 * Checks which names the fresh start takes for the game's own, then runs the built program with
 * --fresh on folders that also hold the player's files. The first test asks FreshStart::IsGameFile
 * directly. The others start the program as a separate process through ProgramRun, so they judge
 * it by its exit code, its output and what is left on disk.
 */
#include "app/FreshStart.hpp"
#include "tests/app/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

class FreshStartRun : public testing::Test {
protected:
    void SetUp() override
    {
        // The random number in the name keeps test runs that share the temporary folder from
        // meeting in one directory.
        std::random_device device;
        root = std::filesystem::temp_directory_path() / ("zolan-fresh-" + std::to_string(device()));
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the program starts.
    static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

    std::filesystem::path root;
};

TEST(FreshStart, KnowsTheGamesOwnFiles)
{
    // Side files count too: the store's -wal, -shm and -journal companions, dated damaged copies
    // and half-written .part and .partial files.
    for (const char* name : {"Preferences.s3db", "Preferences.s3db-wal", "Preferences.s3db-shm", "zolan.log", "device-id",
                             "MainDatabase_1_0_0.s3db", "MainDatabase_0_9_0.s3db-journal", "sgwjwlkldjiaDesignData.s3db",
                             "GameAnalyticsEvents.jsonl", "notifications.json", "Preferences.s3db.damaged-20260101-101010",
                             "backend-key", "backend-key.part", "notifications.json.partial", "Preferences.s3db.partial-wal"})
        EXPECT_TRUE(FreshStart::IsGameFile(name)) << name;
    // Near misses: a known name with .bak or .old added, or a database name ending in .db, belongs
    // to the player.
    for (const char* name :
         {"thesis.odt", "Preferences.s3db.bak", "MainDatabase_1_0_0.db", "photos", ".bashrc", "zolan.log.old", "backend-key.old"})
        EXPECT_FALSE(FreshStart::IsGameFile(name)) << name;
}

TEST_F(FreshStartRun, RemovesOnlyTheGamesFilesAndLeavesTheRest)
{
    const auto data = root / "data";
    // This run has to leave a counted entry behind, or the last check below would pass without
    // anything having been removed.
    const ProgramRun first = ProgramRun::Of("--headless --frames 200 --dump-prefs --data-dir '" + data.string() + "'", root);
    ASSERT_EQ(first.code, 0) << first.output;
    ASSERT_NE(first.output.find("\"EnterNumber\":1"), std::string::npos) << first.output;
    Write(data / "thesis.odt", "years of work");
    std::filesystem::create_directories(data / "photos");
    Write(data / "photos" / "Preferences.s3db", "not the game's: inside a folder of the player's");

    const ProgramRun run = ProgramRun::Of("--headless --frames 2 --fresh --dump-prefs --data-dir '" + data.string() + "'", root);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(data / "thesis.odt"));
    EXPECT_TRUE(std::filesystem::exists(data / "photos" / "Preferences.s3db"));
    // Two frames are still the loading scene: the store starts afresh, with no entry counted.
    EXPECT_EQ(run.output.find("\"EnterNumber\""), std::string::npos) << run.output;
}

TEST_F(FreshStartRun, RefusesAFileInPlaceOfTheFolder)
{
    const auto file = root / "notes.txt";
    Write(file, "keep me");
    const ProgramRun run = ProgramRun::Of("--headless --frames 2 --fresh --data-dir '" + file.string() + "'", root);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("is not a folder"), std::string::npos) << run.output;
    // Asserted before reading, so a removed or replaced file fails here and not as an empty text.
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
}

} // namespace

#include "tests/app/ProgramRun.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

// The data folder as the game leaves it, and what it makes of one a player or a full disk
// left in a strange state.
class DataFolder : public testing::Test {
protected:
    void SetUp() override
    {
        std::random_device device;
        root = fs::temp_directory_path() / ("zolan-data-" + std::to_string(device()));
        data = root / "data";
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(root); }

    ProgramRun Run(const std::string& arguments) const
    {
        return ProgramRun::Of("--headless --data-dir '" + data.string() + "' " + arguments, root);
    }

    static fs::perms Mode(const fs::path& file) { return fs::status(file).permissions() & fs::perms::mask; }

    fs::path root;
    fs::path data;
};

// Every data file is read through one door that refuses a name that is not a file.
TEST_F(DataFolder, AFolderInPlaceOfADataFileIsSkippedAndTheGamePlays)
{
    for (const char* name : {"notifications.json", "device-id", "GameAnalyticsEvents.jsonl"}) fs::create_directories(data / name);
    const ProgramRun run = Run("--frames 200 --dump-prefs");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("notifications.json is not a file; skipped"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"EnterNumber\":1"), std::string::npos) << "the main scene was reached";
}

// The store holds the player's backend key: nobody else on the machine may read it.
TEST_F(DataFolder, TheGamesFilesAreForTheUserAlone)
{
    fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    std::ofstream(data / "zolan.log") << "a log left by an older version\n";
    fs::permissions(data / "zolan.log",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    const ProgramRun run = Run("--autoplay 1");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(Mode(data), fs::perms::owner_all);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        ++files;
        EXPECT_EQ(Mode(entry.path()),
                  entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();
    }
    EXPECT_GE(files, 6) << "the store, the log, both databases, the device id, the reminders at least";

    // A data folder pointed at a folder of the player's keeps the folder's own mode.
    std::ofstream(data / "thesis.odt") << "years of work";
    fs::permissions(data, fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
    ASSERT_EQ(Run("--frames 2").code, 0);
    EXPECT_EQ(Mode(data), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(Mode(data / "zolan.log"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DataFolder, DumpPrefsMasksTheBackendKeyAsTheLogDoes)
{
    ASSERT_EQ(Run("--frames 2").code, 0);
    const std::string key = "k3y-0f-the-player-4f1c9e2b7a";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "Preferences.s3db").c_str(), &db), SQLITE_OK);
    const std::string sql =
        "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('ldknawoin_159', 2, '" + key + "'), ('LevelNumber', 0, 41)";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const ProgramRun run = Run("--frames 2 --dump-prefs");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("\"ldknawoin_159\":\"***\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"LevelNumber\":41"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(key), std::string::npos) << run.output;
}

} // namespace

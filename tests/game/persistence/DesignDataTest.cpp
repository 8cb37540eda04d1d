/*
 * Checks how design settings travel between a typed config object, its JSON text, the rows of the
 * DataGame table and the server payload. A test stores rows through Save, SetConfig or UpdateData,
 * then reads them back through Load, GetConfig or Rows. The later tests put a packaged database in
 * contentFolder before the first read, or spoil the working copy in dataFolder after a Relaunch,
 * and then expect GetConfig to recover.
 */
#include "game/persistence/DesignData.hpp"

#include "game/persistence/DataManager.hpp"

#include "tests/support/PersistenceFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using ZelvoTool::Data::DataManager;
using ZelvoTool::Data::DesignData;
using ZelvoTool::Data::DesignDatabase;
using ZelvoTool::Data::Row;
using ZelvoTool::Data::RowsFromJson;
using ZelvoTool::Data::Table;

namespace {

// The initial values matter to the tests: a field missing from a stored document must come back
// with them. The name field comes from the base.
struct PriceConfig : DesignData::ConfigOf<PriceConfig> {
    int coins = 6;
    std::string title = "جایزه";
};
// The order of this list is the order of keys in the saved text, which the Save test compares
// character by character.
ZOLAN_JSON_RECORD(PriceConfig, name, coins, title)

class DesignConfig : public PersistenceFixture {
protected:
    static std::shared_ptr<PriceConfig> Prices(int coins)
    {
        auto config = std::make_shared<PriceConfig>();
        // Save uses this name as the row's key, so it must match the "Prices" key the tests read
        // and download.
        config->name = "Prices";
        config->coins = coins;
        return config;
    }
    static std::vector<Row> Rows() { return RowsFromJson(DataManager::FindData(Table::DataGame)).value(); }
};

TEST_F(DesignConfig, LoadWithoutARowReturnsTheVeryDefaultObject)
{
    const auto fallback = Prices(6);
    // This compares pointers: with no row, Load must hand back the same object, not an equal copy.
    EXPECT_EQ(fallback->Load(fallback), fallback);
    EXPECT_EQ(fallback->result(), "");
}

TEST_F(DesignConfig, SaveWritesThePublicFieldsUnderTheName)
{
    const std::string json = Prices(9)->Save();
    EXPECT_EQ(json, R"({"name":"Prices","coins":9,"title":"جایزه"})");
    EXPECT_EQ(DesignData::GetConfig("Prices", ""), json);
}

TEST_F(DesignConfig, SavingTwiceLeavesOneRowWithTheSecondDocument)
{
    Prices(9)->Save();
    const std::string second = Prices(12)->Save();
    // Comparing the whole table also proves the row count, so a second row for the same key would
    // fail here.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Prices", second}}));
}

TEST_F(DesignConfig, LoadReadsANewObjectAndRemembersTheText)
{
    Prices(12)->Save();
    const auto fallback = Prices(6);
    const auto loaded = fallback->Load(fallback);
    ASSERT_NE(loaded, fallback);
    EXPECT_EQ(loaded->coins, 12);
    EXPECT_EQ(loaded->name, "Prices");
    EXPECT_EQ(fallback->coins, 6);
    // The text is remembered on the object Load was called on, while the values go into the new
    // object.
    EXPECT_EQ(fallback->result(), DesignData::GetConfig("Prices", ""));
}

TEST_F(DesignConfig, MissingFieldsKeepTheirDefaultsAndBrokenDocumentsFallBack)
{
    // The document lacks title and carries a key the record doesn't know; coins becomes 30, title
    // keeps its default and the extra key is ignored.
    DesignData::SetConfig("Prices", R"({"name":"Prices","coins":30,"unknown":true})");
    const auto fallback = Prices(6);
    const auto loaded = fallback->Load(fallback);
    EXPECT_EQ(loaded->coins, 30);
    EXPECT_EQ(loaded->title, "جایزه");

    DesignData::SetConfig("Prices", "{broken");
    EXPECT_EQ(fallback->Load(fallback), fallback);
}

TEST_F(DesignConfig, DownloadOverwritesKnownKeysOnly)
{
    Prices(9)->Save();
    DesignData::SetConfig("Spinner", "{}");
    // Value is JSON text inside a JSON string, hence the escaped quotes. It replaces the old row
    // as it stands, so the saved title is gone afterwards. ServerOnly has no local row and is not
    // added; Spinner is not in the download and stays.
    EXPECT_TRUE(DesignData::UpdateData(
        R"([{"Key":"Prices","Value":"{\"name\":\"Prices\",\"coins\":40}"},{"Key":"ServerOnly","Value":"{}"}])"));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Prices", R"({"name":"Prices","coins":40})"}, {"Spinner", "{}"}}));
}

TEST_F(DesignConfig, DownloadWithOnlyAServerKeyChangesNothing)
{
    Prices(9)->Save();
    const auto before = Rows();
    // An unknown key is skipped, not treated as a failure, so the result is still true.
    EXPECT_TRUE(DesignData::UpdateData(R"([{"Key":"ServerOnly","Value":"{}"}])"));
    EXPECT_EQ(Rows(), before);
}

TEST_F(DesignConfig, DownloadThatIsNotRowsChangesNothing)
{
    Prices(9)->Save();
    const auto before = Rows();
    // A single object is refused even though it has the right fields; the payload must be an array
    // of rows.
    EXPECT_FALSE(DesignData::UpdateData(R"({"Key":"Prices","Value":"{}"})"));
    EXPECT_FALSE(DesignData::UpdateData("<html>502</html>"));
    EXPECT_EQ(Rows(), before);
}

TEST_F(DesignConfig, FreshInstallTakesThePackagedValuesThenTheDownload)
{
    {
        // The block ends this object's life before the game makes its first read.
        DesignDatabase packaged;
        ASSERT_TRUE(packaged.Open(contentFolder / DesignDatabase::FileName));
        ASSERT_TRUE(packaged.Execute(DataManager::SchemaStatement));
        ASSERT_TRUE(packaged.Apply(Table::DataGame, {{"Prices", R"({"coins":7})"}, {"Spinner", R"({"turns":3})"}}, true));
    }
    EXPECT_EQ(DesignData::GetConfig("Spinner", ""), R"({"turns":3})");
    // Prices counts as a known key only because the packaged rows were read first.
    EXPECT_TRUE(DesignData::UpdateData(R"([{"Key":"Prices","Value":"{\"coins\":8}"}])"));
    EXPECT_EQ(DesignData::GetConfig("Prices", ""), R"({"coins":8})");
    EXPECT_EQ(DesignData::GetConfig("Spinner", ""), R"({"turns":3})");
}

// A working copy that is not a database is kept aside for recovery by hand and copied
// again, so the game reads the packaged values instead of defaults for good.
TEST_F(DesignConfig, ADamagedWorkingCopyIsKeptAsideAndCopiedAgain)
{
    {
        DesignDatabase packaged;
        ASSERT_TRUE(packaged.Open(contentFolder / DesignDatabase::FileName));
        ASSERT_TRUE(packaged.Execute(DataManager::SchemaStatement));
        ASSERT_TRUE(packaged.Apply(Table::DataGame, {{"Spinner", R"({"turns":3})"}}, true));
    }
    ASSERT_EQ(DesignData::GetConfig("Spinner", ""), R"({"turns":3})");
    Relaunch();
    const auto working = dataFolder / DesignDatabase::FileName;
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // next read.
    std::ofstream(working, std::ios::trunc) << std::string(5000, 'x');

    engine::Log::Capture log;
    EXPECT_EQ(DesignData::GetConfig("Spinner", ""), R"({"turns":3})");
    EXPECT_TRUE(log.Contains("fails its check"));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
        aside += entry.path().filename().string().starts_with(std::string(DesignDatabase::FileName) + ".damaged-");
    EXPECT_EQ(aside, 1);
}

// A write the game was killed in the middle of leaves a journal; that copy is whole once
// SQLite rolls it back, and is neither replaced nor put aside.
TEST_F(DesignConfig, AWriteCutShortIsNotTakenForDamage)
{
    DesignData::SetConfig("Spinner", R"({"turns":4})");
    Relaunch();
    const auto working = dataFolder / DesignDatabase::FileName;
    // A hot journal as a kill leaves it: a connection in the middle of a write, gone.
    const pid_t child = fork();
    if (child == 0) {
        // The child opens its own connection, because a SQLite connection must not be carried
        // across a fork.
        sqlite3* db = nullptr;
        sqlite3_open(working.c_str(), &db);
        // A one-page cache makes SQLite spill changed pages into the database file before any
        // commit. The 2000 rows of 400 hex characters, about 800,000 bytes, make sure that it
        // does.
        sqlite3_exec(db,
                     "PRAGMA cache_size=1; BEGIN; UPDATE 'DataGame' SET Value = 'half' WHERE Key = 'Spinner';"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                     "INSERT INTO 'DataGame' (Key, Value) SELECT 'k' || i, hex(randomblob(200)) FROM n;",
                     nullptr, nullptr, nullptr);
        _exit(0); // no commit, no rollback
    }
    int status = 0;
    // The child must be gone first: a journal is rolled back only when no live writer holds its
    // lock.
    waitpid(child, &status, 0);
    // Without a journal on disk, the checks below would pass and prove nothing.
    ASSERT_TRUE(std::filesystem::exists(working.string() + "-journal"));

    engine::Log::Capture log;
    EXPECT_EQ(DesignData::GetConfig("Spinner", ""), R"({"turns":4})");
    EXPECT_FALSE(log.Contains("DesignDatabase: " + working.string()));
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
}

TEST_F(DesignConfig, UploadSendsEveryRow)
{
    Prices(9)->Save();
    std::string sent;
    DesignData::SaveDataGameOnServer([&](const std::string& rows) { sent = rows; });
    EXPECT_EQ(RowsFromJson(sent).value(), Rows());
    // Guards the comparison above, which two empty lists would also pass.
    EXPECT_EQ(Rows().size(), 1u);
}

} // namespace

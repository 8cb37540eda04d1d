/*
 * Checks the player's database: how the working file comes to exist, how text is read and written,
 * and how the tables are bundled for the server and restored. The store is static and sets itself
 * up at first use, copying the packaged file if there is no working file, so a test that needs a
 * packaged copy places it before its first Store call. Rows are checked through the store's own
 * JSON, and table names through a separate SQLite connection. Relaunch stands for closing the game
 * and starting it again on the same files.
 */
#include "game/persistence/DataManager.hpp"

#include "game/persistence/StringCompressor.hpp"

#include "tests/support/PersistenceFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"

#include <sqlite3.h>

#include <set>

using ZelvoTool::Compress::String::StringCompressor;
using ZelvoTool::Data::DesignDatabase;
using ZelvoTool::Data::Row;
using ZelvoTool::Data::RowsFromJson;
using ZelvoTool::Data::RowsToJson;
using ZelvoTool::Data::Table;
using Store = ZelvoTool::Data::DataManager;

namespace {

class UserDatabase : public PersistenceFixture {
protected:
    std::filesystem::path WorkingFile() const { return dataFolder / DesignDatabase::FileName; }

    // A packaged copy in the content folder holding the given "String" rows.
    void Package(const std::vector<Row>& stringRows)
    {
        // An ASSERT in this helper leaves only the helper, not the test that called it. The
        // packaged file has to be built before the store's first use, since that is when it is
        // copied.
        DesignDatabase packaged;
        ASSERT_TRUE(packaged.Open(contentFolder / DesignDatabase::FileName));
        ASSERT_TRUE(packaged.Execute(Store::SchemaStatement));
        ASSERT_TRUE(packaged.Apply(Table::String, stringRows, true));
    }

    // Text that can't be read as rows makes value() throw, which fails the test and is not taken
    // for an empty table.
    static std::vector<Row> Rows(Table table) { return RowsFromJson(Store::FindData(table)).value(); }

    // Writes rows straight into the working file, as an older build or the server would have.
    void Seed(Table table, const std::vector<Row>& rows)
    {
        Store::FindData(table); // sets the store up
        // A second connection goes round the store, so a test can fill tables such as Int and
        // Float that the store's own setters don't write in these tests. The tables must exist by
        // now, hence the call before.
        DesignDatabase direct;
        ASSERT_TRUE(direct.Open(WorkingFile()));
        ASSERT_TRUE(direct.Apply(table, rows, true));
    }
};

std::set<std::string> TableNames(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &stmt, nullptr);
    // Each name is copied into the set at once, because SQLite's text pointer is good only until
    // the next step.
    std::set<std::string> names;
    while (sqlite3_step(stmt) == SQLITE_ROW) names.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // The statement has to be finalized first: sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return names;
}

const std::set<std::string> FiveTables = {"String", "Int", "Float", "Bool", "DataGame"};

TEST_F(UserDatabase, WithoutAPackagedCopyTheSchemaMakesEmptyTables)
{
    EXPECT_EQ(Store::GetString("AddClick", "none"), "none");
    EXPECT_EQ(TableNames(WorkingFile()), FiveTables);
    EXPECT_TRUE(Rows(Table::String).empty());
}

TEST_F(UserDatabase, TheShippedPristineCopyHoldsTheFiveTables)
{
    const std::filesystem::path shipped = std::filesystem::path(ZOLAN_TEST_CONTENT_DIR) / DesignDatabase::FileName;
    ASSERT_TRUE(std::filesystem::exists(shipped)) << "built by tools/design-db";
    EXPECT_EQ(TableNames(shipped), FiveTables);
    std::size_t documents = 0;
    const std::filesystem::path design = std::filesystem::path(ZOLAN_SOURCE_DIR) / "content" / "design";
    // The comparison adds 1 for each .json file and 0 for others. Without a design folder the
    // expected number stays 0, and the DataGame table must then be empty.
    if (std::filesystem::exists(design))
        for (const auto& entry : std::filesystem::directory_iterator(design)) documents += entry.path().extension() == ".json";

    std::filesystem::copy_file(shipped, contentFolder / DesignDatabase::FileName);
    EXPECT_EQ(Rows(Table::DataGame).size(), documents);
    EXPECT_EQ(TableNames(WorkingFile()), FiveTables);
}

TEST_F(UserDatabase, QuotesInKeysAndValuesRoundTrip)
{
    // The key closes a quote and goes on as SQL. If it were pasted into a statement it could drop
    // the String table, so the table names are checked again at the end.
    const std::string key = "Ali's \"key\"'; DROP TABLE 'String'; --";
    const std::string value = "it's 'مهمان' \"x\"";
    Store::SetString(key, value);
    EXPECT_EQ(Store::GetString(key, ""), value);
    Relaunch();
    EXPECT_EQ(Store::GetString(key, ""), value);
    EXPECT_EQ(TableNames(WorkingFile()), FiveTables);
}

TEST_F(UserDatabase, SetStringUpdatesTheOneRowOfAKey)
{
    Store::SetString("AddClick", "1");
    // This key begins with the other one. Updating "AddClick" must match the whole key and leave
    // this row as it is.
    Store::SetString("AddClick_Name", "ir.zelvo.other");
    Store::SetString("AddClick", "2");
    EXPECT_EQ(Rows(Table::String), (std::vector<Row>{{"AddClick", "2"}, {"AddClick_Name", "ir.zelvo.other"}}));
}

TEST_F(UserDatabase, GetStringFallsBackToThePreferencesText)
{
    // The order of the sources is table, then preferences, then the default. The same key is read
    // before and after the table has a row, so the table is seen to win.
    engine::Preferences::SetString("AddClick_Name", "from preferences");
    EXPECT_EQ(Store::GetString("AddClick_Name", "default"), "from preferences");
    EXPECT_EQ(Store::GetString("Nowhere", "default"), "default");
    Store::SetString("AddClick_Name", "from table");
    EXPECT_EQ(Store::GetString("AddClick_Name", "default"), "from table");
}

TEST_F(UserDatabase, IntegersLiveInThePreferencesUnderTheExactKey)
{
    Store::SetInt("State_Section1", 2);
    EXPECT_EQ(engine::Preferences::GetInt("State_Section1", -1), 2);
    EXPECT_EQ(Store::GetInt("State_Section1", -1), 2);
    EXPECT_EQ(Store::GetInt("StateLVL_4", -1), -1);
    // An integer set through the store leaves the Int table empty, so rows that do appear there
    // come from elsewhere, such as a restored bundle.
    EXPECT_TRUE(Rows(Table::Int).empty());
}

TEST_F(UserDatabase, FindDataReadsEveryValueAsText)
{
    // The columns have their own types, but the JSON gives each value in quotes: 15 comes back as
    // "15" and 0.5 as "0.5".
    Seed(Table::Int, {{"coins", "15"}, {"hints", "3"}});
    Seed(Table::Float, {{"volume", "0.5"}});
    EXPECT_EQ(Store::FindData(Table::Int), R"([{"Key":"coins","Value":"15"},{"Key":"hints","Value":"3"}])");
    EXPECT_EQ(Store::FindData(Table::Float), R"([{"Key":"volume","Value":"0.5"}])");
    EXPECT_EQ(Store::FindData(Table::Bool), "[]");
}

TEST_F(UserDatabase, SetdataOverwritesExistingKeysAndAddsNoRow)
{
    Seed(Table::String, {{"a", "1"}, {"b", "2"}});
    engine::Log::Capture log;
    // Setdata only updates. "absent" has no row, so it is skipped, and the call still returns
    // true.
    EXPECT_TRUE(Store::Setdata(Table::String, R"([{"Key":"b","Value":"20"},{"Key":"absent","Value":"x"}])"));
    EXPECT_EQ(Rows(Table::String), (std::vector<Row>{{"a", "1"}, {"b", "20"}}));
    EXPECT_TRUE(log.Contains("b | 20"));
}

// A large download is applied whole but never floods the log: each line carries its start.
TEST_F(UserDatabase, SetdataAppliesALongValueWholeAndLogsItShortened)
{
    Seed(Table::String, {{"a", "1"}});
    const std::string value(50'000, 'x');
    engine::Log::Capture log;
    EXPECT_TRUE(Store::Setdata(Table::String, RowsToJson({{"a", value}})));
    EXPECT_EQ(Rows(Table::String), (std::vector<Row>{{"a", value}}));
    ASSERT_FALSE(log.Lines().empty());
    // The limit is far below the 50,000 bytes of the value, so a line that held it whole would
    // fail. The size in the log still tells how much was applied.
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 2200u) << line.text.substr(0, 80);
    EXPECT_TRUE(log.Contains("(50000 bytes)"));
}

TEST_F(UserDatabase, SetdataOfTextThatIsNotRowsChangesNothing)
{
    Seed(Table::String, {{"a", "1"}});
    // The third text matters most: its first record is good and its second lacks a value. Since
    // "a" stays at 1, all records must be read before the first is written. A value that is a
    // number and not text is refused as well.
    for (const char* text : {"not json", R"({"Key":"a","Value":"2"})", R"([{"Key":"a","Value":"2"},{"Key":"a"}])",
                             R"([{"Key":"a","Value":2}])", "[1]"}) {
        EXPECT_FALSE(Store::Setdata(Table::String, text)) << text;
        EXPECT_EQ(Rows(Table::String), (std::vector<Row>{{"a", "1"}})) << text;
    }
}

TEST_F(UserDatabase, FirstUseCopiesThePackagedFileAndWritesTheMarker)
{
    Package({{"AddClick", "packaged"}});
    engine::Log::Capture log;
    EXPECT_EQ(Store::GetString("AddClick", ""), "packaged");
    EXPECT_TRUE(log.Contains("<------------ Update DataBase ----------------->"));
    EXPECT_EQ(engine::Preferences::GetString("LastSetDataBase"), engine::App::Version());
    // The copy is made under a .part name first. None may be left over once the working file is in
    // place.
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "sgwjwlkldjiaDesignData.s3db.part"));
}

TEST_F(UserDatabase, SecondLaunchCopiesNothing)
{
    Package({{"AddClick", "packaged"}});
    Store::SetString("AddClick", "played");
    Relaunch();
    // Even an older marker does not bring the packaged copy back over the player's file.
    engine::Preferences::SetString("LastSetDataBase", "0.9.0");
    engine::Log::Capture log;
    EXPECT_EQ(Store::GetString("AddClick", ""), "played");
    EXPECT_FALSE(log.Contains("Update DataBase"));
}

// The marker is shared with the other stores; one of them may have written it first.
TEST_F(UserDatabase, MissingWorkingFileIsCopiedEvenWhenTheMarkerIsCurrent)
{
    Package({{"AddClick", "packaged"}});
    engine::Preferences::SetString("LastSetDataBase", engine::App::Version());
    // A matching version marker alone does not prove that the file is there. The missing file has
    // to decide, or the player would start with empty tables.
    EXPECT_EQ(Store::GetString("AddClick", ""), "packaged");
}

TEST_F(UserDatabase, DeleteAllSetsUpAgainAndKeepsRows)
{
    Store::SetString("AddClick", "1");
    engine::Log::Capture log;
    // Despite its name, this removes no row: the key set before it still reads "1" after the store
    // has set itself up again.
    Store::DeleteAll();
    EXPECT_TRUE(log.Contains("Delete Data"));
    EXPECT_EQ(Store::GetString("AddClick", ""), "1");
}

TEST_F(UserDatabase, BundleHoldsTheFourTablesInOrder)
{
    Seed(Table::Int, {{"coins", "15"}});
    Seed(Table::Bool, {{"music", "1"}});
    Store::SetString("AddClick", "it's");
    // The text is handed to the callback, which copies it out so it can be unpacked and compared
    // after the call.
    std::string sent;
    Store::SaveDataUserOnServer([&](const std::string& data) { sent = data; });
    const auto text = StringCompressor::DecompressString(sent);
    ASSERT_TRUE(text);
    // Each table is one record whose value is itself a JSON list kept as text, so it is parsed in
    // two stages. Empty tables are sent as "[]", which keeps the four places fixed.
    EXPECT_EQ(RowsFromJson(*text).value(), (std::vector<Row>{{"Int", R"([{"Key":"coins","Value":"15"}])"},
                                                             {"Float", "[]"},
                                                             {"String", R"([{"Key":"AddClick","Value":"it's"}])"},
                                                             {"Bool", R"([{"Key":"music","Value":"1"}])"}}));
}

TEST_F(UserDatabase, LoadDataUserRestoresByPositionWhateverTheKeys)
{
    Seed(Table::Int, {{"coins", "1"}});
    // The first record says "Bool" but fills Int, as restoring goes by place: Int, Float, String,
    // Bool. "coins" goes from 1 to 99, and "stars" gets a new row, which Setdata would not have
    // given it.
    const std::vector<Row> bundle = {{"Bool", R"([{"Key":"coins","Value":"99"},{"Key":"stars","Value":"4"}])"},
                                     {"x", R"([{"Key":"volume","Value":"0.25"}])"},
                                     {"Int", R"([{"Key":"AddClick","Value":"restored"}])"},
                                     {"", R"([{"Key":"music","Value":"0"}])"}};
    EXPECT_TRUE(Store::LoadDataUser(StringCompressor::CompressString(RowsToJson(bundle))));
    EXPECT_EQ(Rows(Table::Int), (std::vector<Row>{{"coins", "99"}, {"stars", "4"}}));
    EXPECT_EQ(Rows(Table::Float), (std::vector<Row>{{"volume", "0.25"}}));
    EXPECT_EQ(Rows(Table::String), (std::vector<Row>{{"AddClick", "restored"}}));
    EXPECT_EQ(Rows(Table::Bool), (std::vector<Row>{{"music", "0"}}));
}

TEST_F(UserDatabase, BundleMovesTheUserToAFreshInstall)
{
    Seed(Table::Int, {{"coins", "15"}});
    Store::SetString("AddClick_Name", "ir.zelvo.other");
    std::string sent;
    Store::SaveDataUserOnServer([&](const std::string& data) { sent = data; });

    Relaunch();
    // With the working file gone and no packaged copy, the next call starts from empty tables. The
    // rows found afterwards can only come from the bundle.
    std::filesystem::remove(WorkingFile());
    EXPECT_TRUE(Store::LoadDataUser(sent));
    EXPECT_EQ(Rows(Table::Int), (std::vector<Row>{{"coins", "15"}}));
    EXPECT_EQ(Store::GetString("AddClick_Name", ""), "ir.zelvo.other");
}

TEST_F(UserDatabase, UnreadableBundleChangesNothing)
{
    Seed(Table::Int, {{"coins", "1"}});
    const auto compress = [](const std::vector<Row>& records) { return StringCompressor::CompressString(RowsToJson(records)); };
    // Four ways to be unreadable: not compressed, compressed but not rows, one table short, and a
    // bad last table. In the last two the Int record is good, so coins staying at 1 shows that
    // nothing is written until the whole bundle has been checked.
    const std::string bundles[] = {
        "garbage",
        StringCompressor::CompressString("not json"),
        compress({{"Int", R"([{"Key":"coins","Value":"2"}])"}, {"Float", "[]"}, {"String", "[]"}}),
        compress({{"Int", R"([{"Key":"coins","Value":"2"}])"}, {"Float", "[]"}, {"String", "[]"}, {"Bool", "oops"}}),
    };
    for (const auto& bundle : bundles) {
        EXPECT_FALSE(Store::LoadDataUser(bundle));
        EXPECT_EQ(Rows(Table::Int), (std::vector<Row>{{"coins", "1"}}));
    }
}

} // namespace

/*
 * Exercises the level store against real SQLite files: the first copy, repair of a damaged copy,
 * caching, and reading and writing of rows. Each test has its own temporary folder, with the
 * shipped file under content and the working copy under data, made at the first read. Ship fills
 * the content file through the store itself, while InsertRaw goes around it to plant rows the
 * store does not know of. DataHandler is static and keeps its database and decoded sections
 * between calls, so tests that change files underneath it close it first.
 */
#include "game/puzzle/DataHandler.hpp"

#include "engine/core/Base64.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/Preferences.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace {

// The level number joins section and index, so section 2 with index 3 gives 203. Numbers stay
// distinct while the index is below 100.
GameLevel MakeLevel(int section, int number, std::string word = "سلام")
{
    GameLevel level;
    level.level = section * 100 + number;
    level.sectionIndex = section;
    level.levelIndex = number;
    level.Word = std::move(word);
    return level;
}

class DataHandlerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The random suffix keeps test processes running at the same time out of each other's
        // folders.
        _root = fs::temp_directory_path() / ("levels-store-" + std::to_string(std::random_device{}()));
        fs::create_directories(_root / "content");
        engine::App::Configure({_root / "data", _root / "content"});
        engine::Preferences::Open(_root / "prefs.s3db");
    }
    void TearDown() override
    {
        DataHandler::UseFolderInPlace({});
        engine::Preferences::Close();
        fs::remove_all(_root);
    }

    // Writes the file that ships in the content folder, then goes back to the game's way.
    void Ship(const std::vector<GameLevel>& rows)
    {
        // Working in place sends SetLevel straight into the content folder, so shipping a row
        // makes no working copy.
        DataHandler::UseFolderInPlace(_root / "content");
        for (const auto& row : rows) DataHandler::SetLevel(row.sectionIndex, row.levelIndex, row.ToJson());
        DataHandler::UseFolderInPlace({});
    }

    // A row written as it is, Base64 or not, into the working copy or the shipped file.
    void InsertRaw(int section, int number, const char* value, const char* folder = "data")
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((_root / folder / DataHandler::NameDataBase()).c_str(), &db), SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "Insert Into Levels (NumberLevel,NumberSection,Value) Values (?1,?2,?3)", -1, &insert, nullptr);
        // The statement names the level before the section, the other way round from this
        // function's arguments.
        sqlite3_bind_int(insert, 1, number);
        sqlite3_bind_int(insert, 2, section);
        // SQLITE_STATIC makes no copy of the text, so it must live until the step is done. A
        // caller's temporary string does, as it lasts until the call returns.
        sqlite3_bind_text(insert, 3, value, -1, SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }

    fs::path _root;
};

TEST_F(DataHandlerTest, NamesTheFileByVersion)
{
    // Version 1.2.3, for instance, would give MainDatabase_1_2_3.s3db.
    std::string expected = engine::App::Version();
    std::replace(expected.begin(), expected.end(), '.', '_');
    EXPECT_EQ(DataHandler::NameDataBase(), "MainDatabase_" + expected + ".s3db");
}

TEST_F(DataHandlerTest, CopiesTheShippedFileOnlyOnFirstStart)
{
    Ship({MakeLevel(1, 0)});
    const fs::path copy = _root / "data" / DataHandler::NameDataBase();
    // Shipping alone makes no copy; the first read below does.
    ASSERT_FALSE(fs::exists(copy));

    EXPECT_EQ(DataHandler::GetLevels(1).size(), 1u);
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(DataHandler::DataBasePath(), copy);
    EXPECT_EQ(engine::Preferences::GetString("LastSetDataBase"), engine::App::Version());

    // A second start finds its copy whole: the shipped file is not copied again.
    DataHandler::CloseDataBase();
    // Copying writes this key, so with the key deleted its absence at the end shows that no second
    // copy was made. The shipped word is changed too: reading سلام and not باران proves the old
    // file still serves.
    engine::Preferences::DeleteKey("LastSetDataBase");
    Ship({MakeLevel(1, 0, "باران")});
    ASSERT_EQ(DataHandler::GetLevels(1).size(), 1u);
    EXPECT_EQ(DataHandler::GetLevels(1)[0].Word, "سلام");
    EXPECT_FALSE(engine::Preferences::HasKey("LastSetDataBase"));
}

// A working copy that cannot serve is copied again from the content folder at open,
// instead of leaving the puzzle dead until someone deletes it by hand.
TEST_F(DataHandlerTest, ADamagedWorkingCopyIsCopiedAgain)
{
    Ship({MakeLevel(1, 0), MakeLevel(1, 1), MakeLevel(2, 0)});
    const fs::path copy = _root / "data" / DataHandler::NameDataBase();
    const auto sql = [&](const char* statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << statement;
        sqlite3_close(db);
    };
    // Each case pairs a kind of damage with the reason expected in the log. The halved file asks
    // only for the general words "Level database", not for a certain reason. For lost rows the
    // numbers are 3 shipped and 1 deleted in section 2, so 2 against 3.
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* logged;
    } cases[] = {
        {"zero bytes", [&] { std::ofstream(copy, std::ios::trunc); }, "has no Levels table"},
        {"not a database", [&] { std::ofstream(copy, std::ios::trunc) << std::string(3000, 'x'); }, "fails its check"},
        {"cut in half", [&] { fs::resize_file(copy, fs::file_size(copy) / 2); }, "Level database"},
        {"rows lost", [&] { sql("DELETE FROM Levels WHERE NumberSection = 2"); }, "holds 2 levels, the content folder 3"},
        {"another table", [&] { sql("DROP TABLE Levels; CREATE TABLE Levels(Value TEXT)"); }, "has no Levels table of its shape"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing and removing puts each case back to a first start. The store is closed once more
        // before the damage, so that the file is not changed while it is open.
        DataHandler::CloseDataBase();
        fs::remove(copy);
        ASSERT_EQ(DataHandler::GetLevels(1).size(), 2u); // the first start copies
        DataHandler::CloseDataBase();
        c.damage();

        // Opened after the damage, so the capture holds only what the repair logs and nothing from
        // the first copy.
        engine::Log::Capture log;
        EXPECT_EQ(DataHandler::GetLevels(1).size(), 2u);
        // Section 2 must be whole again as well, since one of the cases deletes exactly its row.
        EXPECT_EQ(DataHandler::GetLevels(2).size(), 1u);
        EXPECT_TRUE(log.Contains("copied again from the content folder"));
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// No room for the working copy: the levels are served from the shipped copy, held in
// memory (a phone's package is no file to open), and nothing half-written is left.
TEST_F(DataHandlerTest, ACopyThatCannotBeWrittenServesTheShippedLevels)
{
    Ship({MakeLevel(1, 0), MakeLevel(1, 1)});
    // The shipped file exists only inside a pack, as in a phone's package.
    const fs::path shipped = _root / "content" / DataHandler::NameDataBase();
    // The bytes are read before the loose file is removed; from then on the mounted pack is the
    // only source.
    std::ifstream in(shipped, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    fs::remove(shipped);
    const std::string pack = engine::Assets::Pack({{DataHandler::NameDataBase(), bytes}});
    ASSERT_EQ(engine::Assets::Mount(_root / "content", pack), std::nullopt);
    // A plain file in the place of a parent folder makes creating the data folder fail whatever
    // the user's rights are.
    std::ofstream(_root / "blocker") << "a file where the data folder's parent should be";
    engine::App::Configure({_root / "blocker" / "data", _root / "content"});
    engine::Log::Capture log;
    // Taken as a copy, not a reference, so the levels can still be checked after the pack is
    // unmounted.
    const auto levels = DataHandler::GetLevels(1);
    engine::Assets::Unmount();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_TRUE(log.Contains("reading the content folder's copy"));
    EXPECT_FALSE(engine::Preferences::HasKey("LastSetDataBase"));
    EXPECT_EQ(levels[1].Word, "سلام");
}

TEST_F(DataHandlerTest, MissingShippedFileGivesAnEmptyStoreAndLeavesNoCopy)
{
    engine::Log::Capture log;
    EXPECT_TRUE(DataHandler::GetLevels(0).empty());
    EXPECT_TRUE(log.Contains("Level database missing from the content folder"));
    // SQLite creates a missing file when it opens one by default, so the failed start has to be
    // seen to leave none behind.
    EXPECT_FALSE(fs::exists(_root / "data" / DataHandler::NameDataBase()));
    EXPECT_FALSE(engine::Preferences::HasKey("LastSetDataBase"));
}

TEST_F(DataHandlerTest, EachSectionIsDecodedOnceAndKeptUntilTheStoreChanges)
{
    Ship({MakeLevel(1, 0), MakeLevel(1, 1), MakeLevel(2, 0, "باران")});
    EXPECT_EQ(DataHandler::CountLevels(1), 2);
    // Both references are held at once: loading section 2 must not move or replace section 1,
    // whose address is compared again further down.
    const auto& first = DataHandler::GetLevels(1);
    const auto& second = DataHandler::GetLevels(2);
    EXPECT_NE(&first, &second);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Word, "باران");

    // A row written behind the store's back is not seen: the section was kept.
    InsertRaw(1, 2, engine::Base64::Encode(MakeLevel(1, 2).ToJson()).c_str());
    EXPECT_EQ(&DataHandler::GetLevels(1), &first);
    EXPECT_EQ(DataHandler::GetLevels(1).size(), 2u);
    // A change through the store is.
    DataHandler::SetLevel(1, 3, MakeLevel(1, 3).ToJson());
    // Two shipped rows, the one planted from outside and the new one make four. The change dropped
    // the kept section, so the next read also finds the planted row.
    EXPECT_EQ(DataHandler::GetLevels(1).size(), 4u);
    EXPECT_EQ(DataHandler::CountLevels(1), 4);
    EXPECT_EQ(DataHandler::CountLevels(7), 0);
}

TEST_F(DataHandlerTest, SectionsAreLookedUpThroughAnIndex)
{
    Ship({MakeLevel(1, 0)});
    // The first read puts the working copy in place, and that is the file looked into here.
    DataHandler::GetLevels(1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((_root / "data" / DataHandler::NameDataBase()).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* plan = nullptr;
    // SQLite answers with its plan instead of rows. Column 3 of the plan is the readable detail,
    // which names the index if one is used.
    ASSERT_EQ(sqlite3_prepare_v2(db, "EXPLAIN QUERY PLAN SELECT Value FROM Levels where NumberSection=1", -1, &plan, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(plan), SQLITE_ROW);
    // Copied into a string at once, since the column's text is gone after the statement is
    // finalized.
    const std::string detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
    sqlite3_finalize(plan);
    sqlite3_close(db);
    EXPECT_NE(detail.find("USING INDEX LevelsBySection"), std::string::npos) << detail;
}

TEST_F(DataHandlerTest, SetLevelInsertsThenReplacesTheValue)
{
    Ship({MakeLevel(3, 4)});
    DataHandler::SetLevel(3, 5, MakeLevel(3, 5, "کتاب").ToJson());
    DataHandler::SetLevel(3, 5, MakeLevel(3, 5, "دفتر").ToJson());

    const auto& rows = DataHandler::GetLevels(3);
    // One shipped row and one written twice make two; a second insert would make three.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], MakeLevel(3, 4));
    EXPECT_EQ(rows[1].Word, "دفتر");
    EXPECT_EQ(DataHandler::GetLevel(3, 5)->Word, "دفتر");
    EXPECT_FALSE(DataHandler::GetLevel(3, 6).has_value());
}

TEST_F(DataHandlerTest, GetSectionsKeepsFirstAppearanceOrder)
{
    Ship({MakeLevel(0, 0), MakeLevel(0, 1), MakeLevel(2, 0), MakeLevel(1, 0)});
    // Rows come as 0, 0, 2, 1, so the result is neither sorted nor repeated.
    EXPECT_EQ(DataHandler::GetSections(), (std::vector<int>{0, 2, 1}));
}

TEST_F(DataHandlerTest, ValuesHoldingQuotesRoundTrip)
{
    Ship({});
    // The word holds both kinds of quote and an SQL statement, so it comes back equal only if it
    // is kept as plain data.
    GameLevel level = MakeLevel(1, 2, "a'b\"c');DROP TABLE Levels;--");
    level.Map = {"'", "", "\""};
    level.Stars = {true, false, true};
    DataHandler::SetLevel(1, 2, level.ToJson());
    EXPECT_EQ(DataHandler::GetLevel(1, 2), level);
    DataHandler::DeleteData(1, 2);
    EXPECT_FALSE(DataHandler::GetLevel(1, 2).has_value());
}

TEST_F(DataHandlerTest, RowsThatAreNotLevelsAreSkippedAndLogged)
{
    Ship({MakeLevel(1, 0)});
    // Three rows fail at different steps: the first is not Base64, the second decodes to JSON that
    // breaks off, the third is whole JSON with text where the level number belongs. They are
    // planted in the content file before the first read, so they arrive with the copy.
    InsertRaw(1, 1, "not Base64!", "content");
    InsertRaw(1, 2, engine::Base64::Encode("{\"level\": ").c_str(), "content");
    InsertRaw(1, 3, engine::Base64::Encode("{\"level\": \"one\"}").c_str(), "content");

    engine::Log::Capture log;
    const auto& rows = DataHandler::GetLevels(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].levelIndex, 0);
    EXPECT_EQ(log.Count("Level row skipped"), 3u);
    EXPECT_TRUE(log.Contains("not Base64"));
    EXPECT_FALSE(DataHandler::GetLevel(1, 2).has_value());
    EXPECT_EQ(DataHandler::GetSections(), std::vector<int>{1});
}

TEST_F(DataHandlerTest, DeleteAllKeepsTheRows)
{
    Ship({MakeLevel(5, 0)});
    // This read makes the working copy, so that DeleteAll meets a store in use.
    DataHandler::GetLevels(5);
    DataHandler::DeleteAll();
    EXPECT_EQ(DataHandler::GetLevels(5).size(), 1u);
}

} // namespace

#include "engine/platform/Preferences.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

// The folder name holds the process id, so test runs at the same time do not touch each other's
// files. The -wal and -shm companions go with the database, since a log left from an earlier store
// does not belong to the new one. Files set aside as damaged are not removed here.
std::filesystem::path TempFile(const char* name)
{
    auto dir = std::filesystem::temp_directory_path() / ("zolan-prefs-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return file;
}

// Gives an empty string when the file cannot be opened.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty bytes still leave a file of length zero, which SQLite takes for an empty database.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file with a connection of its own, the way a hand edit or an older
// build of the game would have left it.
void Sql(const std::filesystem::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message was allocated by SQLite, so sqlite3_free has to release it; after a success the
    // pointer is still null, which that call accepts. The check above is an EXPECT, so a failed
    // statement still gets here and the connection is closed.
    sqlite3_free(error);
    sqlite3_close(db);
}

std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& file)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged-") &&
            !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
            found.push_back(entry.path());
    return found;
}

// Runs body in a child process and gives its exit code (-1 when it died by a signal).
template <typename Body>
int InChild(Body body)
{
    // The child has its own copy of memory, so a failed EXPECT inside body would never reach the
    // parent's results. Body has to report through its return value instead.
    const pid_t child = fork();
    // _exit skips the exit handlers and static destructors, which belong to the parent's run of
    // the tests.
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(Preferences, KindsDefaultsAndDeleteAll)
{
    Preferences::Open(TempFile("kinds.s3db"));
    EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
    EXPECT_EQ(Preferences::GetString("missing", "d"), "d");
    Preferences::SetInt("i", -3);
    Preferences::SetFloat("f", 0.25f);
    Preferences::SetString("s", "it's \"quoted\" سلام");
    EXPECT_EQ(Preferences::GetInt("i"), -3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("f"), 0.25f);
    EXPECT_EQ(Preferences::GetString("s"), "it's \"quoted\" سلام");
    // A key read as another kind gives the default, as a typed store would.
    EXPECT_EQ(Preferences::GetInt("s", 9), 9);
    // The keys come out as f, i, s although they were written as i, f, s.
    EXPECT_EQ(Preferences::DumpJson(), R"({"f":0.25,"i":-3,"s":"it's \"quoted\" سلام"})");
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("i"));
    Preferences::Close();
}

TEST(Preferences, ValuesAndDeletionsComeBackAfterAReopen)
{
    const auto file = TempFile("reopen.s3db");
    Preferences::Open(file);
    Preferences::SetInt("kept", 1);
    Preferences::SetString("gone", "x");
    Preferences::DeleteKey("gone");
    Preferences::SetFloat("kept", 2.5f); // another kind under the same key
    Preferences::Close();
    Preferences::Open(file);
    // A row left over for "gone", or the old integer under "kept", would show up in this dump.
    EXPECT_EQ(Preferences::DumpJson(), R"({"kept":2.5})");
    EXPECT_FALSE(Preferences::TakeNotice());
    Preferences::Close();
}

TEST(Preferences, WriteSurvivesAKillRightAfterTheCall)
{
    const auto file = TempFile("kill.s3db");
    // The parent opens the store only after the child is dead, because an SQLite connection must
    // not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences::Open(file);
        Preferences::SetInt("counter", 3);
        raise(SIGKILL); // no close, no flush, no destructors
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A normal exit would mean that the child never reached its raise.
    ASSERT_TRUE(WIFSIGNALED(status));
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("counter"), 3);
    Preferences::Close();
}

// A kill inside a batch leaves none of its writes; after the batch, all of them.
TEST(Preferences, ABatchLandsWholeOrNotAtAll)
{
    const auto file = TempFile("batch.s3db");
    // The round killed inside the batch has to come first. The other round leaves both keys in the
    // file, and HasKey would then find them in a round that should have saved nothing.
    for (const bool killInside : {true, false}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences::Open(file);
            {
                Preferences::Batch outer;
                Preferences::SetInt("level", 2);
                {
                    Preferences::Batch inner;
                    Preferences::SetInt("coins", 6);
                }
                // The inner batch has already ended here and the outer one has not, so "coins"
                // must still be unsaved: only the end of the outermost batch may commit.
                if (killInside) raise(SIGKILL);
            }
            // There is no Close before this kill, so both values must have reached the file when
            // outer went out of scope.
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        Preferences::Open(file);
        EXPECT_EQ(Preferences::HasKey("level"), !killInside);
        EXPECT_EQ(Preferences::HasKey("coins"), !killInside);
        Preferences::Close();
    }
}

TEST(Preferences, TheWriteAheadLogStaysSmall)
{
    const auto file = TempFile("wal.s3db");
    Preferences::Open(file);
    std::string text(1024, 'a');
    for (int i = 0; i < 3000; ++i) {
        // Changes the first letter each time, so no write repeats the value before it. The last
        // round has i = 2999, and 2999 % 26 = 9 makes it 'j'.
        text[0] = static_cast<char>('a' + i % 26);
        Preferences::SetString("EnterdExtraWords", text);
    }
    // About 3 MB of text was written, so a log under 600 KB shows that its space is reused. It is
    // measured before Close, which may remove it.
    EXPECT_LT(std::filesystem::file_size(file.string() + "-wal"), 600u * 1024);
    Preferences::Close();
    std::error_code missing;
    // Holds whether Close deleted the log or left it empty: for a missing file the error code is
    // set, !missing is 0 and so is the product.
    EXPECT_EQ(std::filesystem::file_size(file.string() + "-wal", missing) * !missing, 0u);
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetString("EnterdExtraWords"), text);
    Preferences::Close();
}

// A full disk: the process may not grow any file, so every write fails. The game goes on
// from memory, hears of it once, and everything lands once there is room again.
TEST(Preferences, AFullDiskNeverEndsTheGameAndTheWritesLandLater)
{
    const auto file = TempFile("full.s3db");
    Preferences::Open(file);
    Preferences::SetInt("LevelNumber", 4);
    Preferences::Close();

    const int code = InChild([&] {
        // Going over the size limit raises SIGXFSZ, which would end the child; once it is ignored,
        // the write fails with an error instead.
        signal(SIGXFSZ, SIG_IGN);
        Preferences::Open(file);
        // Only the soft limit drops to 0. The hard limit stays unlimited, so that the soft one can
        // be raised again below without root. Open comes first, so it is the writes that fail and
        // not the opening.
        rlimit limit{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The last value is 5 + 49 = 54, which is what memory and later the file must hold.
        for (int i = 0; i < 50; ++i) Preferences::SetInt("LevelNumber", 5 + i);
        Preferences::SetString("Data1.0", std::string(10000, 'x'));
        if (Preferences::GetInt("LevelNumber") != 54) return 1;
        if (Preferences::TakeNotice() != Preferences::Notice::CannotSave) return 2;
        if (Preferences::TakeNotice()) return 3; // told once, not at every write
        if (!Preferences::HasUnsavedChanges() || Preferences::Flush()) return 4;
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        if (!Preferences::Flush() || Preferences::HasUnsavedChanges()) return 5;
        // Killed without Close, so what the parent finds was saved by Flush. The kill makes
        // InChild give -1, the code expected below; 1 to 5 name the check that failed.
        raise(SIGKILL);
        return 6;
    });
    EXPECT_EQ(code, -1) << "child stopped at check " << code;
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("LevelNumber"), 54);
    EXPECT_EQ(Preferences::GetString("Data1.0").size(), 10000u);
    EXPECT_TRUE(KeptAside(file).empty());
    Preferences::Close();
}

// Root may write anywhere, so the child gives up root before it finds a file it may not write.
TEST(Preferences, AReadOnlyFileIsPlayedFromMemory)
{
    const auto file = TempFile("readonly.s3db");
    Preferences::Open(file);
    Preferences::SetInt("LevelNumber", 9);
    Preferences::Close();
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);

    const int code = InChild([&] {
        if (getuid() == 0 && setuid(nobody->pw_uid) != 0) return 1;
        Preferences::Open(file);
        if (Preferences::GetInt("LevelNumber") != 9) return 4;
        Preferences::SetInt("LevelNumber", 10);
        if (Preferences::GetInt("LevelNumber") != 10) return 2;
        if (Preferences::TakeNotice() != Preferences::Notice::CannotSave) return 3;
        Preferences::Close();
        return 0;
    });
    EXPECT_EQ(code, 0) << "child stopped at check " << code;
    EXPECT_TRUE(KeptAside(file).empty()) << "a file that only cannot be written is not damaged";
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("LevelNumber"), 9);
    Preferences::Close();
}

// A new store is made whole before it takes its name: a first start killed at any moment
// leaves no empty file there for the next start to take for damage.
TEST(Preferences, ANewStoreIsNeverAnEmptyFile)
{
    const auto file = TempFile("new.s3db");
    const auto partial = std::filesystem::path(file).concat(".partial");
    WriteBytes(partial, "left by a start killed half-way");
    Log::Capture log;
    Preferences::Open(file);
    EXPECT_FALSE(std::filesystem::exists(partial));
    EXPECT_GT(std::filesystem::file_size(file), 0u) << "made before anything is written";
    EXPECT_FALSE(Preferences::TakeNotice());
    Preferences::Close();
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::TakeNotice());
    EXPECT_TRUE(KeptAside(file).empty());
    EXPECT_FALSE(log.Contains("damaged"));
    Preferences::Close();
}

struct BrokenFile {
    const char* name;
    std::string bytes;    // written as the store file, when not empty
    const char* sql;      // then run on it, when set
    bool keptAside;       // the file is moved aside and a new store started
    const char* expected; // the store's values afterwards
    const char* logged;   // a log line that says what was mended, when set
};

std::string NotADatabase()
{
    return "this is not a database, it is a shopping list\n" + std::string(5000, 'z');
}

std::string CutInHalf()
{
    const auto source = TempFile("whole.s3db");
    // Journal mode DELETE keeps the data in the main file, so reading that one file gets the whole
    // store. The 2000 values of 500 digits make about 1 MB over many pages; the first half keeps a
    // valid header but lacks pages that the database refers to.
    Sql(source, "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                " INSERT INTO prefs SELECT 'key' || i, 2, printf('%0500d', i) FROM n;");
    const std::string bytes = ReadBytes(source);
    return bytes.substr(0, bytes.size() / 2);
}

TEST(Preferences, BrokenFilesNeverEndTheGame)
{
    const BrokenFile cases[] = {
        {"not a database", NotADatabase(), nullptr, true, "{}", nullptr},
        {"cut in half", CutInHalf(), nullptr, true, "{}", nullptr},
        // SQLite would take it for an empty store: the progress it held is gone, and the
        // player must hear so, with the file kept.
        {"zero bytes", "", nullptr, true, "{}", "is empty (0 bytes)"},
        {"no kind column", "",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
         "INSERT INTO prefs VALUES('LevelNumber', 7), ('StoreReward', 1.5), ('EnterdExtraWords', 'آب|نان');",
         false, R"({"EnterdExtraWords":"آب|نان","LevelNumber":7,"StoreReward":1.5})", "no kind column"},
        {"key not unique", "",
         "CREATE TABLE prefs(key TEXT, kind INTEGER, value);"
         "INSERT INTO prefs VALUES('Tutorial', 0, 1), ('Tutorial', 0, 2), (NULL, 0, 3);",
         false, R"({"Tutorial":2})", "key not unique"},
        {"no value column", "", "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER);", true, "{}", nullptr},
        {"values of the wrong kind", "",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
         "INSERT INTO prefs VALUES('LevelNumber', 0, 'seven'), ('TurnId', 0, NULL), ('Tutorial', 9, 1),"
         " ('EnterNumber', 0, 3);",
         false, R"({"EnterNumber":3})", "\"LevelNumber\" holds text where an integer belongs"},
        {"integer too large", "",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
         "INSERT INTO prefs VALUES('currencyCount_Coin', 0, 4294967295);",
         false, "{}", "\"currencyCount_Coin\" holds an integer out of range"},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        const auto file = TempFile("broken.s3db");
        for (const auto& old : KeptAside(file)) std::filesystem::remove(old);
        WriteBytes(file, broken.bytes);
        if (broken.sql) Sql(file, broken.sql);
        const std::string before = ReadBytes(file);

        Log::Capture log;
        Preferences::Open(file);
        EXPECT_EQ(Preferences::DumpJson(), broken.expected);
        if (broken.logged) {
            EXPECT_TRUE(log.Contains(broken.logged));
        }
        const auto aside = KeptAside(file);
        if (broken.keptAside) {
            EXPECT_EQ(Preferences::TakeNotice(), Preferences::Notice::StartedAfresh);
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(ReadBytes(aside[0]) == before) << "the damaged file is kept as it was";
        } else {
            EXPECT_FALSE(Preferences::TakeNotice());
            EXPECT_TRUE(aside.empty());
        }
        // And the store works from here on.
        Preferences::SetInt("LevelNumber", 12);
        EXPECT_FALSE(Preferences::TakeNotice());
        Preferences::Close();
        Preferences::Open(file);
        EXPECT_EQ(Preferences::GetInt("LevelNumber"), 12);
        Preferences::Close();
    }
}

/*
 * Exercises file reading, writing, appending and permission narrowing against real files on disk.
 * Each test runs in a scratch folder that the fixture creates beforehand and deletes afterwards,
 * so a test sets up its own files and shares none with the next. Results are checked through what
 * is left on disk, through permission bits, and through captured log lines where silence matters
 * as much as a message.
 */
#include "engine/platform/Files.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

using namespace engine;

namespace {

namespace fs = std::filesystem;

class DataFiles : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("zolan-files-" + std::to_string(getpid()));
        // A process id can come round again, so leftovers of a run that died before TearDown are
        // cleared first; removing a missing folder is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static fs::perms Mode(const Path& file) { return fs::status(file).permissions() & fs::perms::mask; }

    Path folder;
};

TEST_F(DataFiles, ReadRefusesWhatIsNotAFileWithALoggedSkip)
{
    // The temporary streams close at the end of their statements, so the bytes are on disk before
    // anything is read.
    std::ofstream(folder / "small") << "bytes";
    std::ofstream(folder / "large") << std::string(2000, 'x');
    fs::create_directories(folder / "a-folder");
    struct Case {
        const char* name;
        std::optional<std::string> expected;
        const char* logged; // nullptr: nothing is said
    } const cases[] = {
        {"small", "bytes", nullptr},
        {"missing", std::nullopt, nullptr},
        {"a-folder", std::nullopt, "is not a file; skipped"},
        {"large", std::nullopt, "is larger than 1000 bytes; skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Capture log;
        // With a limit of 1000, the 5 bytes of "small" pass and the 2000 of "large" do not.
        EXPECT_EQ(Files::ReadData(folder / c.name, 1000), c.expected);
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged));
        else
            EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(DataFiles, WritesAreWholeAndForTheUserAlone)
{
    // Under 022 a plainly created file would be 0644 and a folder 0755, so the owner-only modes
    // below cannot come from the umask. It belongs to the whole process, hence the restore at the
    // end.
    const mode_t before = umask(022);
    const Path file = folder / "made" / "notes.json";
    ASSERT_TRUE(Files::WriteData(file, "first"));
    EXPECT_EQ(Mode(folder / "made"), fs::perms::owner_all);
    EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(Files::WriteData(file, "second"));
    EXPECT_EQ(Files::ReadData(file), "second");
    ASSERT_TRUE(Files::AppendData(file, " and third"));
    EXPECT_EQ(Files::ReadData(file), "second and third");

    // This file does not exist yet: appending has to create it, and with the same private mode.
    const Path appended = folder / "events.jsonl";
    ASSERT_TRUE(Files::AppendData(appended, "{}\n"));
    EXPECT_EQ(Mode(appended), fs::perms::owner_read | fs::perms::owner_write);

    // A folder in the way: refused with a reason, and nothing is left beside it.
    fs::create_directories(folder / "in-the-way");
    std::string why;
    EXPECT_FALSE(Files::WriteData(folder / "in-the-way", "x", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(fs::exists(folder / "in-the-way.partial"));
    umask(before);
}

TEST_F(DataFiles, MakePrivateNarrowsAnOlderDatabaseWithItsCompanions)
{
    // All three start as 0644, and only the main name is passed to MakePrivate.
    for (const char* name : {"store.s3db", "store.s3db-wal", "store.s3db-shm"}) {
        std::ofstream(folder / name) << "x";
        fs::permissions(folder / name,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    }
    EXPECT_TRUE(Files::MakePrivate(folder / "store.s3db"));
    for (const char* name : {"store.s3db", "store.s3db-wal", "store.s3db-shm"})
        EXPECT_EQ(Mode(folder / name), fs::perms::owner_read | fs::perms::owner_write) << name;
    EXPECT_FALSE(Files::MakePrivate(folder / "missing"));
}

} // namespace

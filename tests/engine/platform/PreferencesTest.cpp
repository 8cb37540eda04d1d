#include "engine/platform/Preferences.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

std::filesystem::path TempFile(const char* name)
{
    auto dir = std::filesystem::temp_directory_path() / ("zolan-prefs-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    return file;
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
    EXPECT_EQ(Preferences::DumpJson(), R"({"f":0.25,"i":-3,"s":"it's \"quoted\" سلام"})");
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("i"));
    Preferences::Close();
}

TEST(Preferences, WriteSurvivesAKillRightAfterTheCall)
{
    const auto file = TempFile("kill.s3db");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences::Open(file);
        Preferences::SetInt("counter", 3);
        raise(SIGKILL); // no close, no flush, no destructors
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("counter"), 3);
    Preferences::Close();
}

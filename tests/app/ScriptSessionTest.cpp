/*
 * Plays small JSON scripts in the headless program and checks the exit code and how often a
 * message is printed. Play writes the script and runs the program through ProgramRun, with data,
 * script and output all under one temporary folder that is made anew for each test.
 */
#include "tests/app/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

class ScriptSession : public testing::Test {
protected:
    void SetUp() override
    {
        std::random_device device;
        root = std::filesystem::temp_directory_path() / ("zolan-script-" + std::to_string(device()));
        std::filesystem::create_directories(root / "data");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    ProgramRun Play(const std::string& script) const
    {
        std::ofstream(root / "script.json") << script;
        return ProgramRun::Of(
            "--headless --data-dir '" + (root / "data").string() + "' --script '" + (root / "script.json").string() + "'", root);
    }

    static std::size_t Occurrences(const std::string& text, const std::string& part)
    {
        std::size_t count = 0;
        // The search resumes one character after each hit, so overlapping matches count too: "aa"
        // is found twice in "aaa".
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    std::filesystem::path root;
};

TEST_F(ScriptSession, WaitSceneWaitsForTheMainSceneToTakeInput)
{
    const ProgramRun run = Play(R"([{"wait_scene": "main", "timeout": 60}, {"tap_object": "StartGamePlayButton"}])");
    EXPECT_EQ(run.code, 0) << run.output;
}

TEST_F(ScriptSession, WaitSceneFailsAtItsTimeOutAndSaysSoOnce)
{
    const ProgramRun run = Play(R"([{"wait_scene": "main", "timeout": 0.001}])");
    EXPECT_EQ(run.code, 2);
    // Counting, and not merely finding, the message catches an error that is reported again on its
    // way up.
    EXPECT_EQ(Occurrences(run.output, "did not take input within 0.001 s"), 1u) << run.output;
}

TEST_F(ScriptSession, ABadStepIsReportedOnce)
{
    const ProgramRun run = Play(R"([{"tap_object": "NoSuchButton"}])");
    EXPECT_EQ(run.code, 2);
    // Steps are numbered from one in the message: the only step here is step 1.
    EXPECT_EQ(Occurrences(run.output, "script step 1"), 1u) << run.output;
}

} // namespace

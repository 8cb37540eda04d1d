/*
 * Runs the program headless in a temporary folder and checks its exit code together with its
 * output. Unusable content and an unwritable screenshot must give 2, a bot run cut short 1, and a
 * good run 0. Each test prepares its own content or arguments and passes them through the
 * fixture's Run.
 */
#include "tests/app/ProgramRun.hpp"

#include "engine/platform/Assets.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

// A failure the player or a script must notice ends the program with a message and a
// non-zero code.
class FailureExit : public testing::Test {
protected:
    void SetUp() override
    {
        std::random_device device;
        // The random number keeps test runs on the same machine out of each other's folders.
        root = std::filesystem::temp_directory_path() / ("zolan-exit-" + std::to_string(device()));
        std::filesystem::create_directories(root / "data");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    ProgramRun Run(const std::string& arguments) const
    {
        // Five frames bound the run, so a test whose failure does not occur still ends. The quotes
        // keep a path with spaces in one piece.
        return ProgramRun::Of("--headless --frames 5 --data-dir '" + (root / "data").string() + "' " + arguments, root);
    }

    std::filesystem::path root;
};

// Both missing items must appear in the output of a single run, so the check may not stop at the
// first.
TEST_F(FailureExit, AnEmptyContentFolderIsRefused)
{
    std::filesystem::create_directories(root / "content");
    const ProgramRun run = Run("--content '" + (root / "content").string() + "'");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("the level database"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scenes/main.json"), std::string::npos) << run.output;
}

TEST_F(FailureExit, ContentWithoutTheLevelDatabaseIsRefused)
{
    const auto content = root / "content";
    std::filesystem::copy(ZOLAN_TEST_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // Removes just the database from a full copy. The last expectation then shows that only what
    // is missing gets named, as scenes/main.json is still there.
    for (const auto& entry : std::filesystem::directory_iterator(content))
        if (entry.path().filename().string().starts_with("MainDatabase_")) std::filesystem::remove(entry.path());
    const ProgramRun run = Run("--content '" + content.string() + "'");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("the level database"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("scenes/main.json"), std::string::npos) << run.output;
}

TEST_F(FailureExit, ContentWithAMissingOrCutIndexIsRefused)
{
    const auto content = root / "content";
    std::filesystem::copy(ZOLAN_TEST_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const auto index = content / engine::Assets::IndexName;
    std::filesystem::remove(index);
    ProgramRun run = Run("--content '" + content.string() + "'");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find(index.string() + " is missing"), std::string::npos) << run.output;

    // Keeping the first 40 characters cuts the index off before its end line, which tells a
    // damaged index from a missing one. The temporary stream closes at the end of this statement,
    // so the text is on disk before the program starts.
    std::ofstream(index) << engine::Assets::Index({"scenes/main.json", "animations/Panel.json"}).substr(0, 40);
    run = Run("--content '" + content.string() + "'");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find(index.string() + " is damaged: it stops before its end line"), std::string::npos) << run.output;
}

TEST_F(FailureExit, AScreenshotThatCannotBeWrittenFails)
{
    // The parent folder is never created, so the file cannot be opened for writing.
    const ProgramRun run = Run("--screenshot '" + (root / "no-such-folder" / "shot.png").string() + "'");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("the screenshot cannot be written"), std::string::npos) << run.output;
}

// --frames 5 ends the run long before three levels are played.
TEST_F(FailureExit, ABotStoppedBeforeItsLevelsArePlayedFails)
{
    const ProgramRun run = Run("--autoplay 3");
    // This code differs from the 2 expected for bad content, so a script can tell an unfinished
    // bot run from a refused start.
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("\"levels_played\":0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the bot played 0 of 3 levels before the run ended"), std::string::npos) << run.output;
}

// The counterpart to the refusals: with the same fixture and no broken input the run must succeed,
// so their codes do not come from the fixture's own arguments.
TEST_F(FailureExit, TheSoundContentRunsAndWritesItsScreenshot)
{
    const ProgramRun run = Run("--screenshot '" + (root / "shot.png").string() + "'");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(root / "shot.png"));
}

} // namespace

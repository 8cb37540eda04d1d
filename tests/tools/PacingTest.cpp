#include "tools/pacing/Pacing.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

const std::filesystem::path kSource = ZOLAN_SOURCE_DIR;

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Story(int firstPrice, int secondPrice)
{
    return R"({"narratives": [{"name": "One", "events": [{"eventType": "Quest", "quests": [
        {"questName": "A", "countOfRequiredMoney": )" +
           std::to_string(firstPrice) + R"(, "houseItemName": "Couch", "houseItemType": "Replace"},
        {"questName": "B", "countOfRequiredMoney": )" +
           std::to_string(secondPrice) + R"(, "houseItemName": "Clock", "houseItemType": "Repair"}]}]}]})";
}

TEST(Pacing, TheShippedStoryKeepsThePromisesOfItsTable)
{
    const NarrativeContent story = NarrativeLoader::Load(kSource / "content");
    ASSERT_TRUE(story.faults.empty());
    const std::vector<JobPace> jobs = PlayForward(story, LoadEconomy(kSource / "content"));
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.front().questName, "FixDownstairsDoor");
    EXPECT_EQ(jobs.front().level, 1) << "the tutorial pays the first job with the first level's money";
    for (std::size_t i = 1; i < 7; ++i) EXPECT_LE(jobs[i].level - jobs[i - 1].level, 2) << jobs[i].questName;
    for (const std::string& fault : PacingFaults(jobs, PromisedLevels(ReadText(kSource / "docs" / "pacing.md"))))
        ADD_FAILURE() << fault;
}

TEST(Pacing, AJobIsPaidAtTheFirstLevelWhoseMoneyReachesIt)
{
    const NarrativeContent story = NarrativeLoader::Parse(Story(140, 71));
    ASSERT_TRUE(story.faults.empty());
    const std::vector<JobPace> jobs = PlayForward(story, Economy{});
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].level, 2);
    EXPECT_EQ(jobs[1].level, 4) << "71 money take two more levels";
    // Levels 1 and 2 pay 6 coins each; the jar and the hints wait for later levels.
    EXPECT_EQ(jobs[0].coinsForLooks, 12);
}

TEST(Pacing, ADearerJobBreaksTheTablesPromise)
{
    const std::map<std::string, int> promised =
        PromisedLevels("| # | job | price | level | levels after the last | coins for looks |\n|---|---|---|---|---|---|\n"
                       "| 1 | A | 140 | 2 | 2 | 12 |\n");
    EXPECT_EQ(promised, (std::map<std::string, int>{{"A", 2}}));
    const std::vector<JobPace> jobs = PlayForward(NarrativeLoader::Parse(Story(210, 70)), Economy{});
    const std::vector<std::string> faults = PacingFaults(jobs, promised);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "A: paid at level 3, the table promises 2");
    EXPECT_EQ(faults[1], "B: not in the table");
    EXPECT_EQ(faults[2], "the story ends at level 4, outside 400-700");
}

} // namespace

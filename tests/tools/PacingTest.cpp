/*
 * Checks at which level each story job gets paid and which faults are reported against a table of
 * promised levels. Each test feeds a story to PlayForward with an economy and reads the resulting
 * jobs, directly or through ChapterEnds, LongestWait and PacingFaults. The first test uses the
 * shipped content and the table in docs/pacing.md, so editing either can break it. The others
 * build tiny stories and use a default Economy, whose 70 money a level is what their expected
 * numbers rest on.
 */
#include "tools/pacing/Pacing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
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

// The two prices are the only things that vary. Money left after paying A counts towards B, so the
// order of the quests matters to the expected levels.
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
    const std::vector<std::string> chapters = LoadChapterStarts(kSource / "content");
    EXPECT_EQ(chapters, (std::vector<std::string>{"TheArrival", "TheYardDoor"}));
    const std::vector<JobPace> jobs = PlayForward(story, LoadEconomy(kSource / "content"), chapters);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.front().questName, "FixDownstairsDoor");
    EXPECT_EQ(jobs.front().level, 1) << "the tutorial pays the first job with the first level's money";
    // Covers the first seven jobs: each may come at most two levels after the one before it.
    for (std::size_t i = 1; i < 7; ++i) EXPECT_LE(jobs[i].level - jobs[i - 1].level, 2) << jobs[i].questName;
    // Jobs are listed in the order they are paid, so the one just before chapter 2's first job is
    // the last of chapter 1.
    const auto firstOfTwo = std::find_if(jobs.begin(), jobs.end(), [](const JobPace& j) { return j.chapter == 2; });
    ASSERT_NE(firstOfTwo, jobs.end());
    EXPECT_EQ(std::prev(firstOfTwo)->questName, "NewBed") << "the bed closes the first chapter";
    // Every fault is added as its own failure, so one run shows all the jobs that have drifted
    // from the table.
    for (const std::string& fault : PacingFaults(jobs, PromisedLevels(ReadText(kSource / "docs" / "pacing.md"))))
        ADD_FAILURE() << fault;
}

TEST(Pacing, ANamedNarrativeOpensTheNextChapter)
{
    const NarrativeContent story = NarrativeLoader::Parse(R"({"narratives": [
        {"name": "One", "events": [{"eventType": "Quest", "quests": [
            {"questName": "A", "countOfRequiredMoney": 70, "houseItemName": "Couch", "houseItemType": "Replace"}]}]},
        {"name": "Two", "events": [{"eventType": "Quest", "quests": [
            {"questName": "B", "countOfRequiredMoney": 140, "houseItemName": "Clock", "houseItemType": "Repair"}]}]},
        {"name": "Three", "events": [{"eventType": "Quest", "quests": [
            {"questName": "C", "countOfRequiredMoney": 70, "houseItemName": "Vase", "houseItemType": "Replace"}]}]}]})");
    ASSERT_TRUE(story.faults.empty());
    // Only "One" and "Three" start chapters, so "Two" stays in chapter 1. At 70 a level the jobs
    // fall at levels 1, 3 and 4, which gives chapter ends 3 and 4 and a longest wait of 2.
    const std::vector<JobPace> jobs = PlayForward(story, Economy{}, {"One", "Three"});
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].chapter, 1);
    EXPECT_EQ(jobs[1].chapter, 1);
    EXPECT_EQ(jobs[2].chapter, 2);
    EXPECT_EQ(ChapterEnds(jobs), (std::vector<int>{3, 4}));
    EXPECT_EQ(LongestWait(jobs), 2);
    EXPECT_EQ(ChapterEnds(PlayForward(story, Economy{})), (std::vector<int>{4})) << "an unnamed story is one chapter";
}

TEST(Pacing, AWaitLongerThanSixtyLevelsIsAFault)
{
    // 61 levels of money for B; then A at level 1 and B at 62 fall short of the story's end too.
    const std::vector<JobPace> jobs = PlayForward(NarrativeLoader::Parse(Story(70, 61 * 70)), Economy{});
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(LongestWait(jobs), 61);
    // The promised levels match the played ones, so the table adds no fault and only the wait and
    // the story's end are reported.
    const std::vector<std::string> faults = PacingFaults(jobs, {{"A", 1}, {"B", 62}});
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "B: 61 levels after the job before, more than 60");
    EXPECT_EQ(faults[1], "the story ends at level 62, outside 1850-2020");
    // B now comes at level 61, exactly 60 after A. The one fault left is the story's early end.
    EXPECT_EQ(PacingFaults(PlayForward(NarrativeLoader::Parse(Story(70, 60 * 70)), Economy{}), {{"A", 1}, {"B", 61}}).size(), 1u)
        << "60 levels is still a fair wait";
}

TEST(Pacing, AJobIsPaidAtTheFirstLevelWhoseMoneyReachesIt)
{
    const NarrativeContent story = NarrativeLoader::Parse(Story(140, 71));
    ASSERT_TRUE(story.faults.empty());
    const std::vector<JobPace> jobs = PlayForward(story, Economy{});
    ASSERT_EQ(jobs.size(), 2u);
    // Two levels bring 140, which A uses up. Level 3 brings 70, one short of B's 71, so B waits
    // for level 4.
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
    // A at 210 takes three levels instead of the promised two, and B follows at level 4. The
    // faults come job by job, with the story's end last.
    const std::vector<JobPace> jobs = PlayForward(NarrativeLoader::Parse(Story(210, 70)), Economy{});
    const std::vector<std::string> faults = PacingFaults(jobs, promised);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "A: paid at level 3, the table promises 2");
    EXPECT_EQ(faults[1], "B: not in the table");
    EXPECT_EQ(faults[2], "the story ends at level 4, outside 1850-2020");
}

} // namespace

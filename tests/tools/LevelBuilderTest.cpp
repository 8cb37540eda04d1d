/*
 * Builds levels from word lists and a plan of sections, then has them judged by LevelCheck or
 * searched for certain words. LevelBuilder takes the lists and a seed; Build turns the plan into
 * one flat run of levels, or returns nothing and writes the reason to error. That is why the tests
 * assert the size before they look at levels. The last two tests lay out boards from fixed words
 * without a builder.
 */
#include "tools/level-builder/LevelBuilder.hpp"

#include "tools/level-builder/BoardLayout.hpp"
#include "tools/level-check/LevelCheck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Answers, extra words and blocked words. The three answers in braces are each barred from an
// opening for a reason of their own: tier 2, tier 3, and late though of tier 1.
WordLists SmallLists()
{
    return {{"کتاب",  "تاب",   "باک",  "کتان",   "نان",   "بانک",       "تنبک",      "باتک",
             "کابین", "بنیان", "بینا", "نابینا", "تابان", "یکتا",       "کاشی",      "شاکی",
             "آشتی",  "ناشی",  "نیش",  "بیشتر",  "شیر",   "تیر",        "بیت",       "زیبا",
             "زبان",  "نیاز",  "باز",  "ناز",    "شیرین", {"تنبان", 2}, {"کاتب", 3}, {"تابوت", 1, true}},
            {"تاک", "کنت", "بنا", "ابن", "تاکی"},
            {"کیش"}};
}

std::vector<SectionPlan> SmallPlan()
{
    // Opening sections: everyday answers only, no late words.
    return {{0, {{4, 3, 3, 0, 3, 1, false}, {4, 3, 3, 1, 3, 1, false}}},
            {1, {{5, 3, 4, 0, 3, 1, false}}},
            {2, {{5, 3, 4, 1, 3, 1, false}}}};
}

} // namespace

TEST(LevelBuilder, SameListsAndSeedGiveTheSameLevels)
{
    std::string error;
    const auto first = LevelBuilder(SmallLists(), 7).Build(SmallPlan(), error);
    // Two failed builds would be equal as well, so the count comes first: two levels in section 0
    // and one each in sections 1 and 2.
    ASSERT_EQ(first.size(), 4u) << error;
    EXPECT_EQ(LevelBuilder(SmallLists(), 7).Build(SmallPlan(), error), first);
}

TEST(LevelBuilder, BuiltLevelsPassTheCheck)
{
    std::string error;
    const auto levels = LevelBuilder(SmallLists(), 3).Build(SmallPlan(), error);
    ASSERT_FALSE(levels.empty()) << error;
    const LevelCheck check(SmallLists());
    for (const auto& level : levels) {
        EXPECT_EQ(check.CheckLevel(level), std::vector<std::string>{});
        // The reference points into levels, so its distance from the start is the index, and the
        // first level must be number 1. A loop over copies would break this.
        EXPECT_EQ(level.level, &level - levels.data() + 1);
    }
}

TEST(LevelBuilder, TheOpeningTakesEverydayWordsOnly)
{
    LevelShape opening{5, 3, 5, 0, 3};
    opening.maxTier = 1;
    opening.lateWords = false;
    std::string error;
    const auto levels = LevelBuilder(SmallLists(), 5).Build({{0, {opening, opening, opening}}}, error);
    ASSERT_EQ(levels.size(), 3u) << error;
    for (const auto& level : levels) {
        for (const char* word : {"تنبان", "کاتب", "تابوت"})
            EXPECT_EQ(level.ValidWords.find(word), std::string::npos) << level.ValidWords;
    }
}

// The shipped lists, a short game of every wheel size: every level and every rule between
// levels passes the check.
TEST(LevelBuilder, ShippedListsGiveLevelsThatKeepEveryRule)
{
    std::string error;
    const auto lists = WordLists::Load(std::filesystem::path(ZOLAN_SOURCE_DIR) / "content" / "words", error);
    ASSERT_TRUE(lists) << error;
    LevelShape opening{4, 3, 3, 0, 3};
    opening.maxTier = 1;
    opening.lateWords = false;
    // Copied from opening, so tier 1 and no late words carry over, and on into rows; later and
    // longest start from the defaults.
    LevelShape first = opening;
    first.wheel = 5;
    first.minAnswers = 4;
    first.maxAnswers = 5;
    LevelShape rows = first;
    rows.gameTypeIndex = 1;
    LevelShape later{6, 5, 6, 0, 5};
    later.maxShortAnswers = 1;
    LevelShape longest{8, 6, 8, 0, 5};
    longest.maxShortAnswers = 1;
    const std::vector<SectionPlan> plan = {{0, std::vector<LevelShape>(20, opening)},
                                           {1, std::vector<LevelShape>(40, first)},
                                           {2, std::vector<LevelShape>(30, rows)},
                                           {3, std::vector<LevelShape>(40, later)},
                                           {5, std::vector<LevelShape>(30, longest)}};
    const auto levels = LevelBuilder(*lists, 2).Build(plan, error);
    ASSERT_EQ(levels.size(), 160u) << error;
    // CheckLevel judges a level by itself, CheckGame the levels against one another.
    const LevelCheck check(*lists);
    for (const auto& level : levels) EXPECT_EQ(check.CheckLevel(level), std::vector<std::string>{});
    EXPECT_EQ(check.CheckGame(levels), std::vector<std::string>{});
}

TEST(LevelBuilder, ReportsAPlanTheListsCannotFill)
{
    std::string error;
    EXPECT_TRUE(LevelBuilder(SmallLists(), 1).Build({{1, {{8, 9, 9, 0}}}}, error).empty());
    EXPECT_NE(error.find("section 1 level 0"), std::string::npos) << error;
}

TEST(LevelBuilder, ALevelCanBeMadeRoundAGivenWord)
{
    LevelShape first{5, 3, 3, 0, 3, 1, false};
    first.base = "کابین";
    std::string error;
    const auto levels = LevelBuilder(SmallLists(), 4).Build({{0, {first}}}, error);
    ASSERT_EQ(levels.size(), 1u) << error;
    EXPECT_NE(levels[0].ValidWords.find("کابین"), std::string::npos) << levels[0].ValidWords;
    // Formable both ways means the same letters the same number of times, so the wheel is کابین in
    // some order.
    EXPECT_TRUE(IsFormable(levels[0].Word, "کابین") && IsFormable("کابین", levels[0].Word)) << levels[0].Word;

    // کاشی has four letters, so the wheel shrinks with it. With شاکی that makes two answers where
    // the shape asks for three.
    first.wheel = 4;
    first.base = "کاشی"; // its wheel spells one other answer only
    EXPECT_TRUE(LevelBuilder(SmallLists(), 4).Build({{0, {first}}}, error).empty());
    EXPECT_NE(error.find("no level can be made round کاشی"), std::string::npos) << error;
}

TEST(LevelBuilder, CrosswordsCrossOnEqualLetters)
{
    const Board board = LayOutCrossword({"کتاب", "تاب", "باک"}, 9, 3);
    ASSERT_EQ(board.words.size(), 3u);
    std::size_t letters = 0;
    for (const auto& cell : board.Map) letters += cell.empty() ? 0 : 1;
    EXPECT_EQ(letters, 10u - 2u); // two crossings share a cell each
}

TEST(LevelBuilder, RowBoardsPutEachWordRightAlignedOnItsOwnRow)
{
    const Board board = LayOutRows({"کتاب", "تاب"});
    EXPECT_EQ(board.X, 4);
    EXPECT_EQ(board.Y, 2);
    // Cells run along the rows from the left, so a word's first letter has the highest index. تاب,
    // given second, takes the top row and leaves one empty cell at its left.
    EXPECT_EQ(board.Map, (std::vector<std::string>{"", "ب", "ا", "ت", "ب", "ا", "ت", "ک"}));
}

#include "tools/level-builder/LevelBuilder.hpp"

#include "tools/level-builder/BoardLayout.hpp"
#include "tools/level-check/LevelCheck.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

WordLists SmallLists()
{
    return {{"کتاب", "تاب", "باک", "کتان", "نان", "بانک", "تنبک", "باتک", "کابین", "بنیان", "بینا", "نابینا", "تابان", "یکتا",
                "کاشی", "شاکی", "آشتی", "ناشی", "نیش", "بیشتر", "شیر", "تیر", "بیت", "زیبا", "زبان", "نیاز", "باز", "ناز"},
        {"تاک", "کنت", "بنا", "ابن", "تاکی"},
        {"کیش"}};
}

std::vector<SectionPlan> SmallPlan()
{
    return {{0, {{4, 3, 3, 0}, {4, 3, 3, 1}}}, {1, {{5, 3, 4, 0}}}, {2, {{5, 3, 4, 1}}}};
}

} // namespace

TEST(LevelBuilder, SameListsAndSeedGiveTheSameLevels)
{
    std::string error;
    const auto first = LevelBuilder(SmallLists(), 7).Build(SmallPlan(), error);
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
        EXPECT_EQ(level.level, &level - levels.data() + 1);
    }
}

TEST(LevelBuilder, ReportsAPlanTheListsCannotFill)
{
    std::string error;
    EXPECT_TRUE(LevelBuilder(SmallLists(), 1).Build({{1, {{7, 9, 9, 0}}}}, error).empty());
    EXPECT_NE(error.find("section 1 level 0"), std::string::npos) << error;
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
    EXPECT_EQ(board.Map, (std::vector<std::string>{"", "ب", "ا", "ت", "ب", "ا", "ت", "ک"}));
}

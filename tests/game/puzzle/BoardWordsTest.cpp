#include "game/puzzle/BoardWords.hpp"

#include <gtest/gtest.h>

namespace {

// A 4 x 3 board.
std::vector<std::string> Board()
{
    // Row 0 holds "کتاب" written right to left: ب is leftmost, ک rightmost.
    // Column 3 (rightmost) holds ک ا ر down: "کار". Row 2 has a two-letter run.
    return {
        "ب", "ا", "ت", "ک", "", "", "", "ا", "", "ن", "", "ر",
    };
}

} // namespace

TEST(BoardWords, CrosswordBoardsReadAcrossRightToLeftThenDown)
{
    const auto words = CutBoardWords(Board(), 4, 3, GameplayType::Tarsel);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0], (BoardWord{"کتاب", {3, 2, 1, 0}}));
    EXPECT_EQ(words[1], (BoardWord{"کار", {3, 7, 11}}));
}

TEST(BoardWords, RowBoardsHaveNoDownWords)
{
    const auto words = CutBoardWords(Board(), 4, 3, GameplayType::Kavrin);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "کتاب");
}

TEST(BoardWords, ShortRunsAndMissingCellsFormNoWord)
{
    // Two letters between empty cells, and a map shorter than X x Y.
    EXPECT_TRUE(CutBoardWords({"", "د", "ر", ""}, 4, 1, GameplayType::Tarsel).empty());
    EXPECT_TRUE(CutBoardWords({"د", "ر"}, 3, 3, GameplayType::Tarsel).empty());
    EXPECT_TRUE(CutBoardWords({"د", "ر", "ب"}, 0, 3, GameplayType::Tarsel).empty());
}

TEST(BoardWords, ArabicYehReadsAsPersianYeh)
{
    const auto words = CutBoardWords({"ر", "\xD9\x8A", "ش"}, 3, 1, GameplayType::Kavrin);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "شیر");
}

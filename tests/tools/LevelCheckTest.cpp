#include "tools/level-check/LevelCheck.hpp"

#include "game/puzzle/DataHandler.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>

namespace {

// "تاک" stands in for a blocked word.
WordLists Lists()
{
    return {{"کتاب", "تاب", "تا"}, {"باک"}, {"تاک"}};
}

// کتاب across the top (first letter rightmost), تاب down from its ت.
GameLevel Crossword()
{
    GameLevel level;
    level.level = 1;
    level.X = 4;
    level.Y = 3;
    level.Word = "تکبا";
    level.ValidWords = "کتاب|تاب";
    level.Map = {"ب", "ا", "ت", "ک", "", "", "ا", "", "", "", "ب", ""};
    level.ExtraWords = {"باک"};
    level.Stars.assign(12, false);
    return level;
}

// The same words, one a row, right-aligned; letters stacked in columns are no words here.
GameLevel Rows()
{
    GameLevel level = Crossword();
    level.gameTypeIndex = 1;
    level.Y = 2;
    level.ValidWords = "تاب|کتاب";
    level.Map = {"", "ب", "ا", "ت", "ب", "ا", "ت", "ک"};
    level.Stars.assign(8, false);
    return level;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& text)
{
    for (const auto& problem : problems) {
        if (problem.find(text) != std::string::npos) return true;
    }
    return false;
}

} // namespace

TEST(LevelCheck, SoundLevelsPass)
{
    const LevelCheck check(Lists());
    EXPECT_EQ(check.CheckLevel(Crossword()), std::vector<std::string>{});
    GameLevel rows = Rows();
    rows.sectionIndex = 2;
    EXPECT_EQ(check.CheckLevel(rows), std::vector<std::string>{});
}

TEST(LevelCheck, ReportsEachKindOfBrokenLevel)
{
    struct Case {
        const char* name;
        std::function<void(GameLevel&)> breakIt;
        const char* expected;
    };
    const Case cases[] = {
        {"letter under ک touching ا", [](GameLevel& l) { l.Map[7] = "ا"; }, "unintended run of two letters"},
        {"wheel without ب", [](GameLevel& l) { l.Word = "تکسا"; }, "answer کتاب cannot be spelt from the wheel"},
        {"blocked extra word", [](GameLevel& l) { l.ExtraWords.push_back("تاک"); }, "extra word تاک is a blocked word"},
        {"two-letter answer", [](GameLevel& l) { l.ValidWords += "|تا"; }, "answer تا is shorter than three letters"},
        {"board word not listed", [](GameLevel& l) { l.ValidWords = "کتاب"; }, "board word تاب is not an answer"},
        {"answer not on board", [](GameLevel& l) { l.ValidWords += "|باک"; }, "answer باک is not on the board"},
        {"answer not in our lists", [](GameLevel& l) { l.ValidWords += "|بتا"; }, "answer بتا is not in our word lists"},
        {"lone letter", [](GameLevel& l) { l.Map[8] = "ک"; }, "letter in cell 8 belongs to no word"},
        {"extra word also an answer", [](GameLevel& l) { l.ExtraWords.push_back("تاب"); }, "extra word تاب is also an answer"},
        {"map smaller than the board", [](GameLevel& l) { l.Map.pop_back(); }, "board is not 4 x 3 cells"},
        {"three-letter wheel", [](GameLevel& l) { l.Word = "تبا"; }, "wheel has 3 letters"},
        {"row board in a crossword section", [](GameLevel& l) { l.sectionIndex = 3; l.gameTypeIndex = 1; }, "board kind does not match its section"},
    };
    const LevelCheck check(Lists());
    for (const auto& c : cases) {
        GameLevel level = Crossword();
        c.breakIt(level);
        const auto problems = check.CheckLevel(level);
        EXPECT_TRUE(Mentions(problems, c.expected)) << c.name << ": " << testing::PrintToString(problems);
    }
}

class LevelCheckStore : public testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("levels-check-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(_folder);
        DataHandler::UseFolderInPlace(_folder);
        for (int section = 0; section < LevelCheck::kCountOfSections; ++section) Store(section, 0, section + 1);
    }
    void TearDown() override
    {
        DataHandler::UseFolderInPlace({});
        std::filesystem::remove_all(_folder);
    }
    void Store(int section, int index, int number)
    {
        GameLevel level = section > 0 && section % 2 == 0 ? Rows() : Crossword();
        level.level = number;
        level.sectionIndex = section;
        level.levelIndex = index;
        DataHandler::SetLevel(section, index, level.ToJson());
    }
    std::filesystem::path _folder;
};

TEST_F(LevelCheckStore, AStoreWithEverySectionPasses)
{
    EXPECT_EQ(LevelCheck(Lists()).CheckStore(), std::vector<std::string>{});
}

TEST_F(LevelCheckStore, ReportsWhatTheLevelChoiceCannotLiveWith)
{
    DataHandler::DeleteData(4, 0);
    Store(1, 1, 2);
    Store(9, 0, 20);
    DataHandler::SetLevel(5, 7, "{\"level\":");
    const auto problems = LevelCheck(Lists()).CheckStore();
    EXPECT_TRUE(Mentions(problems, "section 4 has no levels"));
    EXPECT_TRUE(Mentions(problems, "level number is used twice"));
    EXPECT_TRUE(Mentions(problems, "section 9 is never played"));
    EXPECT_TRUE(Mentions(problems, "unreadable rows: 1"));
}

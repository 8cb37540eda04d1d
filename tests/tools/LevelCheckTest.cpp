/*
 * Hands levels, whole games, a level store and word lists to the checks and reads the list of
 * problems that comes back; an empty list means sound. The table tests pair an input with a piece
 * of the message it must cause, and since only part of a text is matched, further problems may
 * stand beside it. Crossword and Rows are sound levels to start from, while Played gives bare
 * levels for the checks between levels. The store tests go through DataHandler, which must first
 * be pointed at their own folder.
 */
#include "tools/level-check/LevelCheck.hpp"

#include "game/puzzle/DataHandler.hpp"
#include "tools/level-check/ListCheck.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

namespace {

// "تاک" stands in for a blocked word; کاتب is literary, تابوت literary and late.
WordLists Lists()
{
    // In order: answers, extra words, blocked words. تا is among the answers, so the two-letter
    // case fails for its length and not for being unknown.
    return {{"کتاب", "تاب", "تا", {"کاتب", 3}, {"تابوت", 3, true}}, {"باک"}, {"تاک"}};
}

// کتاب across the top (first letter rightmost), تاب down from its ت.
GameLevel Crossword()
{
    GameLevel level;
    level.level = 1;
    level.X = 4;
    level.Y = 3;
    // Read round the circle in this order, wrapping at the end, the wheel spells none of the
    // words. Backwards from ت it gives تاب, which the check lets pass.
    level.Word = "تکبا";
    level.ValidWords = "کتاب|تاب";
    // A cell's index is row * 4 + column. The ت of کتاب in cell 2 is shared; the ا and ب of تاب
    // follow four cells apart, in 6 and 10.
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
    // Cell 7 is row 1, column 3, right beside the ا in cell 6, so a letter there makes a run of
    // two. Cell 8 is row 2, column 0, with nothing in cells 4 and 9 next to it, so its letter is
    // part of no word.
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
        {"row board in a crossword section",
         [](GameLevel& l) {
             l.sectionIndex = 3;
             l.gameTypeIndex = 1;
         },
         "board kind does not match its section"},
        {"nine-letter wheel", [](GameLevel& l) { l.Word = "تکباتکبات"; }, "wheel has 9 letters"},
        {"literary answer in the opening", [](GameLevel& l) { l.ValidWords += "|کاتب"; },
         "answer کاتب of tier 3 in an opening section"},
        {"late answer in the opening",
         [](GameLevel& l) {
             // تابوت needs two ت and a و; the wheel has one ت, so both letters are added to make
             // the word spellable.
             l.Word += "وت";
             l.ValidWords += "|تابوت";
         },
         "late word تابوت in an opening section"},
        {"two literary answers",
         [](GameLevel& l) {
             // Away from section 0, so the opening's own rule on tier 3 does not come in.
             l.sectionIndex = 5;
             l.Word += "وت";
             l.ValidWords += "|کاتب|تابوت";
         },
         "2 answers of tier 3"},
        {"two short answers late in the game",
         [](GameLevel& l) {
             // The repeated تاب counts twice: entries of the answer text are counted, not
             // different words.
             l.sectionIndex = 3;
             l.ValidWords += "|تاب";
         },
         "2 three-letter answers"},
        {"too many extra words", [](GameLevel& l) { l.ExtraWords.assign(7, "باک"); }, "7 extra words for 2 answers"},
        {"everyday word turned down", [](GameLevel& l) { l.ValidWords = "کتاب"; },
         "everyday word تاب can be spelt but is not accepted"},
        {"wheel spelling an answer", [](GameLevel& l) { l.Word = "تابک"; }, "the wheel تابک spells کتاب"},
        {"wheel spelling an extra word round its end", [](GameLevel& l) { l.Word = "اکتب"; }, "the wheel اکتب spells باک"},
        {"no answer using the whole wheel",
         [](GameLevel& l) {
             l.Word = "تکباس";
             l.ExtraWords.clear();
         },
         "no answer uses every letter of the wheel"},
        {"board wider than the screen",
         [](GameLevel& l) {
             // Map and Stars grow to 10 x 3 = 30 cells, so the cell count still fits and the width
             // is what is wrong.
             l.X = 10;
             l.Map.resize(30);
             l.Stars.resize(30);
         },
         "board of 10 x 3 is larger than the screen shows"},
    };
    const LevelCheck check(Lists());
    for (const auto& c : cases) {
        // A fresh sound level for each case, so changes do not add up.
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
        // Must come before Store, since SetLevel takes no folder and writes wherever DataHandler
        // points. The setting belongs to the class, not to an object, so it would outlast this
        // test if TearDown did not replace it before deleting the folder.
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
        // Even sections from 2 on hold row boards; 0 is even too but takes a crossword, hence the
        // first condition.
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
    // SetUp numbers levels section + 1, so 2 already belongs to section 1, index 0.
    Store(1, 1, 2);
    Store(9, 0, 20);
    // JSON cut off after its first key: such a row is counted and does not end the check.
    DataHandler::SetLevel(5, 7, "{\"level\":");
    const auto problems = LevelCheck(Lists()).CheckStore();
    EXPECT_TRUE(Mentions(problems, "section 4 has no levels"));
    EXPECT_TRUE(Mentions(problems, "level number is used twice"));
    EXPECT_TRUE(Mentions(problems, "section 9 is never played"));
    EXPECT_TRUE(Mentions(problems, "unreadable rows: 1"));
}

namespace {

// No board is filled in: CheckGame is given wheels, answers and numbers to compare across levels.
GameLevel Played(int number, int section, const std::string& wheel, const std::string& answers)
{
    GameLevel level;
    level.level = number;
    level.sectionIndex = section;
    level.Word = wheel;
    level.ValidWords = answers;
    return level;
}

} // namespace

TEST(LevelCheckGame, ReportsAnswersAndWheelsThatComeBackTooSoonAndAFlatRamp)
{
    struct Case {
        const char* name;
        std::vector<GameLevel> levels;
        const char* expected;
    };
    // The numbers keep other rules out of the way. In the first case کتاب returns after 39 or 40
    // levels, beyond the 30 of the second, where 1 and 31 show that a distance of exactly 30 still
    // counts. تابک has the letters of کتاب in another order and is held to be the same wheel.
    // Growth is compared between sections 1 and 3 and between 2 and 4: wheels of 5 then 4 letters,
    // 2 answers then 1.
    const Case cases[] = {
        {"five uses",
         {Played(1, 1, "کتاب", "کتاب"), Played(40, 1, "رمان", "کتاب"), Played(80, 1, "سیب", "کتاب"),
          Played(120, 1, "نان", "کتاب"), Played(160, 1, "آب", "کتاب")},
         "answer کتاب is used in 5 levels"},
        {"back within 30 levels",
         {Played(1, 1, "کتاب", "کتاب"), Played(31, 1, "رمان", "کتاب")},
         "answer کتاب comes back within 30 levels: 1 and 31"},
        {"three shared answers",
         {Played(1, 1, "کتابن", "کتاب|تاب|بنا"), Played(40, 1, "رمانکتابی", "کتاب|تاب|بنا")},
         "level 40 shares 3 answers with level 1"},
        {"wheels one letter apart",
         {Played(1, 1, "کتاب", "کتاب"), Played(51, 1, "کتان", "کتان")},
         "level 51 has a wheel one letter from level 1"},
        {"the same wheel far on",
         {Played(1, 1, "کتاب", "کتاب"), Played(300, 1, "تابک", "تاب")},
         "level 300 has the wheel of level 1"},
        {"a harder section with shorter wheels",
         {Played(1, 1, "کتابی", "کتاب"), Played(100, 3, "سبزی", "سبزی")},
         "section 3 after section 1: wheels do not grow"},
        {"a harder section with fewer answers",
         {Played(1, 2, "کتابی", "کتاب|تاب"), Played(100, 4, "سبزیان", "سبزی")},
         "section 4 after section 2: levels do not get more answers"},
    };
    const LevelCheck check(Lists());
    for (const auto& c : cases) {
        const auto problems = check.CheckGame(c.levels);
        EXPECT_TRUE(Mentions(problems, c.expected)) << c.name << ": " << testing::PrintToString(problems);
    }
    // Wheels of 4, 5 and 7 letters with 1, 2 and 3 answers, and no answer shared. رمان is not in
    // Lists(), so passing also shows that CheckGame does not ask for listed answers.
    const std::vector<GameLevel> sound = {Played(1, 0, "کتاب", "تاب"), Played(32, 1, "رمانه", "رمان|نامه"),
                                          Played(90, 3, "خانواده", "خانواده|دانه|خوان")};
    EXPECT_EQ(check.CheckGame(sound), std::vector<std::string>{});
}

namespace {

// An opening of n levels in order, each with the wheel and the answer count the function gives.
std::vector<GameLevel> Opening(int n, const std::function<std::pair<int, int>(int)>& shape)
{
    std::vector<GameLevel> levels;
    const std::string letters = "کتابیرمنهس";
    for (int i = 0; i < n; ++i) {
        const auto [wheel, answers] = shape(i);
        GameLevel level = Played(i + 1, 0, "", "");
        level.levelIndex = i;
        // The start moves on one letter a level: for i = 8 and four letters it takes places 8, 9,
        // 0 and 1, so wheels of one size come round again every ten levels. Letters picks whole
        // letters; indexing the string itself would give single bytes of its UTF-8 text.
        for (int k = 0; k < wheel; ++k) level.Word += Letters(letters)[static_cast<std::size_t>((i + k) % 10)];
        // For i = 3 the answers are a30, a31 and so on. With up to ten answers a level, none
        // occurs twice in the opening.
        for (int k = 0; k < answers; ++k) level.ValidWords += (k ? "|" : "") + std::string("a") + std::to_string(i * 10 + k);
        levels.push_back(level);
    }
    return levels;
}

bool Has(const std::vector<std::string>& problems, const std::string& text)
{
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

} // namespace

TEST(LevelCheckGame, TheOpeningRisesInItsOrderAndEachStretchAfterItIsHarder)
{
    const LevelCheck check(Lists());
    // Four letters, then five, answers growing every twenty levels: sound.
    auto rising = Opening(100, [](int i) { return std::pair{i < 20 ? 4 : 5, 3 + i / 20}; });
    // By its end the opening has reached five letters and 3 + 99 / 20 = 7 answers; this level has
    // seven letters and seven answers, so the step out of the opening is upward.
    rising.push_back(Played(200, 1, "کتابیرم", "a|b|c|d|e|f|g"));
    const auto sound = check.CheckGame(rising);
    EXPECT_FALSE(Has(sound, "plateau")) << testing::PrintToString(sound);
    EXPECT_FALSE(Has(sound, "shrinks")) << testing::PrintToString(sound);

    // Sixty levels and more of one shape.
    const auto flat = check.CheckGame(Opening(100, [](int) { return std::pair{5, 4}; }));
    // Stretches of twenty levels are compared; with five letters and four answers throughout,
    // 61-80 is equal to 1-20.
    EXPECT_TRUE(Has(flat, "a plateau in the opening: levels 61-80 are no harder than levels 1-20"))
        << testing::PrintToString(flat);

    // A wheel that shrinks while the opening is played in order.
    const auto shrinking = check.CheckGame(Opening(30, [](int i) { return std::pair{i == 10 ? 4 : 5, 3}; }));
    EXPECT_TRUE(Has(shrinking, "level 11: the opening's wheel shrinks from 5 to 4 letters")) << testing::PrintToString(shrinking);

    // The first random sections no harder than the end of the opening.
    auto dip = Opening(20, [](int) { return std::pair{6, 5}; });
    // Four letters and two answers after an opening of six letters and five answers. The message
    // names sections 1 and 2 although only section 1 has a level.
    dip.push_back(Played(100, 1, "کتاب", "a|b"));
    EXPECT_TRUE(Has(check.CheckGame(dip), "a plateau: sections 1 and 2 are no harder than levels 1-20"));
}

TEST(LevelCheckGame, TheTutorialWordIsAnEverydayAnswerOfTheFirstLevel)
{
    const LevelCheck check(Lists());
    GameLevel first = Crossword();
    first.levelIndex = 0;
    EXPECT_EQ(check.CheckTutorial({first}, "کتاب"), std::vector<std::string>{});
    EXPECT_TRUE(Has(check.CheckTutorial({first}, "باک"), "the tutorial word باک is not an answer of level 1"));
    // کاتب becomes an answer now, so what is left to report is its tier 3.
    first.ValidWords += "|کاتب";
    EXPECT_TRUE(Has(check.CheckTutorial({first}, "کاتب"), "the tutorial word کاتب is not an everyday answer"));
    // The level number is still 1; the first level is found by its index 0.
    first.levelIndex = 1;
    EXPECT_TRUE(Has(check.CheckTutorial({first}, "کتاب"), "there is no first level"));
}

TEST(LevelCheckLists, ReportsInflectedExtraWordsItCanTellByShape)
{
    // The fourth list ties words to kinds. مردم looks like a past tense of مردن but stands among
    // the answers; بازوبند begins with ب and ends in ند like a verb form and is marked as a
    // headword, while بلند must pass with no such mark.
    const WordLists lists{
        {"کتاب", "رفتن", "مردن", "مردم"},
        {"کتابها", "رفتم", "نرفتند", "نمیدانم", "خودش", "کتابخانه", "رفته", "تمدید", "بگویید", "بسازیم", "بازوبند", "بلند"},
        {},
        {{"بازوبند", "headword"}}};
    const auto problems = CheckInflections(lists);
    for (const char* expected : {"کتابها is a plural", "رفتم is a past-tense", "نرفتند is a past-tense", "نمیدانم is a negated",
                                 "خودش is خود with", "بگویید is an imperative", "بسازیم is an imperative"}) {
        EXPECT_TRUE(Mentions(problems, expected)) << expected << ": " << testing::PrintToString(problems);
    }
    for (const char* headword : {"کتابخانه", "رفته", "تمدید", "مردم", "بازوبند", "بلند"})
        EXPECT_FALSE(Mentions(problems, headword)) << headword;
}

TEST(LevelCheckLists, HoldsEveryListToTheKindsAndShapesTheBoardsKeepOut)
{
    struct Case {
        const char* name;
        WordLists lists;
        const char* expected; // empty: no problem at all
    };
    const std::vector<std::pair<std::string, std::string>> none;
    // The kinds weapon and death go with the late mark: نیزه fails without it, and تابوت fails
    // with the mark but no kind. Religious words may be extras but not answers; proper nouns may
    // not even be extras. The kind headword lets a word off the tests for doubled letters and
    // plurals, and does not count as a second kind beside death. دوستان is reported because دوست
    // is listed too; in پرندگان the ه of پرنده has turned into گ.
    const Case cases[] = {
        {"a religious word on the boards",
         {{"نماز"}, {}, {}, {{"نماز", "religious"}}},
         "نماز is religious and kept off the boards"},
        {"a religious word among the extras", {{"کتاب"}, {"نماز"}, {}, {{"نماز", "religious"}}}, ""},
        {"a proper noun among the extras", {{"کتاب"}, {"آبادان"}, {}, {{"آبادان", "proper"}}}, "آبادان is proper and in no list"},
        {"a war word not marked late", {{"نیزه"}, {}, {}, {{"نیزه", "weapon"}}}, "نیزه is weapon but not marked late"},
        {"a late word with no kind", {{{"تابوت", 1, true}}, {}, {}, none}, "تابوت is marked late with no kind"},
        {"a late word with its kind", {{{"تابوت", 1, true}}, {}, {}, {{"تابوت", "death"}}}, ""},
        {"a kind nobody knows", {{"کتاب"}, {}, {}, {{"کتاب", "cheerful"}}}, "kind cheerful is none of ours"},
        {"two kinds", {{"کتاب"}, {}, {}, {{"کتاب", "proper"}, {"کتاب", "brand"}}}, "کتاب has two kinds"},
        {"an answer that is also an extra", {{"کتاب"}, {"کتاب"}, {}, none}, "کتاب is an answer and an extra"},
        {"an answer that is also blocked", {{"کتاب"}, {}, {"کتاب"}, none}, "کتاب is an answer and blocked"},
        {"a doubled yeh without its hamza", {{"پروتیین"}, {}, {}, none}, "پروتیین looks misspelt without its hamza"},
        {"a doubled waw without its hamza", {{"مسوول"}, {}, {}, none}, "مسوول looks misspelt without its hamza"},
        {"a doubled yeh the word is spelt with", {{"تعیین"}, {}, {}, {{"تعیین", "headword"}}}, ""},
        {"ی after a vowel", {{"پاییز"}, {}, {}, none}, ""},
        {"a plural made with ان", {{"دوست", "دوستان"}, {}, {}, none}, "دوستان looks like a plural made with ان of دوست"},
        {"a plural made with گان", {{"پرنده", "پرندگان"}, {}, {}, none}, "پرندگان looks like a plural made with ان of پرنده"},
        {"a headword shaped like a plural", {{"بار", "باران"}, {}, {}, {{"باران", "headword"}}}, ""},
        {"a late word called a headword too", {{{"تشییع", 1, true}}, {}, {}, {{"تشییع", "death"}, {"تشییع", "headword"}}}, ""},
    };
    for (const auto& c : cases) {
        const auto problems = CheckKinds(c.lists);
        // An empty text needs its own branch: Mentions would find it in whatever problem there is
        // and nowhere in an empty list, the reverse of what is meant.
        if (std::string(c.expected).empty())
            EXPECT_EQ(problems, std::vector<std::string>{}) << c.name;
        else
            EXPECT_TRUE(Mentions(problems, c.expected)) << c.name << ": " << testing::PrintToString(problems);
    }
}

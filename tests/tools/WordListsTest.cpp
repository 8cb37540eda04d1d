/*
 * Checks the shipped Persian word lists and the loader that reads them. Shipped() loads the lists
 * once and the content tests share them, looking at letters, lengths, tiers, duplicates and
 * overlaps. The spelling test gathers three dictionaries into one set and asks Spelt about each
 * answer; it is skipped when the system's dictionaries are missing. The last two tests write small
 * list files to a temporary folder and check what WordLists::Load accepts and what its errors say.
 */
#include "tools/level-builder/WordLists.hpp"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <unordered_set>

namespace {

// The lists are loaded on the first call and kept. If loading fails, the failure is recorded then
// and empty lists are returned, so later tests run on nothing rather than crash.
const WordLists& Shipped()
{
    static const WordLists lists = [] {
        std::string error;
        auto loaded = WordLists::Load(std::filesystem::path(ZOLAN_SOURCE_DIR) / "content" / "words", error);
        EXPECT_TRUE(loaded.has_value()) << error;
        return loaded.value_or(WordLists{});
    }();
    return lists;
}

std::vector<std::string> AnswerTexts()
{
    std::vector<std::string> out;
    for (const auto& answer : Shipped().answers) out.push_back(answer.text);
    return out;
}

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // is not replaced again. The searched text must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Words of a list file, one a line, cut at a "/" (hunspell's flags), Arabic yeh and kaf made Persian.
void ReadWords(const std::filesystem::path& file, std::unordered_set<std::string>& out)
{
    // A file that cannot be opened yields no lines and leaves the set as it was. The spelling test
    // relies on this to notice a missing dictionary.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (const auto slash = line.find('/'); slash != std::string::npos) line.resize(slash);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The same two replacements are made in ReadGzipWords. Without them a dictionary word
        // typed with the Arabic letters would not match our spelling of it, as the set compares
        // bytes.
        Replace(line, "\xD9\x8A", "\xDB\x8C");
        Replace(line, "\xD9\x83", "\xDA\xA9");
        out.insert(line);
    }
}

// tesseract's Persian word list, taken out of its trained data.
bool ReadTesseractWords(std::unordered_set<std::string>& out)
{
    const std::filesystem::path data = "/usr/share/tesseract-ocr/5/tessdata/fas.traineddata";
    if (!std::filesystem::exists(data)) return false;
    // The random number keeps test programs running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("tessdata-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    // The prefix ends in "fas." because combine_tessdata appends each component's name to it,
    // giving files such as "fas.lstm-word-dawg".
    const std::string prefix = (folder / "fas.").string();
    const std::string command = "combine_tessdata -u '" + data.string() + "' '" + prefix +
                                "' >/dev/null 2>&1 && dawg2wordlist '" + prefix + "lstm-unicharset' '" + prefix +
                                "lstm-word-dawg' '" + prefix + "words' >/dev/null 2>&1";
    // The commands are joined with &&, so the result is 0 only if both the unpacking and the
    // listing worked. Otherwise nothing is added to the set.
    const bool made = std::system(command.c_str()) == 0;
    if (made) ReadWords(prefix + "words", out);
    std::filesystem::remove_all(folder);
    return made;
}

// The cspell word list kept beside the tests, one word a gzipped line.
bool ReadGzipWords(const std::filesystem::path& file, std::unordered_set<std::string>& out)
{
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in) return false;
    char line[512];
    // One call reads at most 511 bytes, so a longer line would arrive in pieces and be stored as
    // several words.
    while (gzgets(in, line, sizeof line)) {
        std::string word(line);
        while (!word.empty() && (word.back() == '\n' || word.back() == '\r')) word.pop_back();
        Replace(word, "\xD9\x8A", "\xDB\x8C");
        Replace(word, "\xD9\x83", "\xDA\xA9");
        out.insert(word);
    }
    gzclose(in);
    return true;
}

// Our lists write compounds joined (آشپزخانه, لاکپشت) where dictionaries often keep a space or
// a zero-width non-joiner: a compound passes when both its parts are dictionary words.
bool Spelt(const std::string& word, const std::unordered_set<std::string>& known)
{
    if (known.count(word)) return true;
    const auto letters = Letters(word);
    // Both parts need at least two letters, so words under four letters are not cut at all. The
    // six letters of لاکپشت are cut at 2, 3 and 4, and the cut at 3 gives لاک and پشت.
    for (std::size_t cut = 2; cut + 2 <= letters.size(); ++cut) {
        std::string head;
        std::string tail;
        // The parts are built letter by letter because a Persian letter takes more than one byte,
        // and a byte position could fall inside one.
        for (std::size_t i = 0; i < letters.size(); ++i) (i < cut ? head : tail) += letters[i];
        if (known.count(head) && known.count(tail)) return true;
    }
    return false;
}

} // namespace

TEST(WordLists, AreNormalisedPersian)
{
    const auto answers = AnswerTexts();
    for (const auto* list : {&answers, &Shipped().extras, &Shipped().blocked}) {
        // A fresh set for each list finds repeats within that list. Words shared between lists are
        // left to ListsDoNotOverlap.
        std::set<std::string> seen;
        for (const auto& word : *list) {
            EXPECT_EQ(word.find("\xD9\x8A"), std::string::npos) << word << ": Arabic yeh";
            EXPECT_EQ(word.find("\xD9\x83"), std::string::npos) << word << ": Arabic kaf";
            // A compound must be written joined, without the invisible non-joiner, which is not a
            // letter a player could place.
            EXPECT_EQ(word.find("\xE2\x80\x8C"), std::string::npos) << word << ": ZWNJ";
            for (const auto& letter : Letters(word)) EXPECT_TRUE(IsPersianLetter(letter)) << word << ": " << letter;
            EXPECT_TRUE(seen.insert(word).second) << word << " is listed twice";
        }
    }
}

TEST(WordLists, AnswersAreThreeToEightLettersWithATierAndExtrasThreeOrMore)
{
    EXPECT_GE(Shipped().answers.size(), 5000u);
    int longWords = 0;
    for (const auto& word : Shipped().answers) {
        const auto length = Letters(word.text).size();
        EXPECT_GE(length, 3u) << word.text;
        EXPECT_LE(length, 8u) << word.text;
        EXPECT_TRUE(word.tier >= 1 && word.tier <= 3) << word.text;
        // Adds 1 for a word of six letters or more and 0 otherwise.
        longWords += length >= 6;
    }
    EXPECT_GE(longWords, 2000);
    for (const auto& word : Shipped().extras) EXPECT_GE(Letters(word).size(), 3u) << word;
}

TEST(WordLists, ListsDoNotOverlap)
{
    const std::unordered_set<std::string> blocked(Shipped().blocked.begin(), Shipped().blocked.end());
    const auto texts = AnswerTexts();
    const std::unordered_set<std::string> answers(texts.begin(), texts.end());
    for (const auto& word : texts) EXPECT_FALSE(blocked.count(word)) << word << " is an answer and blocked";
    for (const auto& word : Shipped().extras) {
        EXPECT_FALSE(blocked.count(word)) << word << " is an extra and blocked";
        EXPECT_FALSE(answers.count(word)) << word << " is an extra and an answer";
    }
}

TEST(WordLists, EveryAnswerIsSpeltAsInADictionary)
{
    std::unordered_set<std::string> known;
    ReadWords("/usr/share/hunspell/fa_IR.dic", known);
    // Both system dictionaries are needed, since with one of them missing good words could be
    // reported as misspelt. The skip also ends the test here.
    if (known.empty() || !ReadTesseractWords(known)) GTEST_SKIP() << "myspell-fa or tesseract-ocr-fas is not installed";
    // This list is kept in the source tree, so failing to read it is a failure and not a reason to
    // skip.
    ASSERT_TRUE(
        ReadGzipWords(std::filesystem::path(ZOLAN_SOURCE_DIR) / "tests" / "tools" / "data" / "fa-words-cspell.txt.gz", known));
    for (const auto& word : AnswerTexts())
        EXPECT_TRUE(Spelt(word, known)) << word
                                        << " is in none of fa_IR.dic, tesseract's list and cspell's, whole or as two words";
}

TEST(WordLists, ACompoundIsSpeltWhenBothItsPartsAre)
{
    const std::unordered_set<std::string> known = {"لاک", "پشت", "کتاب"};
    EXPECT_TRUE(Spelt("کتاب", known));
    EXPECT_TRUE(Spelt("لاکپشت", known));
    // The cut at 3 finds لاک, but the rest, پشن, is unknown: one known part is not enough.
    EXPECT_FALSE(Spelt("لاکپشن", known));
    EXPECT_FALSE(Spelt("کتابپ", known)) << "a part of one letter is no word";
}

TEST(WordLists, AnAnswerLineGivesWordTierAndLateness)
{
    struct Case {
        const char* line;
        bool loads;
        int tier;
        bool late;
    };
    // Where the line must not load, the tier and lateness are placeholders that are not compared.
    const Case cases[] = {
        {"کتاب 1", true, 1, false},  {"تابوت 2 late", true, 2, true},   {"کتاب", false, 0, false},
        {"کتاب 4", false, 0, false}, {"کتاب 1 early", false, 0, false}, {"کتاب 1 late x", false, 0, false},
    };
    const auto folder = std::filesystem::temp_directory_path() / ("words-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    // The other two lists stay the same, so a different outcome comes from the answer line alone.
    std::ofstream(folder / "extras.txt") << "باک\n";
    std::ofstream(folder / "blocked.txt") << "# none\n";
    for (const auto& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it. Opening it again replaces the previous case's file.
        std::ofstream(folder / "answers.txt") << "# answers\n" << c.line << "\n";
        std::string error;
        const auto lists = WordLists::Load(folder, error);
        ASSERT_EQ(lists.has_value(), c.loads) << c.line << ": " << error;
        if (!lists) {
            // The error has to quote the refused line, so that whoever edits the list can find it.
            EXPECT_NE(error.find(c.line), std::string::npos) << error;
            continue;
        }
        // One answer from two lines shows that the "#" line is not taken for a word.
        ASSERT_EQ(lists->answers.size(), 1u);
        EXPECT_EQ(lists->answers[0].tier, c.tier) << c.line;
        EXPECT_EQ(lists->answers[0].late, c.late) << c.line;
    }
    std::filesystem::remove_all(folder);
}

TEST(WordLists, KindsAreReadWordByWordAndMayBeAbsent)
{
    const auto folder = std::filesystem::temp_directory_path() / ("kinds-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "answers.txt") << "کتاب 1\n";
    std::ofstream(folder / "extras.txt") << "باک\n";
    std::ofstream(folder / "blocked.txt") << "# none\n";
    std::string error;
    auto lists = WordLists::Load(folder, error);
    ASSERT_TRUE(lists) << error;
    EXPECT_TRUE(lists->kinds.empty());

    std::ofstream(folder / "kinds.txt") << "# kinds\nنماز religious\nباران headword\n";
    lists = WordLists::Load(folder, error);
    ASSERT_TRUE(lists) << error;
    // The pairs keep the order of the file. Neither word is in the lists written above, so a kind
    // may be given for a word that they lack.
    EXPECT_EQ(lists->kinds, (std::vector<std::pair<std::string, std::string>>{{"نماز", "religious"}, {"باران", "headword"}}));

    // This replaces the good file with a line that has no kind, which must make the whole load
    // fail.
    std::ofstream(folder / "kinds.txt") << "نماز\n";
    EXPECT_FALSE(WordLists::Load(folder, error));
    EXPECT_NE(error.find("is not \"word kind\""), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

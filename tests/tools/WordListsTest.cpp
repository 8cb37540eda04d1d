#include "tools/level-builder/WordLists.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <unordered_set>

namespace {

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

} // namespace

TEST(WordLists, AreNormalisedPersian)
{
    for (const auto* list : {&Shipped().answers, &Shipped().extras, &Shipped().blocked}) {
        std::set<std::string> seen;
        for (const auto& word : *list) {
            EXPECT_EQ(word.find("\xD9\x8A"), std::string::npos) << word << ": Arabic yeh";
            EXPECT_EQ(word.find("\xD9\x83"), std::string::npos) << word << ": Arabic kaf";
            EXPECT_EQ(word.find("\xE2\x80\x8C"), std::string::npos) << word << ": ZWNJ";
            for (const auto& letter : Letters(word)) EXPECT_TRUE(IsPersianLetter(letter)) << word << ": " << letter;
            EXPECT_TRUE(seen.insert(word).second) << word << " is listed twice";
        }
    }
}

TEST(WordLists, AnswersAreThreeToSevenLettersAndExtrasThreeOrMore)
{
    EXPECT_GE(Shipped().answers.size(), 2500u);
    for (const auto& word : Shipped().answers) {
        EXPECT_GE(Letters(word).size(), 3u) << word;
        EXPECT_LE(Letters(word).size(), 7u) << word;
    }
    for (const auto& word : Shipped().extras) EXPECT_GE(Letters(word).size(), 3u) << word;
}

TEST(WordLists, ListsDoNotOverlap)
{
    const std::unordered_set<std::string> blocked(Shipped().blocked.begin(), Shipped().blocked.end());
    const std::unordered_set<std::string> answers(Shipped().answers.begin(), Shipped().answers.end());
    for (const auto& word : Shipped().answers) EXPECT_FALSE(blocked.count(word)) << word << " is an answer and blocked";
    for (const auto& word : Shipped().extras) {
        EXPECT_FALSE(blocked.count(word)) << word << " is an extra and blocked";
        EXPECT_FALSE(answers.count(word)) << word << " is an extra and an answer";
    }
}

TEST(WordLists, EveryAnswerIsInTheHunspellDictionary)
{
    std::ifstream dic("/usr/share/hunspell/fa_IR.dic");
    if (!dic) GTEST_SKIP() << "myspell-fa is not installed";
    std::unordered_set<std::string> known;
    for (std::string line; std::getline(dic, line);) {
        if (const auto slash = line.find('/'); slash != std::string::npos) line.resize(slash);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        known.insert(line);
    }
    for (const auto& word : Shipped().answers) EXPECT_TRUE(known.count(word)) << word << " is not in fa_IR.dic";
}

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A board answer and how familiar it is: 1 everyday, 2 known, 3 literary or technical.
// A late word (death, weapons, disaster) stays out of the opening sections.
struct AnswerWord {
    std::string text;
    int tier = 1;
    bool late = false;

    AnswerWord(std::string word, int familiarity = 1, bool isLate = false)
        : text(std::move(word)), tier(familiarity), late(isLate)
    {
    }
    AnswerWord(const char* word) : text(word) {}
};

// The curated word lists of content/words: one normalised word a line.
struct WordLists {
    std::vector<AnswerWord> answers;  // common words that may be board answers
    std::vector<std::string> extras;  // valid, less common words: the jar only
    std::vector<std::string> blocked; // never shown, never accepted
    // Words read for one of the policy's kinds ("religious", "proper", "war", "headword"...),
    // which say where the word may be; the level check holds the lists to them.
    std::vector<std::pair<std::string, std::string>> kinds{};

    // Reads answers.txt ("word tier" or "word tier late"), extras.txt, blocked.txt and
    // kinds.txt ("word kind", optional) of the folder; none when one of the first three is
    // missing or a line is malformed.
    static std::optional<WordLists> Load(const std::filesystem::path& folder, std::string& error);
};

// The Persian letters a wheel and a board may hold (آ counts as its own letter).
bool IsPersianLetter(std::string_view letter);

constexpr int kAlphabetSize = 33;
// A letter's place in the alphabet, or -1 for anything else; and the letter at a place.
int LetterIndex(std::string_view letter);
std::string_view LetterAt(int index);

// How often each letter of the alphabet comes in a word; none when it has another character.
using LetterCounts = std::array<std::uint8_t, kAlphabetSize>;
std::optional<LetterCounts> CountLetters(std::string_view word);
// Each letter of the word is in the wheel at least as often.
bool Fits(const LetterCounts& word, const LetterCounts& wheel);

// A UTF-8 text cut into its characters, each as its own UTF-8 text.
std::vector<std::string> Letters(std::string_view text);

// The word can be spelt with the wheel: each letter used at most as often as the wheel has it.
bool IsFormable(std::string_view word, std::string_view wheel);

// The wheel, read round from any letter in its reading order, spells the word.
bool WheelSpells(const std::vector<std::string>& wheel, const std::vector<std::string>& word);

// How many letters tell two wheels apart: each letter one has more often than the other
// counts once per extra copy (a swapped letter counts 2, an added one 1).
int WheelDistance(std::string_view a, std::string_view b);

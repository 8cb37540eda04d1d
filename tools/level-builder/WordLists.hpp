#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The curated word lists of content/words: one normalised word a line.
struct WordLists {
    std::vector<std::string> answers; // common words that may be board answers
    std::vector<std::string> extras;  // valid, less common words: the jar only
    std::vector<std::string> blocked; // never shown, never accepted

    // Reads answers.txt, extras.txt and blocked.txt of the folder; none when one is missing.
    static std::optional<WordLists> Load(const std::filesystem::path& folder, std::string& error);
};

// The Persian letters a wheel and a board may hold (آ counts as its own letter).
bool IsPersianLetter(std::string_view letter);

// A UTF-8 text cut into its characters, each as its own UTF-8 text.
std::vector<std::string> Letters(std::string_view text);

// The word can be spelt with the wheel: each letter used at most as often as the wheel has it.
bool IsFormable(std::string_view word, std::string_view wheel);

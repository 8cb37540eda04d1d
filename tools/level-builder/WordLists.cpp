/*
 * Reads the four word lists of a folder and does the letter arithmetic by which words and wheels
 * are compared. Load fills the lists in a fixed order and stops at the first failure, with the
 * reason in error. Letters cuts UTF-8 text into characters, and the comparisons work on those
 * pieces rather than on bytes. CountLetters turns a word into counts by alphabet place, which Fits
 * compares without cutting the text again.
 */
#include "tools/level-builder/WordLists.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// The position in this table is the number that LetterIndex returns, LetterAt takes and
// LetterCounts uses as its slot, so a change of order renumbers the letters for all three.
constexpr std::string_view kAlphabet[kAlphabetSize] = {
    "ا", "آ", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د", "ذ", "ر", "ز", "ژ", "س", "ش",
    "ص", "ض", "ط", "ظ", "ع", "غ", "ف", "ق", "ک", "گ", "ل", "م", "ن", "و", "ه", "ی",
};

bool ReadList(const std::filesystem::path& file, std::vector<std::string>& out, std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        // Windows line ends can leave a \r here; kept, it would become part of the word and make a
        // blank line look filled.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return true;
}

bool ReadAnswers(const std::filesystem::path& file, std::vector<AnswerWord>& out, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadList(file, lines, error)) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream fields(lines[i]);
        std::string word;
        std::string tier;
        std::string flag;
        std::string rest;
        // A field that is not there stays empty: "word 2" leaves flag and rest empty and passes,
        // while "word 2 late x" fills rest and is refused.
        fields >> word >> tier >> flag >> rest;
        if ((tier != "1" && tier != "2" && tier != "3") || (!flag.empty() && flag != "late") || !rest.empty()) {
            error = file.string() + ": \"" + lines[i] + "\" is not \"word tier\" or \"word tier late\"";
            return false;
        }
        out.emplace_back(word, tier[0] - '0', flag == "late");
    }
    return true;
}

bool ReadKinds(const std::filesystem::path& file, std::vector<std::pair<std::string, std::string>>& out, std::string& error)
{
    if (!std::filesystem::exists(file)) return true;
    std::vector<std::string> lines;
    if (!ReadList(file, lines, error)) return false;
    for (const auto& line : lines) {
        std::istringstream fields(line);
        std::string word;
        std::string kind;
        std::string rest;
        fields >> word >> kind >> rest;
        if (word.empty() || kind.empty() || !rest.empty()) {
            error = file.string() + ": \"" + line + "\" is not \"word kind\"";
            return false;
        }
        out.emplace_back(word, kind);
    }
    return true;
}

} // namespace

std::optional<WordLists> WordLists::Load(const std::filesystem::path& folder, std::string& error)
{
    WordLists lists;
    if (!ReadAnswers(folder / "answers.txt", lists.answers, error) || !ReadList(folder / "extras.txt", lists.extras, error) ||
        !ReadList(folder / "blocked.txt", lists.blocked, error) || !ReadKinds(folder / "kinds.txt", lists.kinds, error)) {
        return std::nullopt;
    }
    return lists;
}

bool IsPersianLetter(std::string_view letter)
{
    return LetterIndex(letter) >= 0;
}

int LetterIndex(std::string_view letter)
{
    const auto it = std::find(std::begin(kAlphabet), std::end(kAlphabet), letter);
    return it == std::end(kAlphabet) ? -1 : static_cast<int>(it - std::begin(kAlphabet));
}

std::string_view LetterAt(int index)
{
    return kAlphabet[index];
}

std::optional<LetterCounts> CountLetters(std::string_view word)
{
    LetterCounts counts{};
    for (const auto& letter : Letters(word)) {
        const int index = LetterIndex(letter);
        if (index < 0) return std::nullopt;
        ++counts[static_cast<std::size_t>(index)];
    }
    return counts;
}

bool Fits(const LetterCounts& word, const LetterCounts& wheel)
{
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] > wheel[i]) return false;
    }
    return true;
}

std::vector<std::string> Letters(std::string_view text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0xD8, which begins many Arabic-script letters, is below
        // 0xE0 and gives 2. A character cut off at the end of the text is taken as far as it goes,
        // since substr stops there.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.emplace_back(text.substr(i, length));
        i += length;
    }
    return out;
}

bool IsFormable(std::string_view word, std::string_view wheel)
{
    std::vector<std::string> left = Letters(wheel);
    for (const auto& letter : Letters(word)) {
        const auto it = std::find(left.begin(), left.end(), letter);
        if (it == left.end()) return false;
        left.erase(it);
    }
    return true;
}

bool WheelSpells(const std::vector<std::string>& wheel, const std::vector<std::string>& word)
{
    const std::size_t n = wheel.size();
    // A word longer than the wheel would go round past its own start and use a letter twice. This
    // also keeps an empty wheel away from the modulo below.
    if (word.empty() || word.size() > n) return false;
    for (std::size_t start = 0; start < n; ++start) {
        std::size_t i = 0;
        while (i < word.size() && wheel[(start + i) % n] == word[i]) ++i;
        if (i == word.size()) return true;
    }
    return false;
}

int WheelDistance(std::string_view a, std::string_view b)
{
    std::vector<std::string> left = Letters(a);
    int distance = 0;
    for (const auto& letter : Letters(b)) {
        const auto it = std::find(left.begin(), left.end(), letter);
        if (it == left.end())
            ++distance;
        else
            left.erase(it);
    }
    // What is left belongs to a alone. From abcd to abce, e is not found (1) and d is left over
    // (1), so the distance is 2.
    return distance + static_cast<int>(left.size());
}

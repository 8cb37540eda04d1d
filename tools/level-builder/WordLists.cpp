#include "tools/level-builder/WordLists.hpp"

#include <algorithm>
#include <fstream>

namespace {

constexpr std::string_view kAlphabet[] = {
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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return true;
}

} // namespace

std::optional<WordLists> WordLists::Load(const std::filesystem::path& folder, std::string& error)
{
    WordLists lists;
    if (!ReadList(folder / "answers.txt", lists.answers, error) || !ReadList(folder / "extras.txt", lists.extras, error)
        || !ReadList(folder / "blocked.txt", lists.blocked, error)) {
        return std::nullopt;
    }
    return lists;
}

bool IsPersianLetter(std::string_view letter)
{
    return std::find(std::begin(kAlphabet), std::end(kAlphabet), letter) != std::end(kAlphabet);
}

std::vector<std::string> Letters(std::string_view text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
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

#include "game/backend/TransferCode.hpp"

#include <cctype>

namespace TransferCode {
namespace {

constexpr int kBase = static_cast<int>(kAlphabet.size()); // a prime, so every weight counts

// Weights 1 to 15, each below the prime base: one wrong letter anywhere, the check letter
// too, changes the sum, and so do two swapped neighbours (their weights differ by one). A
// code checks out when the sum is 0.
int WeightedSum(std::string_view letters)
{
    int sum = 0;
    for (std::size_t i = 0; i < letters.size(); ++i)
        sum += static_cast<int>(i + 1) * static_cast<int>(kAlphabet.find(letters[i]));
    return sum % kBase;
}

} // namespace

char CheckLetter(std::string_view body)
{
    const int weight = static_cast<int>(body.size() + 1);
    int inverse = 1;
    while (inverse * weight % kBase != 1) ++inverse;
    const int needed = (kBase - WeightedSum(body)) % kBase;
    return kAlphabet[static_cast<std::size_t>(needed * inverse % kBase)];
}

std::string Make(std::uint64_t random)
{
    return MakeFrom([&random](int) {
        const auto letter = random % kBase;
        random /= kBase;
        return letter;
    });
}

std::string Normalise(std::string_view typed)
{
    std::string code;
    for (const char c : typed) {
        if (c == ' ' || c == '-') continue;
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

bool IsValid(std::string_view code)
{
    if (code.size() != static_cast<std::size_t>(kLength)) return false;
    for (const char c : code)
        if (kAlphabet.find(c) == std::string_view::npos) return false;
    return WeightedSum(code) == 0;
}

std::string Grouped(std::string_view code)
{
    std::string shown;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % kGroup == 0) shown += '-';
        shown += code[i];
    }
    return shown;
}

} // namespace TransferCode

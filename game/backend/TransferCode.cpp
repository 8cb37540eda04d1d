/*
 * Makes and checks transfer codes; typed text should pass through Normalise before IsValid, which
 * accepts capitals only.
 */
#include "game/backend/TransferCode.hpp"

#include <cctype>

namespace TransferCode {
namespace {

constexpr int kBase = static_cast<int>(kAlphabet.size()); // a prime, so every weight counts

// Weights 1, 2, 3 ... differ from their neighbours, so a swap changes the sum.
char CheckCharacter(std::string_view body)
{
    // Expects alphabet characters only, which IsValid checks first. For BCDEFH the sum is
    // 1+4+9+16+25+36 = 91, and 91 % 19 = 15 gives W.
    int sum = 0;
    for (std::size_t i = 0; i < body.size(); ++i) sum += static_cast<int>(i + 1) * static_cast<int>(kAlphabet.find(body[i]));
    return kAlphabet[static_cast<std::size_t>(sum % kBase)];
}

} // namespace

std::string Make(std::uint64_t random)
{
    std::string code;
    // Takes base-19 digits, lowest first: 20 gives BBAAAA, then D as the check character.
    for (int i = 0; i < kLength - 1; ++i) {
        code += kAlphabet[random % kBase];
        random /= kBase;
    }
    return code + CheckCharacter(code);
}

std::string Normalise(std::string_view typed)
{
    std::string code;
    for (const char c : typed) {
        if (c == ' ' || c == '-') continue;
        // The cast matters because toupper is undefined for negative char values.
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

bool IsValid(std::string_view code)
{
    if (code.size() != static_cast<std::size_t>(kLength)) return false;
    for (const char c : code)
        if (kAlphabet.find(c) == std::string_view::npos) return false;
    return CheckCharacter(code.substr(0, kLength - 1)) == code.back();
}

} // namespace TransferCode

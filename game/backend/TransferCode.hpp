#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The code a guest reads off one phone and types into another: fifteen capital letters
// without look-alikes (no G, I, L, O, Q, U, V) and no digits at all (a right-to-left text
// shows digits as Persian ones), shown in three groups of five. Fourteen are random (about
// 59 bits, so a code cannot be guessed in the few tries a minute the backend allows); the
// last is a check letter that catches any one wrong letter and any two swapped neighbours.
namespace TransferCode {

constexpr std::string_view kAlphabet = "ABCDEFHJKMNPRSTWXYZ";
constexpr int kLength = 15;
constexpr int kGroup = 5;

// A code from fourteen letters' worth of randomness: `letter(i)` gives a number below the
// alphabet's size for each of them.
template <class Letter>
std::string MakeFrom(Letter&& letter);
// A code from one 64-bit number (tests; the backend makes real codes from its own random source).
std::string Make(std::uint64_t random);
// The check letter that completes fourteen letters.
char CheckLetter(std::string_view body);
// Upper case, without spaces and dashes, as the player may type it.
std::string Normalise(std::string_view typed);
// A normalised code of the right length, alphabet and check letter.
bool IsValid(std::string_view code);
// "ABCDE-FHJKM-NPRST".
std::string Grouped(std::string_view code);

template <class Letter>
std::string MakeFrom(Letter&& letter)
{
    std::string code;
    for (int i = 0; i < kLength - 1; ++i) code += kAlphabet[static_cast<std::size_t>(letter(i)) % kAlphabet.size()];
    return code + CheckLetter(code);
}

} // namespace TransferCode

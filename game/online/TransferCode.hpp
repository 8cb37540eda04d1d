#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The code a guest reads off one phone and types into another: seven characters from an
// alphabet without look-alikes (no 0/O, 1/I/L, 2/Z, 5/S, 6/G, 8/B, U/V), the last one a
// check character that catches any one wrong character and any two swapped neighbours.
namespace TransferCode {

constexpr std::string_view kAlphabet = "ACDEFHJKMNPRTWXY347";
constexpr int kLength = 7;

// A code made from a random number.
std::string Make(std::uint64_t random);
// Upper case, without spaces and dashes, as the player may type it.
std::string Normalise(std::string_view typed);
// A normalised code of the right length, alphabet and check character.
bool IsValid(std::string_view code);

} // namespace TransferCode

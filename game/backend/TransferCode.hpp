#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The code a guest reads off one phone and types into another: seven capital letters
// without look-alikes (no G, I, L, O, Q, U, V) and no digits at all (a right-to-left text
// shows digits as Persian ones), the last one a check character that catches any one wrong
// character and any two swapped neighbours.
namespace TransferCode {

constexpr std::string_view kAlphabet = "ABCDEFHJKMNPRSTWXYZ";
constexpr int kLength = 7;

// A code made from a random number.
std::string Make(std::uint64_t random);
// Upper case, without spaces and dashes, as the player may type it.
std::string Normalise(std::string_view typed);
// A normalised code of the right length, alphabet and check character.
bool IsValid(std::string_view code);

} // namespace TransferCode

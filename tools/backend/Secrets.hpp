#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the backend hands out and checks: user keys, transfer codes and the request ids of
// registrations. Only their hashes are stored, so a copy of the database opens no account.
namespace backend::Secrets {

// A user key: 48 hex digits (192 bits) from the kernel's random source.
std::string NewKey();
// Lower-case hex of SHA-256.
std::string Hash(std::string_view secret);
// Equal texts, taking the same time wherever they differ.
bool Same(std::string_view a, std::string_view b);

// A transfer code in the game's form (game/backend/TransferCode), its fourteen random
// letters from the kernel's random source, as the player reads it: "ABCDE-FHJKM-NPRST".
std::string NewTransferCode();
// Upper case, without spaces and dashes, as the player may type it.
std::string NormalisedCode(std::string_view typed);
// A normalised code of the right length, alphabet and check letter.
bool IsTransferCode(std::string_view code);

constexpr std::size_t kCodeLength = 15; // without the dashes

} // namespace backend::Secrets

// A transfer code as a player types it: normalised and judged, never a crash; a code that
// passes still passes when typed again, and one wrong letter or two swapped ones fail it.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/backend/TransferCode.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    const std::string code = TransferCode::Normalise(typed);
    if (!TransferCode::IsValid(code)) {
        // Codes made from the same bytes always pass.
        std::uint64_t random = 0;
        for (std::size_t i = 0; i < size && i < 8; ++i) random = random << 8 | data[i];
        fuzz::Require(TransferCode::IsValid(TransferCode::Make(random)), "a made code fails");
        return 0;
    }
    fuzz::Require(TransferCode::Normalise(code) == code, "a normalised code changes when typed again");
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (const char other : TransferCode::kAlphabet) {
            if (other == code[i]) continue;
            std::string wrong = code;
            wrong[i] = other;
            fuzz::Require(!TransferCode::IsValid(wrong), "one wrong letter passed");
        }
        if (i + 1 < code.size() && code[i] != code[i + 1]) {
            std::string swapped = code;
            std::swap(swapped[i], swapped[i + 1]);
            fuzz::Require(!TransferCode::IsValid(swapped), "two swapped letters passed");
        }
    }
    return 0;
}

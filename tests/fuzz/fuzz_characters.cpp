// The cast's file: characters read or faults named, never a crash.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/characters/CharactersData.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto loaded = CharactersData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& character : loaded.characters)
        fuzz::Require(CharactersData::Find(loaded.characters, character.characterName) != nullptr, "a character is not found");
    return 0;
}

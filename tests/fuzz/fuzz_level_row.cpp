// A level row as the level store holds it (JSON text): refused or read, never a crash; a
// row that reads writes back to the same level.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/puzzle/GameLevel.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto level = GameLevel::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!level) return 0;
    fuzz::Require(level->X >= 1 && level->Y >= 1 && level->X <= GameLevel::MaxBoardSide && level->Y <= GameLevel::MaxBoardSide,
                  "a board beyond the cap was taken");
    fuzz::Require(GameLevel::FromJson(level->ToJson()) == level, "a level does not read back as written");
    return 0;
}

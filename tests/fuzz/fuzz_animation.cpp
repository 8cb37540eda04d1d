// An authored animation controller: bad parts skipped, never a crash.

#include "tests/fuzz/FuzzInput.hpp"

#include "engine/anim/AnimatorControllerJson.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::ParseAnimatorController(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    return 0;
}

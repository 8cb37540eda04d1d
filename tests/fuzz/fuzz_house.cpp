// The house file: its faults named, never a crash, and a house that reads is checked.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/house/HouseLoader.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto content = HouseLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    HouseLoader::Check(content.house, HouseLoader::kFile, content.faults);
    for (const ContentFault& fault : content.faults) fuzz::Require(fault.file == HouseLoader::kFile, "a fault names no file");
    return 0;
}

// The device-id file: its identifier, or none so a new one is made; never a crash, and an
// identifier read is 32 hex digits from the file's first line.

#include "tests/fuzz/FuzzInput.hpp"

#include "engine/platform/App.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto id = engine::App::ReadDeviceId(text);
    if (!id) return 0;
    fuzz::Require(id->size() == 32 && id->find_first_not_of("0123456789abcdef") == std::string::npos, "an odd id was taken");
    fuzz::Require(text.substr(0, 32) == *id, "the id is not the file's first line");
    return 0;
}

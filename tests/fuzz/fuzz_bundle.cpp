// The compressed user bundle: refused or unpacked, never a crash and never a large
// allocation; what unpacks packs and unpacks again to the same text. The bytes are fed
// both as the Base64 text and, Base64-encoded, as the packed bytes behind it.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/persistence/StringCompressor.hpp"

#include "engine/core/Base64.hpp"

#include <cstdint>
#include <string_view>

using ZelvoTool::Compress::String::StringCompressor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& text : {std::string(bytes), engine::Base64::Encode(bytes)}) {
        const auto unpacked = StringCompressor::DecompressString(text);
        if (!unpacked) continue;
        fuzz::Require(StringCompressor::DecompressString(StringCompressor::CompressString(*unpacked)) == unpacked,
                      "an unpacked bundle does not pack back");
    }
    return 0;
}

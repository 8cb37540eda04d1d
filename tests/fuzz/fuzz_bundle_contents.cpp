// What a user bundle holds once unpacked (the text inside the compression): the four tables
// and the preferences, refused whole or read whole; a preference read keeps the bundle's
// value exactly.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/backend/UserBundle.hpp"
#include "game/persistence/DataRow.hpp"
#include "game/persistence/StringCompressor.hpp"

#include "engine/json/JsonRecord.hpp"

#include <cstdint>
#include <string_view>
#include <variant>

// Packs the input first, so that it gets past the decompression and reaches the reading of the
// tables. The same text is then parsed a second time on its own, as the yardstick for what Read
// returned.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto bundle = ZelvoTool::Compress::String::StringCompressor::CompressString(text);
    const auto contents = UserBundle::Read(bundle);
    if (!contents) return 0;
    const auto records = ZelvoTool::Data::RowsFromJson(text);
    fuzz::Require(records && records->size() >= 4, "a bundle without its four tables was read");
    // The preferences are the fifth row, whose value is itself JSON text; with four rows there is
    // nothing to compare.
    if (records->size() == 4) {
        fuzz::Require(contents->preferences.empty(), "preferences came from nowhere");
        return 0;
    }
    const auto preferences = engine::ParseJson((*records)[4].Value);
    fuzz::Require(preferences && preferences->is_object(), "unreadable preferences were read");
    for (const auto& [key, value] : contents->preferences) {
        const auto& stored = (*preferences)[key];
        // Compared at 64 bits, so a stored 4294967297 cut down to 1 is noticed. A real number is
        // narrowed to float first, because 0.1 as a double differs from 0.1f.
        if (const int* number = std::get_if<int>(&value))
            fuzz::Require(stored.is_number_integer() && stored.get<std::int64_t>() == *number, "a whole number changed");
        else if (const float* real = std::get_if<float>(&value))
            fuzz::Require(stored.is_number_float() && static_cast<float>(stored.get<double>()) == *real, "a number changed");
        else
            fuzz::Require(stored.is_string() && stored.get<std::string>() == std::get<std::string>(value), "a text changed");
    }
    return 0;
}

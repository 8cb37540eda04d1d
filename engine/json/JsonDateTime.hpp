#pragma once

#include "engine/core/WallClock.hpp"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local date-time with its offset from UTC, as .NET's JSON writers put it:
// "2024-03-01T12:34:56+03:30" (".123" after the seconds when there are milliseconds).
// Reading also takes longer fractions (cut to milliseconds), "Z", and no offset (zero).
struct JsonDateTime {
    DateTime local;
    int offsetMinutes = 0;

    bool operator==(const JsonDateTime&) const = default;
};

std::string FormatJsonDateTime(const JsonDateTime& value);
std::optional<JsonDateTime> ParseJsonDateTime(std::string_view text);

// As a record field: a JSON string in the form above.
void to_json(nlohmann::ordered_json& json, const JsonDateTime& value);
void from_json(const nlohmann::ordered_json& json, JsonDateTime& value);

} // namespace engine

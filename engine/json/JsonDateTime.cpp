/*
 * Writes and reads date-times as ISO 8601 text with a UTC offset. DateTime handles the first 19
 * characters; the code here handles the optional fraction and offset behind them, cutting each
 * part off the front of the view as it is read. The JSON hooks wrap the same two functions, so
 * record fields and plain text follow one format.
 */
#include "engine/json/JsonDateTime.hpp"

#include "engine/json/JsonRecord.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

constexpr std::size_t kIsoLength = 19; // "YYYY-MM-DDTHH:MM:SS"

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "+hh:mm" or "-hh:mm" in minutes.
std::optional<int> ParseOffset(std::string_view text)
{
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    for (std::size_t i : {1u, 2u, 4u, 5u})
        if (!IsDigit(text[i])) return std::nullopt;
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
    if (hours > 14 || minutes > 59) return std::nullopt;
    // The sign covers hours and minutes together: "-03:30" is -(3 * 60 + 30) = -210.
    return (text[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
}

} // namespace

std::string FormatJsonDateTime(const JsonDateTime& value)
{
    std::string text = value.local.ToIso();
    char tail[16];
    if (value.local.millisecond != 0) {
        std::snprintf(tail, sizeof tail, ".%03d", value.local.millisecond);
        text += tail;
    }
    // The sign is printed by itself, so the division has to work on the magnitude: -210 gives '-',
    // 3 and 30.
    const int offset = std::abs(value.offsetMinutes);
    std::snprintf(tail, sizeof tail, "%c%02d:%02d", value.offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text + tail;
}

std::optional<JsonDateTime> ParseJsonDateTime(std::string_view text)
{
    if (text.size() < kIsoLength) return std::nullopt;
    const auto local = DateTime::ParseIso(text.substr(0, kIsoLength));
    if (!local) return std::nullopt;
    JsonDateTime value{*local, 0};
    text.remove_prefix(kIsoLength);

    if (!text.empty() && text[0] == '.') {
        std::size_t digits = 1;
        while (digits < text.size() && IsDigit(text[digits])) ++digits;
        // A dot without a digit after it is malformed.
        if (digits == 1) return std::nullopt;
        // Reads exactly three places, padding with zeros and ignoring further digits: ".5" gives
        // 500 and ".1234567" gives 123.
        for (std::size_t i = 1; i < 4; ++i)
            value.local.millisecond = value.local.millisecond * 10 + (i < digits ? text[i] - '0' : 0);
        text.remove_prefix(digits);
    }
    // What remains must be nothing, "Z" or one whole offset; ParseOffset demands six characters,
    // so trailing text fails.
    if (text == "Z" || text.empty()) return value;
    const auto offset = ParseOffset(text);
    if (!offset) return std::nullopt;
    value.offsetMinutes = *offset;
    return value;
}

void to_json(Json& json, const JsonDateTime& value)
{
    json = FormatJsonDateTime(value);
}

void from_json(const Json& json, JsonDateTime& value)
{
    const auto parsed = json.is_string() ? ParseJsonDateTime(json.get_ref<const std::string&>()) : std::nullopt;
    // Thrown as a Json exception so that ReadField catches it, warns and keeps the field's
    // default. value is untouched in that case.
    if (!parsed) throw nlohmann::detail::type_error::create(302, "a date-time must be ISO 8601 text", &json);
    value = *parsed;
}

} // namespace engine

#pragma once

// JSON for records, on nlohmann::ordered_json. json.hpp costs about two seconds of compile
// time per file: include this from the .cpp files that read or write records, not from
// headers the whole game sees.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

// Never throws: malformed text gives nullopt.
std::optional<Json> ParseJson(std::string_view text);
// Compact unless an indent is given; invalid UTF-8 is replaced rather than thrown on.
std::string DumpJson(const Json& value, int indent = -1);

// Parses text into a value: nullopt when the text is malformed or the top value has the
// wrong shape (an array where a record belongs). Field-level faults are tolerated.
template <typename T>
std::optional<T> ReadJson(std::string_view text)
{
    auto value = ParseJson(text);
    if (!value) return std::nullopt;
    try {
        return value->template get<T>();
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

template <typename T>
std::string WriteJson(const T& value, int indent = -1)
{
    return DumpJson(Json(value), indent);
}

namespace json_detail {

template <typename T>
struct IsVector : std::false_type {
};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
};

} // namespace json_detail

// Whether value can become a T without the reader wrapping, truncating out of range or
// meeting undefined behaviour: integers (and floats read as integers) and floats must lie
// in T's range, and lists must hold only such values. Other types are checked by reading.
template <typename T>
bool FitsJson(const Json& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned())
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>)
                return number >= 0 && static_cast<std::uint64_t>(number) <= std::numeric_limits<T>::max();
            else
                return number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max();
        }
        if (!value.is_number_float()) return false;
        const double number = value.get<double>();
        // Bounds one past each end, so every float that truncates into range passes.
        return number > static_cast<double>(std::numeric_limits<T>::min()) - 1.0 &&
               number < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return false;
        const double number = value.get<double>();
        return number >= -static_cast<double>(std::numeric_limits<T>::max()) &&
               number <= static_cast<double>(std::numeric_limits<T>::max());
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!value.is_array()) return false;
        for (const Json& item : value)
            if (!FitsJson<typename T::value_type>(item)) return false;
        return true;
    } else {
        return true;
    }
}

namespace json_detail {

[[noreturn]] void ThrowNotAnObject(const Json& value, const char* typeName);
void WarnWrongType(const char* typeName, const char* key);

// A missing or null key keeps the field's default; a wrong type or a number out of range
// keeps it too, with one warning.
template <typename T>
void ReadField(const Json& record, const char* key, T& field, const char* typeName)
{
    const auto found = record.find(key);
    if (found == record.end() || found->is_null()) return;
    if (!FitsJson<T>(*found)) {
        WarnWrongType(typeName, key);
        return;
    }
    try {
        T value = found->template get<T>();
        field = std::move(value);
    } catch (const Json::exception&) {
        WarnWrongType(typeName, key);
    }
}

} // namespace json_detail
} // namespace engine

#define ZOLAN_JSON_WRITE_FIELD(field) json[#field] = record.field;
#define ZOLAN_JSON_READ_FIELD(field) ::engine::json_detail::ReadField(json, #field, record.field, typeName);

// Declares a record's public fields once. Writing keeps declaration order; reading matches
// keys by name, ignores unknown keys and keeps defaults for missing or mistyped ones.
// Use at namespace scope, in the namespace of Type (nested types: the enclosing namespace).
#define ZOLAN_JSON_RECORD(Type, ...)                                                                                             \
    [[maybe_unused]] inline void to_json(::engine::Json& json, const Type& record)                                               \
    {                                                                                                                            \
        json = ::engine::Json::object();                                                                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZOLAN_JSON_WRITE_FIELD, __VA_ARGS__))                                           \
    }                                                                                                                            \
    [[maybe_unused]] inline void from_json(const ::engine::Json& json, Type& record)                                             \
    {                                                                                                                            \
        [[maybe_unused]] constexpr const char* typeName = #Type;                                                                 \
        if (!json.is_object()) ::engine::json_detail::ThrowNotAnObject(json, typeName);                                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZOLAN_JSON_READ_FIELD, __VA_ARGS__))                                            \
    }

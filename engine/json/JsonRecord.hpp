#pragma once

// JSON for records, on nlohmann::ordered_json. json.hpp costs about two seconds of compile
// time per file: include this from the .cpp files that read or write records, not from
// headers the whole game sees.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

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

[[noreturn]] void ThrowNotAnObject(const Json& value, const char* typeName);
void WarnWrongType(const char* typeName, const char* key);

// A missing or null key keeps the field's default; a wrong type keeps it too, with one warning.
template <typename T>
void ReadField(const Json& record, const char* key, T& field, const char* typeName)
{
    const auto found = record.find(key);
    if (found == record.end() || found->is_null()) return;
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
#define ZOLAN_JSON_RECORD(Type, ...)                                                        \
    [[maybe_unused]] inline void to_json(::engine::Json& json, const Type& record)          \
    {                                                                                       \
        json = ::engine::Json::object();                                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZOLAN_JSON_WRITE_FIELD, __VA_ARGS__))      \
    }                                                                                       \
    [[maybe_unused]] inline void from_json(const ::engine::Json& json, Type& record)        \
    {                                                                                       \
        [[maybe_unused]] constexpr const char* typeName = #Type;                            \
        if (!json.is_object()) ::engine::json_detail::ThrowNotAnObject(json, typeName);     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZOLAN_JSON_READ_FIELD, __VA_ARGS__))       \
    }

/*
 * Holds the non-template half of the record reader: parsing, dumping and the two ways of reporting
 * a bad shape.
 */
#include "engine/json/JsonRecord.hpp"

#include "engine/core/Log.hpp"

namespace engine {

std::optional<Json> ParseJson(std::string_view text)
{
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, nlohmann marks malformed input as a discarded value.
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string DumpJson(const Json& value, int indent)
{
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

namespace json_detail {

void ThrowNotAnObject(const Json& value, const char* typeName)
{
    // ReadJson turns this into nullopt for a top-level record; ReadField catches it for a nested
    // one and keeps the default.
    throw nlohmann::detail::type_error::create(302, std::string(typeName) + " must be an object, but is " + value.type_name(),
                                               &value);
}

void WarnWrongType(const char* typeName, const char* key)
{
    Log::Warning(std::string("json: ") + typeName + "." + key + " has the wrong type or is out of range; default kept");
}

} // namespace json_detail
} // namespace engine

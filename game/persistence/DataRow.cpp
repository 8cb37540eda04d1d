/*
 * Turns key-value rows into JSON array text and back. Reading is all or nothing: the first element
 * of the wrong shape rejects the whole text, so a caller gets either every row in array order or
 * nullopt. An empty array is valid and gives an empty vector.
 */
#include "game/persistence/DataRow.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

namespace ZelvoTool::Data {

std::string RowsToJson(const std::vector<Row>& rows)
{
    engine::Json array = engine::Json::array();
    for (const auto& row : rows) array.push_back({{"Key", row.Key}, {"Value", row.Value}});
    return engine::DumpJson(array);
}

std::optional<std::vector<Row>> RowsFromJson(std::string_view json)
{
    const auto parsed = engine::ParseJson(json);
    if (!parsed || !parsed->is_array()) {
        engine::Log::Warning("DataManager: rows text is not a JSON array");
        return std::nullopt;
    }
    std::vector<Row> rows;
    rows.reserve(parsed->size());
    for (const auto& item : *parsed) {
        // The order of the tests matters: at() throws on a missing key, so is_object and contains
        // must pass before it runs.
        const bool isRow = item.is_object() && item.contains("Key") && item.contains("Value") && item.at("Key").is_string() &&
                           item.at("Value").is_string();
        if (!isRow) {
            engine::Log::Warning("DataManager: a row is not {\"Key\", \"Value\"} texts");
            return std::nullopt;
        }
        rows.push_back({item.at("Key").get<std::string>(), item.at("Value").get<std::string>()});
    }
    return rows;
}

} // namespace ZelvoTool::Data

/*
 * Filters downloaded design rows by comparing each one with the local value of the same key.
 * CheckedDesignRows parses the text and asks Rejection about each row; Rejection parses both
 * values and walks them side by side with SameShape. Nothing is stored here: the caller gets the
 * accepted rows in their download order.
 */
#include "game/backend/DesignRowCheck.hpp"

#include "game/persistence/DataRow.hpp"
#include "game/persistence/DesignData.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

namespace ZelvoTool::Server {
namespace {

using engine::Json;

// Whether the downloaded value reads where the local one does.
bool SameShape(const Json& local, const Json& remote)
{
    if (local.is_null()) return true;
    if (local.is_object()) {
        if (!remote.is_object()) return false;
        // Members found on one side only are ignored: a local {"a":1,"b":2} accepts
        // {"a":5,"c":"x"} but refuses {"a":"5"}.
        for (const auto& [name, value] : local.items())
            if (remote.contains(name) && !SameShape(value, remote.at(name))) return false;
        return true;
    }
    if (local.is_array()) {
        if (!remote.is_array()) return false;
        // The first local element is the model for every remote one; an empty local array has no
        // model and accepts any array.
        if (local.empty()) return true;
        for (const auto& element : remote)
            if (!SameShape(local.front(), element)) return false;
        return true;
    }
    // Tested before is_number, which holds for integers too: a local 2 refuses 2.5, while a local
    // 2.5 accepts 2.
    if (local.is_number_integer()) return remote.is_number_integer();
    if (local.is_number()) return remote.is_number();
    return local.type() == remote.type();
}

std::optional<std::string> Rejection(const Data::Row& row)
{
    const std::string local = Data::DesignData::GetConfig(row.Key, "");
    if (local.empty()) return "not a design row of this game";
    const auto remote = engine::ParseJson(row.Value);
    if (!remote || !remote->is_object()) return "not a JSON document";
    const auto localJson = engine::ParseJson(local);
    if (!localJson) return std::nullopt; // the local row is unreadable itself: any document is better
    if (remote->contains("name") && remote->at("name") != Json(row.Key)) return "its name is not its key";
    if (!SameShape(*localJson, *remote)) return "its values are not of the local kinds";
    return std::nullopt;
}

} // namespace

std::optional<std::vector<Data::Row>> CheckedDesignRows(std::string_view rowsJson)
{
    const auto rows = Data::RowsFromJson(rowsJson);
    if (!rows) return std::nullopt;
    // Stays empty when every row is refused, which the caller can tell from none, the answer to
    // unreadable text.
    std::vector<Data::Row> accepted;
    for (const auto& row : *rows) {
        if (const auto why = Rejection(row)) {
            engine::Log::Warning("design row " + row.Key + " kept local: " + *why);
            continue;
        }
        accepted.push_back(row);
    }
    return accepted;
}

} // namespace ZelvoTool::Server

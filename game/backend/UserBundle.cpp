/*
 * Packs the player's progress into one compressed text and puts such a text back. Make gathers the
 * database tables and the player's preferences; Read checks a bundle completely and returns its
 * preferences with a summary, without writing anything; Apply then does the writing. Call Apply
 * with the Contents that Read returned for the same bundle, because it takes the tables from the
 * text and the preferences from the Contents.
 */
#include "game/backend/UserBundle.hpp"

#include "game/persistence/DataManager.hpp"
#include "game/persistence/StringCompressor.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

#include <algorithm>
#include <array>

using engine::Log;
using ZelvoTool::Compress::String::StringCompressor;
using ZelvoTool::Data::DataManager;
using ZelvoTool::Data::Row;
using ZelvoTool::Data::Table;

namespace UserBundle {
namespace {

// The order is part of the format: Make writes the records in it, and Read finds them by position
// without looking at their names.
constexpr std::array kTables{std::pair{Table::Int, "Int"}, std::pair{Table::Float, "Float"}, std::pair{Table::String, "String"},
                             std::pair{Table::Bool, "Bool"}};
constexpr const char* kPreferencesRecord = "Preferences";

// The device's own: its backend key and registration id, its copy markers, its unsent
// analytics, which backup its progress follows and the transfer code it shows.
bool IsDevicePreference(std::string_view key)
{
    static constexpr std::array kDevice{"ldknawoin_159",  "LastSetDataBase",  "Event",
                                        "Level",          "purchuse",         "RegisterRequestId",
                                        "BackupRevision", "TransferCodeText", "TransferCodeExpires"};
    return std::find(kDevice.begin(), kDevice.end(), key) != kDevice.end();
}

// A template because the stored preferences and a bundle's list may be different containers of the
// same pairs. Only int values count, and a key that is absent leaves the default, so an empty list
// gives level 1, no money and no jobs.
template <typename Values>
Summary SummaryOf(const Values& preferences)
{
    Summary summary;
    for (const auto& [key, value] : preferences) {
        const int* number = std::get_if<int>(&value);
        if (!number) continue;
        if (key == "LevelNumber")
            summary.levelNumber = *number;
        else if (key == "currencyCount_Money")
            summary.money = *number;
        else if (key.rfind("IsQuestDone_", 0) == 0 && *number == 1)
            ++summary.jobsDone;
    }
    return summary;
}

} // namespace

std::string Make()
{
    std::vector<Row> records;
    for (const auto& [table, name] : kTables) records.push_back({name, DataManager::FindData(table)});
    engine::Json preferences = engine::Json::object();
    for (const auto& [key, value] : engine::Preferences::All()) {
        if (IsDevicePreference(key)) continue;
        // Writes each value under its stored type; Read later picks int, float or string from the
        // JSON kind.
        std::visit([&preferences, &name = key](const auto& v) { preferences[name] = v; }, value);
    }
    records.push_back({kPreferencesRecord, engine::DumpJson(preferences)});
    return StringCompressor::CompressString(ZelvoTool::Data::RowsToJson(records));
}

std::optional<Contents> Read(std::string_view bundle)
{
    const auto text = StringCompressor::DecompressString(bundle);
    const auto records = text ? ZelvoTool::Data::RowsFromJson(*text) : std::nullopt;
    if (!records || records->size() < kTables.size()) {
        Log::Warning("user bundle: not a compressed list of the four tables");
        return std::nullopt;
    }
    // The parsed rows are thrown away: this only proves that each table can be read before Apply
    // hands the bundle to the database.
    for (std::size_t i = 0; i < kTables.size(); ++i) {
        if (!ZelvoTool::Data::RowsFromJson((*records)[i].Value)) {
            Log::Warning(std::string("user bundle: the ") + kTables[i].second + " table is not readable");
            return std::nullopt;
        }
    }
    Contents contents;
    // A bundle of just four records is valid and leaves the preferences empty. Records after the
    // fifth are ignored.
    if (records->size() > kTables.size()) {
        const auto preferences = engine::ParseJson((*records)[kTables.size()].Value);
        if (!preferences || !preferences->is_object()) {
            Log::Warning("user bundle: the preferences are not readable");
            return std::nullopt;
        }
        for (const auto& [key, value] : preferences->items()) {
            // A number the store's kind cannot hold is refused, never wrapped or rounded away.
            if (value.is_number_integer() && engine::FitsJson<int>(value))
                contents.preferences.emplace_back(key, value.template get<int>());
            else if (value.is_number_float() && engine::FitsJson<float>(value))
                contents.preferences.emplace_back(key, value.template get<float>());
            else if (value.is_string())
                contents.preferences.emplace_back(key, value.template get<std::string>());
            else {
                Log::Warning("user bundle: the preference " + key + " is of no kind the store keeps");
                return std::nullopt;
            }
        }
    }
    contents.summary = SummaryOf(contents.preferences);
    return contents;
}

bool Apply(std::string_view bundle, const Contents& contents)
{
    // The tables go first: if the database refuses the bundle, no preference has been touched yet.
    if (!DataManager::LoadDataUser(bundle)) return false;
    // All the preferences or none, whenever the game is killed.
    engine::Preferences::Batch batch;
    // Preferences the bundle lacks must go, or the old progress would mix with the new one: a
    // leftover IsQuestDone_ entry of 1 would still add to the jobs that Local() counts.
    for (const auto& [key, value] : engine::Preferences::All()) {
        const bool kept = std::any_of(contents.preferences.begin(), contents.preferences.end(),
                                      [&key = key](const auto& entry) { return entry.first == key; });
        if (!kept && !IsDevicePreference(key)) engine::Preferences::DeleteKey(key);
    }
    for (const auto& [key, value] : contents.preferences) {
        // Read does not filter these out, so a bundle that names one is stopped here and this
        // device keeps its own backend key and markers.
        if (IsDevicePreference(key)) continue;
        if (const int* i = std::get_if<int>(&value))
            engine::Preferences::SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            engine::Preferences::SetFloat(key, *f);
        else
            engine::Preferences::SetString(key, std::get<std::string>(value));
    }
    return true;
}

// Counts by the same rules as Read's summary, so the two can be compared directly.
Summary Local()
{
    return SummaryOf(engine::Preferences::All());
}

} // namespace UserBundle

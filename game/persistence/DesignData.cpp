/*
 * Stores configuration objects as JSON text in the DataGame table. Reads and writes of single keys
 * go through Ready, which prepares, opens and completes the database on demand, while whole-table
 * transfers are handed to DataManager. Config::Save turns an object into text for SetConfig, and
 * Load passes stored text to Read.
 */
#include "game/persistence/DesignData.hpp"

#include "game/persistence/DataManager.hpp"
#include "game/persistence/DesignDatabase.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

namespace ZelvoTool::Data {
namespace {

DesignDatabase& Database()
{
    static DesignDatabase database;
    return database;
}

DesignDatabase& Ready()
{
    // A failed Open leaves the connection closed, so the next call tries the whole set-up again;
    // meanwhile GetConfig falls back to its default.
    auto& database = Database();
    if (database.IsOpen()) return database;
    const auto path = DesignDatabase::PrepareWorkingCopy();
    engine::Log::Info("URI=file:" + path.string());
    if (database.Open(path)) DesignData::MakeDataBase();
    return database;
}

} // namespace

std::string DesignData::GetConfig(std::string_view key, std::string_view defaultValue)
{
    return Ready().Find(Table::DataGame, key).value_or(std::string(defaultValue));
}

void DesignData::SetConfig(std::string_view key, std::string_view value)
{
    Ready().Upsert(Table::DataGame, key, value);
}

void DesignData::MakeDataBase()
{
    // Needs a connection that is already open, since Database() does not open one; without it
    // Execute only logs and returns false.
    Database().Execute(SchemaStatement);
}

void DesignData::SaveDataGameOnServer(const GameDataUpload& upload)
{
    upload(DataManager::FindData(Table::DataGame));
}

bool DesignData::UpdateData(std::string_view rowsJson)
{
    return DataManager::Setdata(Table::DataGame, rowsJson);
}

bool DesignData::UpdateData(const std::vector<Row>& rows)
{
    return DataManager::Setdata(Table::DataGame, rows);
}

void DesignData::Close()
{
    Database().Close();
}

std::string DesignData::Config::Save() const
{
    engine::Json json;
    ToJson(json);
    const std::string text = engine::DumpJson(json);
    SetConfig(name, text);
    return text;
}

bool DesignData::Config::Read(const std::string& text)
{
    // Bad syntax and an exception from FromJson both reach the warning. FromJson may have filled
    // some fields before throwing, so Load drops the object and returns its default.
    if (const auto json = engine::ParseJson(text)) {
        try {
            FromJson(*json);
            return true;
        } catch (const engine::Json::exception&) {
        }
    }
    engine::Log::Warning("DesignData: config " + name + " is not readable JSON; default kept");
    return false;
}

} // namespace ZelvoTool::Data

/*
 * Stores the user's values in two places: strings in the database, integers in the preferences.
 * Database work goes through Ready, which opens the connection on demand, so no call has to come
 * first and Close may be called between others. Whole tables travel as JSON rows, and the user
 * bundle nests them: one row per table, whose value is that table's own JSON.
 */
#include "game/persistence/DataManager.hpp"

#include "game/persistence/StringCompressor.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"

namespace ZelvoTool::Data {
namespace {

using ZelvoTool::Compress::String::StringCompressor;

// The user bundle's tables, in bundle order.
constexpr Table BundleTables[] = {Table::Int, Table::Float, Table::String, Table::Bool};

DesignDatabase& Database()
{
    static DesignDatabase database;
    return database;
}

// The connection, opened (and the working copy prepared) on first use.
DesignDatabase& Ready()
{
    auto& database = Database();
    // The schema runs only after a successful open; while the database is not open, each later
    // call tries again.
    if (!database.IsOpen() && database.Open(DesignDatabase::PrepareWorkingCopy())) DataManager::MakeDataBase();
    return database;
}

} // namespace

// Uses Database() and not Ready(), which calls this method itself. Repeating it is harmless, as
// the statement creates only tables that do not exist.
void DataManager::MakeDataBase()
{
    Database().Execute(SchemaStatement);
}

void DataManager::SetString(std::string_view key, std::string_view value)
{
    Ready().Upsert(Table::String, key, value);
}

std::string DataManager::GetString(std::string_view key, std::string_view defaultValue)
{
    // A stored empty string still counts as found and hides the preferences value.
    if (auto value = Ready().Find(Table::String, key)) return *value;
    return engine::Preferences::GetString(key, defaultValue);
}

void DataManager::SetInt(std::string_view key, int value)
{
    engine::Preferences::SetInt(key, value);
}

int DataManager::GetInt(std::string_view key, int defaultValue)
{
    return engine::Preferences::GetInt(key, defaultValue);
}

std::string DataManager::FindData(Table table)
{
    return RowsToJson(Ready().All(table));
}

bool DataManager::Setdata(Table table, std::string_view rowsJson)
{
    engine::Log::Info("Setdata " + std::string(TableName(table)) + ": " + engine::Log::Shortened(rowsJson));
    const auto rows = RowsFromJson(rowsJson);
    return rows && Setdata(table, *rows);
}

bool DataManager::Setdata(Table table, const std::vector<Row>& rows)
{
    engine::Log::Info("rows: " + std::to_string(rows.size()));
    for (const auto& row : rows) engine::Log::Info(row.Key + " | " + engine::Log::Shortened(row.Value, 200));
    return Ready().Apply(table, rows, false);
}

void DataManager::DeleteAll()
{
    engine::Log::Info("Delete Data");
    Close();
    Ready();
}

void DataManager::SaveDataUserOnServer(const UserDataUpload& upload)
{
    std::vector<Row> bundle;
    // The order of BundleTables is part of the bundle's format, because LoadDataUser assigns
    // tables by position.
    for (Table table : BundleTables) bundle.push_back({std::string(TableName(table)), FindData(table)});
    const std::string data = StringCompressor::CompressString(RowsToJson(bundle));
    engine::Log::Info("user data length: " + std::to_string(data.size()));
    upload(data);
}

bool DataManager::LoadDataUser(std::string_view bundle)
{
    const auto text = StringCompressor::DecompressString(bundle);
    if (!text) return false;
    engine::Log::Info("user data: " + engine::Log::Shortened(*text));
    const auto records = RowsFromJson(*text);
    // Fewer than four records are refused; extra ones are ignored.
    if (!records || records->size() < std::size(BundleTables)) {
        engine::Log::Warning("DataManager: user bundle does not hold the four tables");
        return false;
    }
    // Position decides the table; the records' own keys are not trusted.
    std::vector<std::vector<Row>> tables;
    // All four tables are parsed before the database is touched, so an unreadable last table
    // cannot leave the first three restored.
    for (std::size_t i = 0; i < std::size(BundleTables); ++i) {
        auto rows = RowsFromJson((*records)[i].Value);
        if (!rows) return false;
        tables.push_back(std::move(*rows));
    }
    auto& database = Ready();
    return database.Atomically([&] {
        for (std::size_t i = 0; i < std::size(BundleTables); ++i)
            if (!database.Apply(BundleTables[i], tables[i], true)) return false;
        return true;
    });
}

void DataManager::Close()
{
    Database().Close();
}

} // namespace ZelvoTool::Data

#pragma once

#include "game/persistence/DesignDatabase.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace ZelvoTool::Data {

// Key-value store of the user over the user and design database, plus the bulk row
// operations the design configuration and the start-up download use. Static, set up on
// first use, main thread only.
class DataManager {
public:
    using Data = Row;
    // Takes the compressed user bundle as the upload's "data" field.
    using UserDataUpload = std::function<void(const std::string& data)>;

    static constexpr const char* SchemaStatement =
        "CREATE TABLE IF NOT EXISTS 'String' (   'Key' TEXT NOT NULL ,   'Value' TEXT); "
        "CREATE TABLE IF NOT EXISTS 'Int' (   'Key' TEXT NOT NULL ,   'Value' int);"
        "CREATE TABLE IF NOT EXISTS 'Float' (   'Key' TEXT NOT NULL ,   'Value' float);"
        "CREATE TABLE IF NOT EXISTS 'Bool' (   'Key' TEXT NOT NULL ,   'Value' bit);"
        "CREATE TABLE IF NOT EXISTS 'DataGame' (   'Key' TEXT NOT NULL ,   'Value' Text);";

    static void SetString(std::string_view key, std::string_view value);
    // The "String" table's value, else the preferences text under the same key.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // Integers live in the preferences store under exactly the given key.
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue);

    // Every row of the table as a JSON array of {"Key", "Value"}.
    static std::string FindData(Table table);
    // Overwrites the value of each row whose key is already in the table; other keys are
    // skipped. False, with nothing written, when the text is not a JSON array of rows.
    static bool Setdata(Table table, std::string_view rowsJson);
    static bool Setdata(Table table, const std::vector<Row>& rows);

    // Sets the store up again; removes no rows.
    static void DeleteAll();
    static void MakeDataBase();

    // Compresses the "Int", "Float", "String" and "Bool" tables into the user bundle
    // and hands it to upload.
    static void SaveDataUserOnServer(const UserDataUpload& upload);
    // Restores the four tables from a bundle, adding rows the device lacks. False, with
    // nothing written, when the bundle cannot be read.
    static bool LoadDataUser(std::string_view bundle);

    // Drops the connection; the next call sets the store up again.
    static void Close();
};

} // namespace ZelvoTool::Data

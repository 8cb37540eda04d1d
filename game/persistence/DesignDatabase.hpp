#pragma once

#include "game/persistence/DataRow.hpp"

#include "engine/platform/Files.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace ZelvoTool::Data {

// The tables of the user and design database. Only these names ever reach a statement;
// keys and values are always bound.
enum class Table { String, Int, Float, Bool, DataGame };
std::string_view TableName(Table table);

// One connection to the user and design database file "sgwjwlkldjiaDesignData.s3db".
class DesignDatabase {
public:
    static constexpr const char* FileName = "sgwjwlkldjiaDesignData.s3db";

    // The working copy in the data folder. When it is missing, the pristine copy from the
    // content folder is copied there and the version is written to "LastSetDataBase".
    static engine::Path PrepareWorkingCopy();

    DesignDatabase() = default;
    ~DesignDatabase() { Close(); }
    DesignDatabase(const DesignDatabase&) = delete;
    DesignDatabase& operator=(const DesignDatabase&) = delete;

    // Creates the file when missing. False (logged) when it cannot be opened.
    bool Open(const engine::Path& file);
    void Close();
    bool IsOpen() const { return _db != nullptr; }

    // Runs statements that take no values (the schema).
    bool Execute(const char* sql);

    std::optional<std::string> Find(Table table, std::string_view key);
    // Every row in stored order; a NULL value reads as the empty text.
    std::vector<Row> All(Table table);
    // Updates the rows with the key, or inserts one when there is none.
    bool Upsert(Table table, std::string_view key, std::string_view value);
    // All or nothing. Rows whose key is not in the table are skipped (insertMissing false)
    // or added (insertMissing true).
    bool Apply(Table table, const std::vector<Row>& rows, bool insertMissing);

    // Runs work inside a savepoint: its writes stay only when it returns true.
    template <typename Work>
    bool Atomically(Work&& work)
    {
        if (!Execute("SAVEPOINT design_db")) return false;
        const bool done = work();
        if (!done) Execute("ROLLBACK TO design_db");
        return Execute("RELEASE design_db") && done;
    }

private:
    // Number of rows changed, or -1 on an error.
    int Update(Table table, std::string_view key, std::string_view value);

    sqlite3* _db = nullptr;
};

} // namespace ZelvoTool::Data

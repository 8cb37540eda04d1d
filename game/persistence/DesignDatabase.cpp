/*
 * Keeps the key-value tables in one SQLite file. PrepareWorkingCopy makes a usable file, Open
 * connects to it, and each query then builds a short-lived Statement on the shared connection.
 * Those statements are finalized when their scope ends, so none is left to hold the connection
 * when Close runs. Batches go through Atomically, which undoes earlier writes when a later one
 * fails.
 */
#include "game/persistence/DesignDatabase.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/DatabaseCheck.hpp"
#include "engine/platform/Preferences.hpp"

#include <sqlite3.h>

namespace ZelvoTool::Data {
namespace {

void LogError(sqlite3* db, std::string_view what)
{
    engine::Log::Error("DesignDatabase: " + std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

// A prepared statement whose values are bound, never spliced into the text.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : _db(db)
    {
        // A failed prepare leaves _stmt null. The object can still be used: SQLite rejects binds
        // on a null statement with an error code, NextRow returns false, and Run reports failure.
        if (!db || sqlite3_prepare_v2(db, sql.c_str(), -1, &_stmt, nullptr) != SQLITE_OK) {
            LogError(db, "prepare " + sql);
            _stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return _stmt != nullptr; }
    void Bind(int index, std::string_view text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view may end before
        // the statement is stepped. The explicit length is needed because a string_view need not
        // be null-terminated.
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // True while a row is ready; an error ends the walk with Failed() set.
    bool NextRow()
    {
        if (!_stmt) return false;
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) {
            _failed = true;
            LogError(_db, "step");
        }
        return false;
    }
    bool Run()
    {
        while (NextRow()) {}
        // Ok() is tested as well because NextRow returns false for a failed prepare without
        // setting _failed.
        return Ok() && !_failed;
    }
    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        // The byte count is asked for after the text, so it measures that same UTF-8 form and
        // keeps embedded zero bytes.
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
    }

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    bool _failed = false;
};

std::string Quoted(Table table)
{
    // SQLite cannot bind a table name, so it has to be part of the statement text; it comes from
    // the fixed list in TableName.
    return "'" + std::string(TableName(table)) + "'";
}

} // namespace

std::string_view TableName(Table table)
{
    switch (table) {
    case Table::String: return "String";
    case Table::Int: return "Int";
    case Table::Float: return "Float";
    case Table::Bool: return "Bool";
    case Table::DataGame: return "DataGame";
    }
    return "String";
}

namespace {

// Why a working copy cannot serve: it must pass SQLite's check and hold the design table.
std::optional<std::string> WorkingCopyFault(const engine::Path& file)
{
    sqlite3* db = nullptr;
    std::optional<std::string> fault;
    // Read-write, so a write cut short by a kill is rolled back here rather than taken for damage.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        fault = std::string("cannot be opened: ") + sqlite3_errmsg(db);
    } else {
        fault = engine::QuickCheckFault(db);
        // An empty table passes, because only an SQL error counts; a missing table or a missing
        // Key or Value column fails.
        if (!fault && sqlite3_exec(db, "SELECT Key, Value FROM 'DataGame' LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK)
            fault = std::string("has no design table: ") + sqlite3_errmsg(db);
    }
    // A failed open can still hand back a handle, so it is closed on both paths. The fault text
    // was copied into a string first, as sqlite3_errmsg's buffer belongs to the handle.
    sqlite3_close(db);
    return fault;
}

} // namespace

engine::Path DesignDatabase::PrepareWorkingCopy()
{
    const std::string version = engine::App::Version();
    engine::Log::Info("bundleVersion:" + version);
    const auto working = engine::App::PersistentDataPath() / FileName;
    // A damaged copy is kept aside for recovery by hand and replaced, so the game does not
    // run on defaults for good; the backend's design rows come again at the next start.
    if (engine::Files::Exists(working)) {
        if (const auto fault = WorkingCopyFault(working)) {
            std::string why;
            // Once the file has been moved aside, the second Exists test finds it missing and
            // copies the packaged one in this same call.
            const auto aside = engine::Files::KeepAside(working, &why);
            engine::Log::Error(
                "DesignDatabase: " + working.string() + " " + *fault +
                (aside ? "; kept as " + aside->string() + " and copied again" : "; it cannot be moved aside: " + why));
        }
    }
    // Copied whenever the file is missing: the marker is shared with the level store, so
    // trusting it alone could leave this store on an empty database.
    if (!engine::Files::Exists(working)) {
        engine::Log::Info("<------------ Update DataBase ----------------->");
        engine::Preferences::SetString("LastSetDataBase", version);
        // Failure only warns and the path is still returned. Open can then create an empty
        // database, and MakeDataBase adds just the DataGame table to it.
        if (!engine::Assets::CopyOut(engine::App::StreamingAssetsPath() / FileName, working))
            engine::Log::Warning("DesignDatabase: the packaged copy cannot be copied to " + working.string());
    }
    engine::Files::MakePrivate(working);
    return working;
}

bool DesignDatabase::Open(const engine::Path& file)
{
    Close();
    sqlite3* db = nullptr;
    if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) {
        LogError(db, "open " + file.string());
        // SQLite usually supplies a handle even when opening fails; it is closed after LogError
        // has read its message. _db stays null, so IsOpen stays false.
        sqlite3_close(db);
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    _db = db;
    return true;
}

void DesignDatabase::Close()
{
    // Closing a null handle does nothing, so repeated calls and the destructor after an explicit
    // Close are fine.
    sqlite3_close(_db);
    _db = nullptr;
}

bool DesignDatabase::Execute(const char* sql)
{
    char* error = nullptr;
    if (!_db || sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        engine::Log::Error(std::string("DesignDatabase: ") + (error ? error : "no connection"));
        sqlite3_free(error);
        return false;
    }
    return true;
}

std::optional<std::string> DesignDatabase::Find(Table table, std::string_view key)
{
    // SchemaStatement does not make Key unique, so with duplicates only the first row found is
    // read. A row with a NULL value gives an empty text, while no row, or an error, gives nullopt.
    Statement select(_db, "SELECT Value FROM " + Quoted(table) + " WHERE Key = ?1");
    select.Bind(1, key);
    if (!select.NextRow()) return std::nullopt;
    return select.Text(0);
}

std::vector<Row> DesignDatabase::All(Table table)
{
    std::vector<Row> rows;
    // Text(0) and Text(1) rely on Key and Value being the table's first two columns, in that
    // order.
    Statement select(_db, "SELECT * FROM " + Quoted(table));
    while (select.NextRow()) rows.push_back({select.Text(0), select.Text(1)});
    return rows;
}

int DesignDatabase::Update(Table table, std::string_view key, std::string_view value)
{
    Statement update(_db, "UPDATE " + Quoted(table) + " SET Value = ?2 WHERE Key = ?1");
    update.Bind(1, key);
    update.Bind(2, value);
    // sqlite3_changes is read only after success, as a failed statement could leave an earlier
    // count. It counts matched rows even if the value is the same: writing "5" over "5" gives 1,
    // so Upsert does not insert a duplicate.
    return update.Run() ? sqlite3_changes(_db) : -1;
}

bool DesignDatabase::Upsert(Table table, std::string_view key, std::string_view value)
{
    const int changed = Update(table, key, value);
    // -1 is an error and returns false, 1 or more means updated and returns true, and only 0 goes
    // on to the insert.
    if (changed != 0) return changed > 0;
    Statement insert(_db, "INSERT INTO " + Quoted(table) + " (Key, Value) VALUES (?1, ?2)");
    insert.Bind(1, key);
    insert.Bind(2, value);
    return insert.Run();
}

bool DesignDatabase::Apply(Table table, const std::vector<Row>& rows, bool insertMissing)
{
    return Atomically([&] {
        for (const auto& row : rows) {
            // Update returns 0 for an unknown key, which passes the >= 0 test and skips the row;
            // only -1 stops the batch and rolls it back. If a key occurs twice in rows, the later
            // value wins.
            const bool done = insertMissing ? Upsert(table, row.Key, row.Value) : Update(table, row.Key, row.Value) >= 0;
            if (!done) return false;
        }
        return true;
    });
}

} // namespace ZelvoTool::Data

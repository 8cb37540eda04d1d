/*
 * Runs SQL on one SQLite file, keeps its write-ahead log short from a background thread, and
 * creates or converts its schema. Run fetches a statement from the cache in Prepared, binds, steps
 * and resets it, while Script passes whole texts, among them the transaction commands, straight to
 * SQLite. Both turn lock trouble into SqlConflict, which callers can answer by trying again, and
 * other errors into std::runtime_error. MigrateSqlite works through the SqlConnection interface
 * inside one transaction, so a file ends up either fully converted or as it was.
 */
#include "tools/backend/SqliteConnection.hpp"

#include "tools/backend/Secrets.hpp"

#include <sqlite3.h>

#include <cstdlib>

namespace backend {

SqliteConnection::SqliteConnection(const std::filesystem::path& file, bool checkpoints)
{
    if (sqlite3_open(file.string().c_str(), &_db) != SQLITE_OK) {
        const std::string error = _db ? sqlite3_errmsg(_db) : "out of memory";
        // SQLite usually hands back a handle even when opening fails, and it must be closed.
        // Closing null does nothing.
        sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error("cannot open " + file.string() + ": " + error);
    }
    // Fail needs the extended codes to tell a duplicate key from other broken constraints.
    sqlite3_extended_result_codes(_db, 1);
    // Another backend on the same file may hold it for a moment.
    sqlite3_busy_timeout(_db, 5000);
    try {
        Script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        // Zero turns off the log copy that SQLite otherwise runs inside a commit once the log has
        // grown long enough.
        if (!checkpoints) Script("PRAGMA wal_autocheckpoint=0;");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

SqliteConnection::~SqliteConnection()
{
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, statement] : _statements) sqlite3_finalize(statement);
    sqlite3_close(_db);
}

// Sorts an error into one worth a retry or a final one. The low byte of an extended code is its
// primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5, SQLITE_BUSY. Duplicate keys are
// compared by their full code, since the primary code 19 covers every kind of constraint.
void SqliteConnection::Fail(int code, const std::string& what)
{
    const std::string message = what + ": " + sqlite3_errmsg(_db);
    const int primary = code & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || code == SQLITE_CONSTRAINT_UNIQUE ||
        code == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw SqlConflict(message);
    throw std::runtime_error(message);
}

// Compiles each distinct text once and keeps it until the connection closes. The map owns the
// statement, so callers must not finalize it. Values belong in parameters: a text with values
// written into it would add a new entry for each value.
sqlite3_stmt* SqliteConnection::Prepared(const std::string& sql)
{
    if (const auto found = _statements.find(sql); found != _statements.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(_db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK) Fail(code, "sqlite prepare");
    _statements.emplace(sql, statement);
    return statement;
}

SqlResult SqliteConnection::Run(const std::string& sql, const std::vector<SqlValue>& values)
{
    sqlite3_stmt* statement = Prepared(sql);
    // Runs on every way out, exceptions included. A cached statement left unreset would hold its
    // read lock and refuse new bindings, and the bindings point into values, which may be gone
    // after the call.
    struct Reset {
        sqlite3_stmt* s;
        ~Reset()
        {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reset{statement};

    // "$3" is bound to the third value wherever it stands in the text.
    const int count = sqlite3_bind_parameter_count(statement);
    // SQLite numbers parameters by first appearance and gives a repeated name one index. In
    // "VALUES ($2, $1, $2)" the count is 2: index 1 is named "$2" and takes values[1], index 2 is
    // named "$1" and takes values[0].
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(statement, i);
        const long number = name && name[0] == '$' ? std::strtol(name + 1, nullptr, 10) : 0;
        // A plain "?" has no name and gives 0, so it is refused, as is "$3" with only two values.
        if (number < 1 || static_cast<std::size_t>(number) > values.size())
            throw std::runtime_error("sqlite: no value for parameter " + std::to_string(i) + " of " + sql);
        const auto& value = values[static_cast<std::size_t>(number - 1)];
        // SQLITE_STATIC makes no copy; that works because values outlives the steps below and
        // Reset clears the binding.
        if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(statement, i, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        else if (const auto* integer = std::get_if<long long>(&value))
            sqlite3_bind_int64(statement, i, *integer);
        else
            sqlite3_bind_null(statement, i);
    }

    SqlResult result;
    const int columns = sqlite3_column_count(statement);
    for (;;) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) break;
        if (code != SQLITE_ROW) Fail(code, "sqlite");
        auto& row = result.rows.emplace_back();
        for (int c = 0; c < columns; ++c) {
            // NULL becomes an empty cell, which stays distinct from an empty text.
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                row.emplace_back();
                continue;
            }
            // The text is asked for before its length, because the call may convert the column:
            // the integer 42 becomes "42", and the byte count is then 2.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
        }
    }
    // Only meaningful after an INSERT, UPDATE or DELETE; a SELECT leaves the count of the earlier
    // write standing.
    result.changed = sqlite3_changes(_db);
    return result;
}

// Runs several statements in one go, without values, and stops at the first that fails.
void SqliteConnection::Script(const std::string& sql)
{
    char* error = nullptr;
    const int code = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        const std::string message = error ? error : "failed";
        sqlite3_free(error);
        if ((code & 0xFF) == SQLITE_BUSY) throw SqlConflict("sqlite: " + message);
        throw std::runtime_error("sqlite: " + message);
    }
}

void SqliteConnection::Begin()
{
    // Takes the write lock now, so two writers never deadlock half-way.
    Script("BEGIN IMMEDIATE");
}

void SqliteConnection::Commit()
{
    Script("COMMIT");
}

void SqliteConnection::Rollback()
{
    // SQLite ends a transaction by itself after some errors, and autocommit is then on again. The
    // result is ignored and nothing is thrown, so this can be called from a catch block.
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

SqliteCheckpointer::SqliteCheckpointer(const std::filesystem::path& file)
{
    if (sqlite3_open(file.string().c_str(), &_db) != SQLITE_OK) {
        sqlite3_close(_db);
        throw std::runtime_error("cannot open " + file.string() + " for checkpoints");
    }
    sqlite3_busy_timeout(_db, 1000);
    // Started last, when _db is ready. The wait returns false after 100 ms, which leads to a
    // checkpoint, and true once _stopping is set. The lock is let go during the copy so that the
    // destructor can set the flag meanwhile. A passive checkpoint copies what it can without
    // waiting for readers or writers.
    _thread = std::thread([this] {
        std::unique_lock lock(_lock);
        while (!_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return _stopping; })) {
            lock.unlock();
            sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    });
}

SqliteCheckpointer::~SqliteCheckpointer()
{
    {
        std::lock_guard guard(_lock);
        _stopping = true;
    }
    _wake.notify_all();
    // The thread uses _db, so it must have ended before the last checkpoint and the close.
    _thread.join();
    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_close(_db);
}

namespace {

constexpr int kSchemaVersion = 2;

// Has no IF NOT EXISTS, so tables of the same names must be out of the way first. The key of
// advert_reports holds one row per user, advert, day and kind.
constexpr const char* kSchema = R"(
CREATE TABLE schema_version (version INTEGER NOT NULL);
CREATE TABLE users (id INTEGER PRIMARY KEY, email TEXT NOT NULL, device TEXT, model TEXT, created INTEGER NOT NULL,
  request_hash TEXT UNIQUE);
CREATE TABLE keys (hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL);
CREATE INDEX keys_user ON keys (user_id);
CREATE TABLE codes (user_id INTEGER PRIMARY KEY, hash TEXT NOT NULL UNIQUE, expires INTEGER NOT NULL);
CREATE TABLE tries (scope TEXT NOT NULL, slot INTEGER NOT NULL, tried INTEGER NOT NULL, PRIMARY KEY (scope, slot));
CREATE INDEX tries_slot ON tries (slot);
CREATE TABLE design (seq INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, value TEXT NOT NULL, category TEXT);
CREATE TABLE bundles (user_id INTEGER NOT NULL, revision INTEGER NOT NULL, data TEXT NOT NULL,
  saved INTEGER NOT NULL, PRIMARY KEY (user_id, revision));
CREATE TABLE analytics (id INTEGER PRIMARY KEY, user_id INTEGER, kind TEXT NOT NULL, record TEXT NOT NULL);
CREATE TABLE adverts (seq INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, package TEXT, link_download TEXT, link_photo TEXT,
  link_photo_portrait TEXT, category TEXT, views INTEGER NOT NULL DEFAULT 0, clicks INTEGER NOT NULL DEFAULT 0,
  installs INTEGER NOT NULL DEFAULT 0);
CREATE TABLE advert_reports (user_id INTEGER NOT NULL, advert TEXT NOT NULL, day INTEGER NOT NULL, kind TEXT NOT NULL,
  PRIMARY KEY (user_id, advert, day, kind));
CREATE INDEX advert_reports_day ON advert_reports (day);
)";

bool HasTable(SqlConnection& db, const char* name)
{
    return !db.Run("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = $1", {std::string(name)}).Empty();
}

// The first layout: one user per email (which let a second registration take the account
// over), keys and transfer codes in the clear, one bundle a user. Users, design rows,
// analytics and adverts move over; keys are hashed; bundles become revision 1; the old
// seven-letter codes are dropped, as they are too easily guessed.
void FromFirstLayout(SqlConnection& db)
{
    // The new tables reuse these names, so the old ones step aside before kSchema runs.
    for (const char* table : {"users", "keys", "design", "bundles", "codes", "analytics", "adverts"}) {
        if (HasTable(db, table)) db.Script(std::string("ALTER TABLE ") + table + " RENAME TO old_" + table);
    }
    db.Script(kSchema);
    if (HasTable(db, "old_users"))
        db.Script("INSERT INTO users (id, email, device, model, created) SELECT id, email, device, model, 0 FROM old_users");
    if (HasTable(db, "old_keys")) {
        // Hashing happens outside SQL, so the keys are read and written back one by one. User ids
        // were copied unchanged and still match.
        const auto keys = db.Run("SELECT key, user FROM old_keys");
        for (const auto& row : keys.rows)
            db.Run("INSERT OR IGNORE INTO keys (hash, user_id) VALUES ($1, $2)",
                   {Secrets::Hash(row[0].value_or("")), std::stoll(row[1].value_or("0"))});
    }
    // Copying in rowid order makes the new seq follow the old order.
    if (HasTable(db, "old_design"))
        db.Script("INSERT INTO design (key, value, category) SELECT key, value, category FROM old_design ORDER BY rowid");
    if (HasTable(db, "old_bundles"))
        db.Script("INSERT INTO bundles (user_id, revision, data, saved) SELECT user, 1, data, 0 FROM old_bundles");
    if (HasTable(db, "old_analytics"))
        db.Script("INSERT INTO analytics (id, user_id, kind, record) SELECT id, user, kind, record FROM old_analytics");
    if (HasTable(db, "old_adverts"))
        db.Script("INSERT INTO adverts (name, package, link_download, link_photo, link_photo_portrait, category, views, clicks, "
                  "installs) SELECT name, package, link_download, link_photo, link_photo_portrait, category, views, clicks, "
                  "installs FROM old_adverts ORDER BY rowid");
    for (const char* table : {"users", "keys", "design", "bundles", "codes", "analytics", "adverts"}) {
        if (HasTable(db, (std::string("old_") + table).c_str())) db.Script(std::string("DROP TABLE old_") + table);
    }
}

} // namespace

void MigrateSqlite(SqlConnection& db)
{
    // The write lock is taken before looking: a second process opening the same new file waits
    // here, then finds schema_version and creates nothing.
    db.Begin();
    try {
        if (!HasTable(db, "schema_version")) {
            // A users table without schema_version marks the first layout; neither means a new
            // file.
            if (HasTable(db, "users"))
                FromFirstLayout(db);
            else
                db.Script(kSchema);
            db.Run("INSERT INTO schema_version (version) VALUES ($1)", {static_cast<long long>(kSchemaVersion)});
        }
        const auto version = db.Run("SELECT version FROM schema_version");
        // With kSchemaVersion at 2, a stored 3 is refused and the transaction rolled back.
        if (version.Empty() || version.Number(0, 0) > kSchemaVersion)
            throw std::runtime_error("the database was made by a newer backend (schema version " +
                                     (version.Empty() ? std::string("?") : version.Text(0, 0)) + ")");
        db.Commit();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

} // namespace backend

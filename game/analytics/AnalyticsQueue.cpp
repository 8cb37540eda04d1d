/*
 * Stores events in one SQLite table and a session counter in another. Push appends and then trims
 * to the capacity, Oldest reads without deleting, and Remove deletes by id what Oldest returned.
 * When the file cannot be opened the handle stays null, and the public methods then do nothing or
 * return an empty or default result.
 */
#include "game/analytics/AnalyticsQueue.hpp"

#include "engine/core/Log.hpp"

#include <sqlite3.h>

namespace {

// AUTOINCREMENT never hands out an id twice, so removing an entry that the trim has already
// dropped cannot delete a newer event. The IF NOT EXISTS clauses let the same text run at each
// opening.
constexpr const char* Schema = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                               " CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                               " client_ts INTEGER NOT NULL, event TEXT NOT NULL);"
                               " CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);";

// Finalises on every path out.
struct Statement {
    Statement(sqlite3* db, const char* sql)
    {
        // On failure stmt stays null; stepping it then returns an error code, which callers treat
        // as no row or not done, and finalising null does nothing.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            engine::Log::Warning(std::string("GameAnalytics queue: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* stmt = nullptr;
};

} // namespace

AnalyticsQueue::AnalyticsQueue(const engine::Path& file, std::size_t capacity) : _capacity(capacity)
{
    engine::Files::MakeFolders(file.parent_path());
    const bool opened = sqlite3_open(file.string().c_str(), &_db) == SQLITE_OK;
    // Before the schema's first write makes the -wal file, which takes the file's mode.
    if (opened) engine::Files::MakePrivate(file);
    if (!opened || !Run(Schema)) {
        engine::Log::Warning("GameAnalytics queue: cannot open " + file.string());
        // SQLite can hand out a handle even when opening fails, so it is closed here too. The null
        // that follows is what IsOpen and the other methods test.
        sqlite3_close(_db);
        _db = nullptr;
    }
}

AnalyticsQueue::~AnalyticsQueue()
{
    sqlite3_close(_db);
}

bool AnalyticsQueue::Run(const char* sql) const
{
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    engine::Log::Warning(std::string("GameAnalytics queue: ") + (error ? error : "error"));
    // The message was allocated by SQLite and has to be released by it.
    sqlite3_free(error);
    return false;
}

void AnalyticsQueue::Push(std::int64_t localTimestamp, const std::string& event)
{
    if (!_db) return;
    {
        Statement insert(_db, "INSERT INTO events (client_ts, event) VALUES (?, ?)");
        sqlite3_bind_int64(insert.stmt, 1, localTimestamp);
        sqlite3_bind_text(insert.stmt, 2, event.data(), static_cast<int>(event.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert.stmt) != SQLITE_DONE) {
            engine::Log::Warning(std::string("GameAnalytics queue: event not kept: ") + sqlite3_errmsg(_db));
            return;
        }
    }
    // Skips the newest _capacity rows and deletes the rest; LIMIT -1 means no limit. With a
    // capacity of 3 and ids 1 to 4, it skips 4, 3 and 2 and deletes 1.
    Statement trim(_db, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id DESC LIMIT -1 OFFSET ?)");
    sqlite3_bind_int64(trim.stmt, 1, static_cast<sqlite3_int64>(_capacity));
    sqlite3_step(trim.stmt);
    if (const int dropped = sqlite3_changes(_db); dropped > 0)
        engine::Log::Warning("GameAnalytics: queue full, " + std::to_string(dropped) + " oldest event(s) dropped");
}

std::vector<AnalyticsQueue::Entry> AnalyticsQueue::Oldest(std::size_t count) const
{
    std::vector<Entry> entries;
    if (!_db) return entries;
    Statement select(_db, "SELECT id, client_ts, event FROM events ORDER BY id LIMIT ?");
    sqlite3_bind_int64(select.stmt, 1, static_cast<sqlite3_int64>(count));
    while (sqlite3_step(select.stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2));
        entries.push_back(
            {sqlite3_column_int64(select.stmt, 0), sqlite3_column_int64(select.stmt, 1),
             text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 2))) : std::string()});
    }
    return entries;
}

void AnalyticsQueue::Remove(const std::vector<Entry>& entries)
{
    if (!_db || entries.empty()) return;
    // One transaction around the whole batch, so the deletions are committed together instead of
    // one by one.
    Run("BEGIN");
    {
        Statement remove(_db, "DELETE FROM events WHERE id = ?");
        for (const Entry& entry : entries) {
            sqlite3_bind_int64(remove.stmt, 1, entry.id);
            sqlite3_step(remove.stmt);
            // A stepped statement must be reset before it takes the next id.
            sqlite3_reset(remove.stmt);
        }
    }
    Run("COMMIT");
}

std::size_t AnalyticsQueue::Count() const
{
    if (!_db) return 0;
    Statement count(_db, "SELECT COUNT(*) FROM events");
    return sqlite3_step(count.stmt) == SQLITE_ROW ? static_cast<std::size_t>(sqlite3_column_int64(count.stmt, 0)) : 0;
}

// The first call inserts 1, and later calls hit the name conflict and add one, so they return 2, 3
// and so on. Insert, increment and read are a single statement. Without a database the answer is 1
// each time.
int AnalyticsQueue::NextSessionNumber()
{
    if (!_db) return 1;
    Statement bump(_db, "INSERT INTO counters (name, value) VALUES ('session_num', 1)"
                        " ON CONFLICT(name) DO UPDATE SET value = value + 1 RETURNING value");
    return sqlite3_step(bump.stmt) == SQLITE_ROW ? static_cast<int>(sqlite3_column_int64(bump.stmt, 0)) : 1;
}

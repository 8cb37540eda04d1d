/*
 * Keeps users, keys, design rows, bundles, transfer codes, analytics and adverts in one SQLite
 * file over a single connection. The constructor creates the tables that the other methods rely
 * on. Each of those methods takes _lock, prepares a Statement, binds its values in the order of
 * the question marks and steps it. The guard is declared before the statements, so they are
 * finalized while the lock is still held. No transaction is opened, so each statement commits on
 * its own.
 */
#include "tools/backend/SqliteStorage.hpp"

#include <sqlite3.h>

#include <random>
#include <stdexcept>

namespace backend {
namespace {

// Runs at every open; IF NOT EXISTS leaves tables that are already there alone. The ON CONFLICT
// clauses below depend on the UNIQUE and PRIMARY KEY columns here, so the two must change
// together.
constexpr const char* kSchema = R"(
PRAGMA journal_mode=WAL;
CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE, device TEXT, model TEXT);
CREATE TABLE IF NOT EXISTS keys (key TEXT PRIMARY KEY, user INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS design (key TEXT PRIMARY KEY, value TEXT NOT NULL, category TEXT);
CREATE TABLE IF NOT EXISTS bundles (user INTEGER PRIMARY KEY, data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS codes (user INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS analytics (id INTEGER PRIMARY KEY, user INTEGER, kind TEXT NOT NULL, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS adverts (name TEXT PRIMARY KEY, package TEXT, link_download TEXT, link_photo TEXT,
  link_photo_portrait TEXT, category TEXT, views INTEGER DEFAULT 0, clicks INTEGER DEFAULT 0, installs INTEGER DEFAULT 0);
)";

} // namespace

// A prepared statement whose values are always bound, never spliced into the text.
class SqliteStorage::Statement {
public:
    // On failure SQLite leaves _stmt null, so throwing here leaks nothing although the destructor
    // does not run.
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Fills the next question mark and returns the statement for chaining: the first call binds
    // parameter 1, the second parameter 2. SQLITE_TRANSIENT makes SQLite copy the text, so the
    // argument need not outlive the call.
    Statement& Bind(const std::string& text)
    {
        sqlite3_bind_text(_stmt, ++_index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(long long number)
    {
        sqlite3_bind_int64(_stmt, ++_index, number);
        return *this;
    }
    // True while there is a row to read.
    bool Step() { return sqlite3_step(_stmt) == SQLITE_ROW; }
    // Valid after a Step that returned true, and columns count from 0. NULL reads as an empty
    // string. The text is fetched before its length, since fetching may convert the value.
    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
    }
    // NULL reads as 0.
    long long Number(int column) const { return sqlite3_column_int64(_stmt, column); }

private:
    sqlite3_stmt* _stmt = nullptr;
    // Counts up and is not set back, so one Statement serves one set of values.
    int _index = 0;
};

// Builds 48 hex digits, each from four random bits, 192 bits in all. The source is shared by all
// calls; the callers here hold _lock.
std::string RandomKey()
{
    static std::random_device source;
    static const char* digits = "0123456789abcdef";
    std::string key;
    for (int i = 0; i < 48; ++i) key += digits[source() % 16];
    return key;
}

SqliteStorage::SqliteStorage(const std::filesystem::path& file)
{
    if (sqlite3_open(file.string().c_str(), &_db) != SQLITE_OK) {
        const std::string error = _db ? sqlite3_errmsg(_db) : "out of memory";
        // A throwing constructor skips the destructor, so each failure path closes the handle
        // itself.
        sqlite3_close(_db);
        throw std::runtime_error("cannot open " + file.string() + ": " + error);
    }
    char* error = nullptr;
    if (sqlite3_exec(_db, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "schema failed";
        // The message belongs to SQLite and is freed only after it has been copied.
        sqlite3_free(error);
        sqlite3_close(_db);
        throw std::runtime_error("cannot set up " + file.string() + ": " + message);
    }
    // From here on a statement waits up to two seconds for a lock held by another connection.
    sqlite3_busy_timeout(_db, 2000);
}

SqliteStorage::~SqliteStorage()
{
    // No statement is left to finalize: each is a local or a temporary of the method that made it.
    sqlite3_close(_db);
}

std::string SqliteStorage::Register(const std::string& email, const std::string& device, const std::string& model)
{
    std::lock_guard guard(_lock);
    Statement(_db, "INSERT INTO users (email, device, model) VALUES (?, ?, ?) "
                   "ON CONFLICT(email) DO UPDATE SET device = excluded.device, model = excluded.model")
        .Bind(email)
        .Bind(device)
        .Bind(model)
        .Step();
    // The id is looked up by email because the statement above may have updated a row instead of
    // inserting one, and then sqlite3_last_insert_rowid would not name this user.
    Statement find(_db, "SELECT id FROM users WHERE email = ?");
    find.Bind(email).Step();
    const long long user = find.Number(0);
    const std::string key = RandomKey();
    Statement(_db, "INSERT INTO keys (key, user) VALUES (?, ?)").Bind(key).Bind(user).Step();
    return key;
}

// Adds a row and removes none, so keys the user already has keep working.
std::string SqliteStorage::KeyForUser(long long user)
{
    std::lock_guard guard(_lock);
    const std::string key = RandomKey();
    Statement(_db, "INSERT INTO keys (key, user) VALUES (?, ?)").Bind(key).Bind(user).Step();
    return key;
}

std::optional<long long> SqliteStorage::UserOfKey(const std::string& key)
{
    std::lock_guard guard(_lock);
    Statement find(_db, "SELECT user FROM keys WHERE key = ?");
    // No row means an unknown key, which is kept apart from any user id.
    if (!find.Bind(key).Step()) return std::nullopt;
    return find.Number(0);
}

std::vector<DesignRow> SqliteStorage::DesignRows()
{
    std::lock_guard guard(_lock);
    Statement all(_db, "SELECT key, value FROM design ORDER BY rowid");
    std::vector<DesignRow> rows;
    while (all.Step()) rows.push_back({all.Text(0), all.Text(1)});
    return rows;
}

void SqliteStorage::SetDesignRow(const std::string& category, const DesignRow& row)
{
    std::lock_guard guard(_lock);
    // Updating in place keeps the rowid, so a changed row holds its position in DesignRows, while
    // a new key usually goes to the end.
    Statement(_db, "INSERT INTO design (key, value, category) VALUES (?, ?, ?) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value, category = excluded.category")
        .Bind(row.Key)
        .Bind(row.Value)
        .Bind(category)
        .Step();
}

std::optional<std::string> SqliteStorage::UserBundle(long long user)
{
    std::lock_guard guard(_lock);
    Statement find(_db, "SELECT data FROM bundles WHERE user = ?");
    // Tells a user without a bundle from one whose saved bundle is an empty text.
    if (!find.Bind(user).Step()) return std::nullopt;
    return find.Text(0);
}

void SqliteStorage::SetUserBundle(long long user, const std::string& bundle)
{
    std::lock_guard guard(_lock);
    // The user is the primary key, so there is one bundle per user and a save overwrites the
    // earlier one.
    Statement(_db, "INSERT INTO bundles (user, data) VALUES (?, ?) ON CONFLICT(user) DO UPDATE SET data = excluded.data")
        .Bind(user)
        .Bind(bundle)
        .Step();
}

// Returns the user's lasting code. The insert is ignored when the user already has one, so the
// second read decides: with "abc" stored and "xyz" passed in, "abc" comes back and "xyz" is
// dropped.
std::string SqliteStorage::TransferCode(long long user, const std::string& freshCode)
{
    std::lock_guard guard(_lock);
    Statement(_db, "INSERT OR IGNORE INTO codes (user, code) VALUES (?, ?)").Bind(user).Bind(freshCode).Step();
    Statement find(_db, "SELECT code FROM codes WHERE user = ?");
    find.Bind(user).Step();
    return find.Text(0);
}

std::optional<long long> SqliteStorage::UserOfTransferCode(const std::string& code)
{
    std::lock_guard guard(_lock);
    Statement find(_db, "SELECT user FROM codes WHERE code = ?");
    if (!find.Bind(code).Step()) return std::nullopt;
    return find.Number(0);
}

void SqliteStorage::AddAnalytics(long long user, const std::string& kind, const std::string& record)
{
    std::lock_guard guard(_lock);
    Statement(_db, "INSERT INTO analytics (user, kind, record) VALUES (?, ?, ?)").Bind(user).Bind(kind).Bind(record).Step();
}

int SqliteStorage::AnalyticsCount(const std::string& kind)
{
    std::lock_guard guard(_lock);
    Statement count(_db, "SELECT COUNT(*) FROM analytics WHERE kind = ?");
    // COUNT(*) yields one row even when nothing matches, so the result of Step needs no check.
    count.Bind(kind).Step();
    return static_cast<int>(count.Number(0));
}

std::vector<Advert> SqliteStorage::Adverts(const std::string& category)
{
    std::lock_guard guard(_lock);
    Statement all(_db, "SELECT name, package, link_download, link_photo, link_photo_portrait, category, views, clicks, installs "
                       "FROM adverts WHERE category = ? ORDER BY rowid");
    all.Bind(category);
    std::vector<Advert> adverts;
    while (all.Step()) {
        // Columns are read by position: the SELECT list, these indexes and the field order of
        // Advert must stay in step.
        adverts.push_back({all.Text(0), all.Text(1), all.Text(2), all.Text(3), all.Text(4), all.Text(5),
                           static_cast<int>(all.Number(6)), static_cast<int>(all.Number(7)), static_cast<int>(all.Number(8))});
    }
    return adverts;
}

void SqliteStorage::AddAdvert(const Advert& a)
{
    std::lock_guard guard(_lock);
    // REPLACE deletes a row of the same name and inserts a new one. The counters are not in the
    // list, so they start from 0, and the advert moves to the end of the order in Adverts.
    Statement(_db, "INSERT OR REPLACE INTO adverts (name, package, link_download, link_photo, link_photo_portrait, category) "
                   "VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(a.Name)
        .Bind(a.Package)
        .Bind(a.LinkDownload)
        .Bind(a.LinkPhoto)
        .Bind(a.LinkPhotoPortrait)
        .Bind(a.Category)
        .Step();
}

bool SqliteStorage::CountAdvert(const std::string& name, int view, int click, int install)
{
    std::lock_guard guard(_lock);
    // The database does the adding, so no count is read first. Counts of 10, 2 and 0 with 1, 0 and
    // 1 passed in become 11, 2 and 1.
    Statement(_db, "UPDATE adverts SET views = views + ?, clicks = clicks + ?, installs = installs + ? WHERE name = ?")
        .Bind(static_cast<long long>(view))
        .Bind(static_cast<long long>(click))
        .Bind(static_cast<long long>(install))
        .Bind(name)
        .Step();
    // Read under the same lock, before another statement can change the count. An unknown name
    // matches no row and gives false; a known one gives true even when all three numbers are 0.
    return sqlite3_changes(_db) > 0;
}

} // namespace backend

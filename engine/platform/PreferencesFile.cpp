#include "engine/platform/PreferencesFile.hpp"

#include "engine/core/Log.hpp"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Kinds as stored in the 'kind' column.
enum Kind { KindInt = 0, KindFloat = 1, KindString = 2 };

// A table of an older shape has no kind column: the value's own type says it.
constexpr const char* KindFromValueType = "CASE typeof(value) WHEN 'integer' THEN 0 WHEN 'real' THEN 1 ELSE 2 END";

// WAL with NORMAL sync: a write that returned survives a crash or a kill of the game (not
// a power cut). The log is folded back into the file every 64 pages and cut to 128 KB.
constexpr const char* Pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=64;"
                                " PRAGMA journal_size_limit=131072;";
constexpr const char* CreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)";

// The length comes from SQLite, so a text with zero bytes inside is kept whole. NULL becomes an
// empty string.
std::string ColumnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

const char* KindName(int kind)
{
    switch (kind) {
    case KindInt: return "an integer";
    case KindFloat: return "a float";
    case KindString: return "a text";
    default: return "an unknown kind";
    }
}

std::optional<PreferencesFile::Value> StoredValue(const std::string& key, int kind, sqlite3_stmt* row)
{
    const int type = sqlite3_column_type(row, 3);
    if (kind == KindInt && type == SQLITE_INTEGER) {
        const auto number = sqlite3_column_int64(row, 3);
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
        Log::Warning("preferences: \"" + key + "\" holds an integer out of range; its default is read");
        return std::nullopt;
    }
    if (kind == KindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        const double number = sqlite3_column_double(row, 3);
        if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) return static_cast<float>(number);
        Log::Warning("preferences: \"" + key + "\" holds a float out of range; its default is read");
        return std::nullopt;
    }
    if (kind == KindString && type == SQLITE_TEXT) return ColumnText(row, 3);
    Log::Warning("preferences: \"" + key + "\" holds " + ColumnText(row, 2) + " where " + KindName(kind) +
                 " belongs; its default is read");
    return std::nullopt;
}

} // namespace

PreferencesFile::Opened PreferencesFile::Open(const Path& file, Values& values, bool quiet)
{
    Close();
    _quiet = quiet;
    _keptAside.clear();
    values.clear();
    if (file.has_parent_path()) Files::MakeFolders(file.parent_path());
    // Made whole under another name, so an empty file here is never one of the game's own.
    if (!Files::Exists(file) && !Create(file)) return Opened::NotOpen;

    const Check check = Files::Size(file) == std::uintmax_t{0} ? Empty(file) : OpenAndRead(file, values);
    if (check == Check::Damaged) {
        Close();
        values.clear();
        if (KeepAside(file) && Create(file) && OpenAndRead(file, values) == Check::Fine) return Opened::StartedAfresh;
        Close();
        return Opened::NotOpen;
    }
    // A file that only cannot be written (read-only, a full disk) still gives its values.
    return _db ? Opened::Fine : Opened::NotOpen;
}

void PreferencesFile::Close()
{
    // Statements go first: sqlite3_close refuses to close a connection that still has any.
    FinalizeAll();
    if (!_db) return;
    // Folds the log into the file and cuts it to nothing. A failure is ignored, as the log stays
    // beside the file for the next opening.
    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close(_db);
    _db = nullptr;
}

// Applies all the changes or none, with the reason for a refusal left in _lastError. With
// wipeFirst the table ends up holding exactly the given values.
bool PreferencesFile::Write(const Changes& changes, bool wipeFirst)
{
    if (!_db) {
        _lastError = "the store file is not open";
        return false;
    }
    // One change needs no transaction of its own: the statement is one already.
    const bool single = !wipeFirst && changes.size() == 1;
    // IMMEDIATE takes the write lock now, so a locked or read-only file is refused before any row
    // is touched.
    if (!single && !Run(_begin, "BEGIN IMMEDIATE")) return false;
    // The wipe has to come before the changes, or it would delete them as well.
    bool done = !wipeFirst || Run(_removeAll, "DELETE FROM prefs");
    // The first failed change stops the loop, and the transaction is rolled back below.
    for (auto it = changes.begin(); done && it != changes.end(); ++it) done = Apply(it->first, it->second);
    if (single) return done;
    if (done && Run(_commit, "COMMIT")) return true;
    // A failing ROLLBACK would overwrite the message, and the caller needs the first cause.
    const std::string reason = _lastError;
    // After some errors, such as a full disk, SQLite may have rolled back by itself; autocommit is
    // then on again and a second ROLLBACK would fail.
    if (!sqlite3_get_autocommit(_db)) Run(_rollback, "ROLLBACK");
    _lastError = reason;
    return false;
}

// --- Opening -----------------------------------------------------------------------------

// A new store is set up beside its name and moved there: a start killed half-way leaves no
// file, or a leftover that the next start replaces, never an empty file under the name.
bool PreferencesFile::Create(const Path& file)
{
    const auto partial = Path(file).concat(".partial");
    for (const char* companion : {"", "-wal", "-shm", "-journal"}) Files::Remove(Path(partial).concat(companion));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(partial.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        Files::MakePrivate(partial);
        rc = sqlite3_exec(db, Pragmas, nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, CreateTable, nullptr, nullptr, nullptr);
    const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_ERROR;
    std::string why;
    if (rc == SQLITE_OK && Files::Rename(partial, file, &why)) return true;
    if (!_quiet) Log::Error("preferences: cannot make " + file.string() + ": " + (rc == SQLITE_OK ? why : reason));
    for (const char* companion : {"", "-wal", "-shm", "-journal"}) Files::Remove(Path(partial).concat(companion));
    return false;
}

// SQLite takes an empty file for an empty store; for the game's own store it is damage (a
// file cut to nothing), kept aside like any other.
PreferencesFile::Check PreferencesFile::Empty(const Path& file)
{
    if (!_quiet) Log::Error("preferences: " + file.string() + " is empty (0 bytes); it held the player's progress");
    return Check::Damaged;
}

PreferencesFile::Check PreferencesFile::OpenAndRead(const Path& file, Values& values)
{
    // The file is there by now (Create): it is never made here.
    const int opened = sqlite3_open_v2(file.string().c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
    if (opened != SQLITE_OK) {
        if (!_quiet) Log::Error("preferences: cannot open " + file.string() + ": " + sqlite3_errstr(opened));
        sqlite3_close(_db);
        _db = nullptr;
        return Check::Unusable;
    }
    sqlite3_busy_timeout(_db, 2000);
    // Before the first write makes the -wal file, which takes the file's mode.
    Files::MakePrivate(file);

    // A file that is not a database, or one whose pages are broken, fails here.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    const std::string verdict = rc == SQLITE_ROW ? ColumnText(check, 0) : std::string();
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) {
        const Check failed = Failure(rc, "check");
        if (failed == Check::Damaged || !OpenReadOnly(file)) return failed;
        // What a read-only file holds is still the player's: read it, write nothing.
        if (MendTable() == Check::Damaged) return Check::Unusable;
        ReadAll(values);
        return Check::Unusable;
    }
    if (verdict != "ok") {
        Log::Error("preferences: " + file.string() + " fails its check: " + verdict);
        return Check::Damaged;
    }

    // Before anything is written, so a file kept aside is kept as it was found.
    const Check shape = MendTable();
    if (shape == Check::Damaged) return shape;
    // Not being able to switch the journal is not damage: a read-only file still reads.
    rc = sqlite3_exec(_db, Pragmas, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && Failure(rc, "set-up") == Check::Damaged) return Check::Damaged;
    rc = sqlite3_exec(_db, CreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && Failure(rc, "create table") == Check::Damaged) return Check::Damaged;
    const Check read = ReadAll(values);
    return read == Check::Fine ? shape : read;
}

// Without the right to make the -shm file, a file in WAL mode opens only as immutable.
bool PreferencesFile::OpenReadOnly(const Path& file)
{
    // The handle from the normal opening is replaced, not added to.
    sqlite3_close(_db);
    _db = nullptr;
    std::string uri = "file:";
    for (const char c : file.string()) {
        // In a URI these three start an escape, the query and the fragment. A file named "100%.db"
        // becomes "100%25.db".
        if (c == '%' || c == '?' || c == '#') {
            // Room for the percent sign, two hex digits and the closing zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) return true;
    // On failure _db must be null again, since Open judges by it whether a file is open.
    sqlite3_close(_db);
    _db = nullptr;
    return false;
}

// The table the store writes has key (primary key), kind and value; an older or hand-made
// one is copied into that shape, keeping every row.
PreferencesFile::Check PreferencesFile::MendTable()
{
    bool hasTable = false, hasKey = false, keyIsPrimary = false, hasKind = false, hasValue = false;
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA table_info(prefs)", -1, &info, nullptr) != SQLITE_OK)
        return Failure(sqlite3_errcode(_db), "table shape");
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        hasTable = true;
        const std::string name = ColumnText(info, 1);
        if (name == "key") {
            hasKey = true;
            keyIsPrimary = sqlite3_column_int(info, 5) == 1;
        }
        hasKind = hasKind || name == "kind";
        hasValue = hasValue || name == "value";
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return Failure(rc, "table shape");
    _kindExpression = "kind";
    if (!hasTable) return Check::Fine; // a new file: the table is made next
    if (!hasKey || !hasValue) {
        Log::Error("preferences: the prefs table has no key or no value column");
        return Check::Damaged;
    }
    _kindExpression = hasKind ? std::string("COALESCE(kind, ") + KindFromValueType + ")" : KindFromValueType;
    if (hasKind && keyIsPrimary) {
        _kindExpression = "kind";
        return Check::Fine;
    }

    const std::string mend = "BEGIN IMMEDIATE;"
                             " CREATE TABLE prefs_mended(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
                             " INSERT OR REPLACE INTO prefs_mended(key, kind, value) SELECT key, " +
                             _kindExpression +
                             ", value FROM prefs WHERE key IS NOT NULL ORDER BY rowid;"
                             " DROP TABLE prefs; ALTER TABLE prefs_mended RENAME TO prefs; COMMIT;";
    char* error = nullptr;
    rc = sqlite3_exec(_db, mend.c_str(), nullptr, nullptr, &error);
    const std::string reason = error ? error : "";
    sqlite3_free(error);
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("preferences: the prefs table has an older shape and cannot be mended: " + reason);
        return Failure(rc, "mend");
    }
    const char* shape = !hasKind && !keyIsPrimary ? "no kind column, key not unique"
                        : !hasKind                ? "no kind column"
                                                  : "key not unique";
    Log::Warning(std::string("preferences: the prefs table had an older shape (") + shape + "); mended, its values kept");
    _kindExpression = "kind";
    return Check::Fine;
}

PreferencesFile::Check PreferencesFile::ReadAll(Values& values)
{
    const std::string sql = "SELECT key, " + _kindExpression + ", typeof(value), value FROM prefs ORDER BY rowid";
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &select, nullptr) != SQLITE_OK) return Failure(sqlite3_errcode(_db), "read");
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) == SQLITE_NULL) continue;
        std::string key = ColumnText(select, 0);
        if (auto value = StoredValue(key, sqlite3_column_int(select, 1), select)) values[std::move(key)] = std::move(*value);
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? Check::Fine : Failure(rc, "read");
}

PreferencesFile::Check PreferencesFile::Failure(int code, const char* what)
{
    const int primary = code & 0xFF;
    if (!_quiet)
        Log::Error(std::string("preferences: ") + what + " failed: " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(code)));
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Check::Damaged : Check::Unusable;
}

bool PreferencesFile::KeepAside(const Path& file)
{
    std::string why;
    const auto aside = Files::KeepAside(file, &why);
    if (!aside) {
        Log::Error("preferences: the damaged store cannot be moved aside: " + why);
        return false;
    }
    _keptAside = *aside;
    Log::Warning("preferences: the damaged store was kept as " + aside->string() + "; a new one is started");
    return true;
}

// --- Statements --------------------------------------------------------------------------

sqlite3_stmt* PreferencesFile::Prepared(sqlite3_stmt*& slot, const char* sql)
{
    // Compiles only when the slot is empty; afterwards sql is not looked at, which lets Apply pass
    // nullptr to Run.
    if (!slot && sqlite3_prepare_v2(_db, sql, -1, &slot, nullptr) != SQLITE_OK) {
        _lastError = sqlite3_errmsg(_db);
        slot = nullptr;
    }
    return slot;
}

// Runs a statement to its first result and makes it ready for reuse. Parameters must be bound
// before the call, as they are cleared at its end.
bool PreferencesFile::Run(sqlite3_stmt*& slot, const char* sql)
{
    sqlite3_stmt* stmt = Prepared(slot, sql);
    if (!stmt) return false;
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) _lastError = sqlite3_errmsg(_db);
    sqlite3_reset(stmt);
    // Apply binds texts without copying them, so the bindings are dropped before the caller's
    // strings can go away.
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool PreferencesFile::Apply(const std::string& key, const std::optional<Value>& value)
{
    if (!value) {
        sqlite3_stmt* remove = Prepared(_remove, "DELETE FROM prefs WHERE key = ?1");
        if (!remove) return false;
        sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Run(_remove, nullptr);
    }
    sqlite3_stmt* upsert = Prepared(_upsert, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    if (!upsert) return false;
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, static_cast<int>(value->index()));
    if (const int* number = std::get_if<int>(&*value))
        sqlite3_bind_int(upsert, 3, *number);
    else if (const float* real = std::get_if<float>(&*value))
        sqlite3_bind_double(upsert, 3, static_cast<double>(*real));
    else {
        const auto& text = std::get<std::string>(*value);
        sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Run(_upsert, nullptr);
}

void PreferencesFile::FinalizeAll()
{
    // Finalizing an empty slot does nothing. Slots are set back to null so that the next
    // connection compiles its own statements instead of using freed ones.
    for (sqlite3_stmt** slot : {&_upsert, &_remove, &_removeAll, &_begin, &_commit, &_rollback}) {
        sqlite3_finalize(*slot);
        *slot = nullptr;
    }
}

} // namespace engine

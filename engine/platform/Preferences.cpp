#include "engine/platform/Preferences.hpp"

#include "engine/core/Log.hpp"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <exception>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

// Kinds as stored in the 'kind' column.
enum Kind { KindInt = 0, KindFloat = 1, KindString = 2 };

struct Store {
    sqlite3* db = nullptr;
    std::filesystem::path file;
    int batchDepth = 0;
};

Store& TheStore()
{
    static Store store;
    return store;
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("preferences: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, std::string_view text)
    {
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) { sqlite3_bind_int(_stmt, index, value); }
    void Bind(int index, double value) { sqlite3_bind_double(_stmt, index, value); }
    bool Step()
    {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("preferences: ") + sqlite3_errmsg(sqlite3_db_handle(_stmt)));
        return false;
    }
    sqlite3_stmt* Raw() { return _stmt; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

sqlite3* Db()
{
    auto& store = TheStore();
    if (!store.db) throw std::logic_error("preferences store used before Preferences::Open");
    return store.db;
}

void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("preferences: " + text);
    }
}

struct Row {
    int kind;
    sqlite3_stmt* stmt;
};

template <typename F>
auto Read(std::string_view key, F&& onRow) -> std::optional<decltype(onRow(Row{}))>
{
    Statement select(Db(), "SELECT kind, value FROM prefs WHERE key = ?1");
    select.Bind(1, key);
    if (!select.Step()) return std::nullopt;
    return onRow(Row{sqlite3_column_int(select.Raw(), 0), select.Raw()});
}

template <typename T>
void Write(std::string_view key, int kind, T value)
{
    Statement upsert(Db(), "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    upsert.Bind(1, key);
    upsert.Bind(2, kind);
    upsert.Bind(3, value);
    upsert.Step();
}

std::string ColumnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

} // namespace

void Preferences::Open(const std::filesystem::path& file)
{
    Close();
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) {
        std::string text = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("preferences: cannot open " + file.string() + ": " + text);
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with FULL sync: a write that returned survives a crash or a kill.
    Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
    TheStore() = {db, file};
}

void Preferences::Close()
{
    auto& store = TheStore();
    if (store.db) sqlite3_close(store.db);
    store = {};
}

Preferences::Batch::Batch()
{
    if (TheStore().batchDepth++ == 0) Exec(Db(), "BEGIN IMMEDIATE");
}

Preferences::Batch::~Batch()
{
    auto& store = TheStore();
    if (--store.batchDepth > 0 || !store.db) return;
    // A batch left by an exception keeps nothing of what it wrote.
    const char* end = std::uncaught_exceptions() > 0 ? "ROLLBACK" : "COMMIT";
    if (sqlite3_exec(store.db, end, nullptr, nullptr, nullptr) != SQLITE_OK) Log::Error(std::string("preferences: ") + end + " failed: " + sqlite3_errmsg(store.db));
}

bool Preferences::IsOpen() { return TheStore().db != nullptr; }
const std::filesystem::path& Preferences::File() { return TheStore().file; }

int Preferences::GetInt(std::string_view key, int defaultValue)
{
    return Read(key, [&](Row row) {
               return row.kind == KindInt ? sqlite3_column_int(row.stmt, 1) : defaultValue;
           }).value_or(defaultValue);
}

float Preferences::GetFloat(std::string_view key, float defaultValue)
{
    return Read(key, [&](Row row) {
               return row.kind == KindFloat ? static_cast<float>(sqlite3_column_double(row.stmt, 1)) : defaultValue;
           }).value_or(defaultValue);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue)
{
    return Read(key, [&](Row row) {
               return row.kind == KindString ? ColumnText(row.stmt, 1) : std::string(defaultValue);
           }).value_or(std::string(defaultValue));
}

void Preferences::SetInt(std::string_view key, int value) { Write(key, KindInt, value); }
void Preferences::SetFloat(std::string_view key, float value) { Write(key, KindFloat, static_cast<double>(value)); }
void Preferences::SetString(std::string_view key, std::string_view value) { Write(key, KindString, value); }

bool Preferences::HasKey(std::string_view key)
{
    return Read(key, [](Row) { return true; }).has_value();
}

void Preferences::DeleteKey(std::string_view key)
{
    Statement remove(Db(), "DELETE FROM prefs WHERE key = ?1");
    remove.Bind(1, key);
    remove.Step();
}

void Preferences::DeleteAll()
{
    Exec(Db(), "DELETE FROM prefs");
    Log::Info("preferences: every key deleted");
}

std::vector<std::pair<std::string, Preferences::Value>> Preferences::All()
{
    std::vector<std::pair<std::string, Value>> rows;
    Statement select(Db(), "SELECT key, kind, value FROM prefs ORDER BY key");
    while (select.Step()) {
        auto* stmt = select.Raw();
        std::string key = ColumnText(stmt, 0);
        switch (sqlite3_column_int(stmt, 1)) {
        case KindInt: rows.emplace_back(std::move(key), sqlite3_column_int(stmt, 2)); break;
        case KindFloat: rows.emplace_back(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2))); break;
        default: rows.emplace_back(std::move(key), ColumnText(stmt, 2)); break;
        }
    }
    return rows;
}

std::string Preferences::DumpJson()
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (auto& [key, value] : All())
        std::visit([&, &k = key](auto& v) { out[k] = v; }, value);
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine

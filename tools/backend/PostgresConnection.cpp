/*
 * Runs SQL on PostgreSQL through libpq and creates or checks the schema before the storage uses
 * it. Run first finds or makes a prepared statement for the SQL text, then sends the values as
 * text and copies the answer into an SqlResult, so nothing handed out points into libpq's memory.
 * Failures become exceptions: SqlConflict for those worth another attempt at the whole
 * transaction, std::runtime_error for the rest. Calls between Begin and Commit share one
 * transaction because they share the one connection.
 */
#include "tools/backend/PostgresConnection.hpp"

#include <libpq-fe.h>

#include <cstring>
#include <memory>

namespace backend {
namespace {

constexpr Oid kInt8 = 20;
constexpr Oid kText = 25;

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Unique keys taken meanwhile, serialisation failures and deadlocks: try again.
bool IsConflict(const PGresult* result)
{
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state && (std::strcmp(state, "23505") == 0 || std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0);
}

} // namespace

PostgresConnection::PostgresConnection(const std::string& address)
{
    _db = PQconnectdb(address.c_str());
    if (!_db || PQstatus(_db) != CONNECTION_OK) {
        const std::string error = _db ? PQerrorMessage(_db) : "out of memory";
        // The error text belongs to the connection, so it is copied before PQfinish. A failed
        // connection has to be finished here as well, because the destructor does not run when a
        // constructor throws.
        PQfinish(_db);
        _db = nullptr;
        throw std::runtime_error("cannot reach PostgreSQL: " + error);
    }
    // Notices (such as "relation already exists, skipping") are not for the request log.
    PQsetNoticeProcessor(
        _db, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection()
{
    PQfinish(_db);
}

// Reads the state libpq keeps locally and asks the server nothing, so a lost server shows only
// after a call on the connection has failed.
bool PostgresConnection::Broken() const
{
    return PQstatus(_db) != CONNECTION_OK;
}

// The first call with a given text fixes the parameter types, and later calls with it reuse them
// whatever they pass. A null gives type 0, which leaves the server to infer the type. The returned
// reference outlives later insertions, as std::map does not move its nodes.
const std::string& PostgresConnection::Prepared(const std::string& sql, const std::vector<SqlValue>& values)
{
    if (const auto found = _statements.find(sql); found != _statements.end()) return found->second;
    // Entries are only added, so the size gives a new name: s0, then s1. A failed prepare adds no
    // entry and leaves its name for the next.
    const std::string name = "s" + std::to_string(_statements.size());
    std::vector<Oid> types;
    for (const auto& value : values)
        types.push_back(std::holds_alternative<long long>(value)     ? kInt8
                        : std::holds_alternative<std::string>(value) ? kText
                                                                     : 0);
    Result prepared(PQprepare(_db, name.c_str(), sql.c_str(), static_cast<int>(types.size()), types.data()));
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
        throw std::runtime_error(std::string("postgresql prepare: ") + PQerrorMessage(_db));
    return _statements.emplace(sql, name).first->second;
}

SqlResult PostgresConnection::Run(const std::string& sql, const std::vector<SqlValue>& values)
{
    const std::string& name = Prepared(sql, values);
    // Sized once and not grown, so the pointers taken from these strings stay valid until the
    // statement has run. A pointer left null sends SQL NULL.
    std::vector<std::string> texts(values.size());
    std::vector<const char*> pointers(values.size(), nullptr);
    std::vector<int> lengths(values.size(), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&values[i])) {
            pointers[i] = text->data();
            lengths[i] = static_cast<int>(text->size());
        } else if (const auto* integer = std::get_if<long long>(&values[i])) {
            texts[i] = std::to_string(*integer);
            pointers[i] = texts[i].c_str();
            lengths[i] = static_cast<int>(texts[i].size());
        }
    }
    // Null formats mean text for the parameters and the final 0 asks for text back, which is why
    // the integers were written out as digits.
    Result result(
        PQexecPrepared(_db, name.c_str(), static_cast<int>(values.size()), pointers.data(), lengths.data(), nullptr, 0));
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const std::string message = std::string("postgresql: ") + PQerrorMessage(_db);
        if (IsConflict(result.get())) throw SqlConflict(message);
        throw std::runtime_error(message);
    }
    SqlResult rows;
    const int count = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    rows.rows.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        auto& row = rows.rows.emplace_back();
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result.get(), r, c))
                row.emplace_back();
            else
                row.emplace_back(
                    std::string(PQgetvalue(result.get(), r, c), static_cast<std::size_t>(PQgetlength(result.get(), r, c))));
        }
    }
    const char* changed = PQcmdTuples(result.get());
    // PQcmdTuples gives an empty string for commands without a row count, such as CREATE TABLE,
    // and stoll would throw on that.
    rows.changed = changed && *changed ? std::stoll(changed) : 0;
    return rows;
}

void PostgresConnection::Script(const std::string& sql)
{
    Result result(PQexec(_db, sql.c_str()));
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string message = std::string("postgresql: ") + PQerrorMessage(_db);
        if (IsConflict(result.get())) throw SqlConflict(message);
        throw std::runtime_error(message);
    }
}

void PostgresConnection::Begin()
{
    Script("BEGIN");
}

void PostgresConnection::Commit()
{
    // A conflict can surface as late as here, and Script turns it into SqlConflict like one from a
    // statement.
    Script("COMMIT");
}

void PostgresConnection::Rollback()
{
    // The outcome is dropped: this runs inside catch blocks, where a second exception would
    // replace the one being passed on. An idle connection has nothing to roll back.
    if (PQtransactionStatus(_db) != PQTRANS_IDLE) Result(PQexec(_db, "ROLLBACK"));
}

namespace {

constexpr int kSchemaVersion = 2;
// Any number of ours: the lock that makes backends starting together migrate one by one.
constexpr long long kMigrationLock = 0x7a6f6c616e;

constexpr const char* kSchema = R"(
CREATE TABLE users (id BIGSERIAL PRIMARY KEY, email TEXT NOT NULL, device TEXT, model TEXT, created BIGINT NOT NULL,
  request_hash TEXT UNIQUE);
CREATE TABLE keys (hash TEXT PRIMARY KEY, user_id BIGINT NOT NULL REFERENCES users (id));
CREATE INDEX keys_user ON keys (user_id);
CREATE TABLE codes (user_id BIGINT PRIMARY KEY REFERENCES users (id), hash TEXT NOT NULL UNIQUE, expires BIGINT NOT NULL);
CREATE TABLE tries (scope TEXT NOT NULL, slot BIGINT NOT NULL, tried INTEGER NOT NULL, PRIMARY KEY (scope, slot));
CREATE INDEX tries_slot ON tries (slot);
CREATE TABLE design (seq BIGSERIAL PRIMARY KEY, key TEXT NOT NULL UNIQUE, value TEXT NOT NULL, category TEXT);
CREATE TABLE bundles (user_id BIGINT NOT NULL REFERENCES users (id), revision BIGINT NOT NULL, data TEXT NOT NULL,
  saved BIGINT NOT NULL, PRIMARY KEY (user_id, revision));
-- A bundle is Base64 of gzip already: no second compression to try on each write and undo on each read.
ALTER TABLE bundles ALTER COLUMN data SET STORAGE EXTERNAL;
CREATE TABLE analytics (id BIGSERIAL PRIMARY KEY, user_id BIGINT, kind TEXT NOT NULL, record TEXT NOT NULL);
CREATE INDEX analytics_kind ON analytics (kind);
CREATE TABLE adverts (seq BIGSERIAL PRIMARY KEY, name TEXT NOT NULL UNIQUE, package TEXT, link_download TEXT,
  link_photo TEXT, link_photo_portrait TEXT, category TEXT, views BIGINT NOT NULL DEFAULT 0,
  clicks BIGINT NOT NULL DEFAULT 0, installs BIGINT NOT NULL DEFAULT 0);
CREATE TABLE advert_reports (user_id BIGINT NOT NULL, advert TEXT NOT NULL, day BIGINT NOT NULL, kind TEXT NOT NULL,
  PRIMARY KEY (user_id, advert, day, kind));
CREATE INDEX advert_reports_day ON advert_reports (day);
)";

} // namespace

void MigratePostgres(SqlConnection& db)
{
    db.Begin();
    try {
        // Held until the transaction ends. At the default isolation level, a backend that waited
        // here then sees the version row the first one committed and skips the schema.
        db.Run("SELECT pg_advisory_xact_lock($1)", {kMigrationLock});
        db.Script("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        auto version = db.Run("SELECT version FROM schema_version");
        if (version.Empty()) {
            db.Script(kSchema);
            db.Run("INSERT INTO schema_version (version) VALUES ($1)", {static_cast<long long>(kSchemaVersion)});
            version = db.Run("SELECT version FROM schema_version");
        }
        if (version.Number(0, 0) > kSchemaVersion)
            throw std::runtime_error("the database was made by a newer backend (schema version " + version.Text(0, 0) + ")");
        db.Commit();
    } catch (...) {
        // CREATE TABLE is transactional in PostgreSQL, so a failure takes the half-made tables
        // back along with the version row.
        db.Rollback();
        throw;
    }
}

} // namespace backend

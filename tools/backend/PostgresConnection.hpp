#pragma once

#include "tools/backend/Sql.hpp"

#include <map>

struct pg_conn;

namespace backend {

// A connection to PostgreSQL through libpq, keeping its prepared statements.
class PostgresConnection : public SqlConnection {
public:
    // address: a libpq connection string or "postgresql://" address. Throws
    // std::runtime_error when the server cannot be reached.
    explicit PostgresConnection(const std::string& address);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    SqlResult Run(const std::string& sql, const std::vector<SqlValue>& values = {}) override;
    void Script(const std::string& sql) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    const char* ForUpdate() const override { return " FOR UPDATE"; }
    bool Broken() const override;

private:
    const std::string& Prepared(const std::string& sql, const std::vector<SqlValue>& values);

    pg_conn* _db = nullptr;
    std::map<std::string, std::string> _statements; // text -> prepared name
};

// Makes the schema in an empty database, or brings an older one up to date; several
// backends starting at once take turns.
void MigratePostgres(SqlConnection& connection);

} // namespace backend

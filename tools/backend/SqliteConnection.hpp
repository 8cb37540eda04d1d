#pragma once

#include "tools/backend/Sql.hpp"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

// A connection to one SQLite file (WAL, so several backends on one machine can share it),
// keeping its prepared statements.
class SqliteConnection : public SqlConnection {
public:
    // Throws std::runtime_error when the file cannot be opened.
    // checkpoints: false when a SqliteCheckpointer copies the log for this process.
    explicit SqliteConnection(const std::filesystem::path& file, bool checkpoints = true);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlResult Run(const std::string& sql, const std::vector<SqlValue>& values = {}) override;
    void Script(const std::string& sql) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    const char* ForUpdate() const override { return ""; } // a write transaction already holds the file
    bool Broken() const override { return false; }

private:
    sqlite3_stmt* Prepared(const std::string& sql);
    [[noreturn]] void Fail(int code, const std::string& what);

    sqlite3* _db = nullptr;
    std::map<std::string, sqlite3_stmt*> _statements;
};

// Copies the write-ahead log into the file ten times a second on a connection of its own
// (a short log keeps every page lookup quick), so
// the copy's flush to disk never holds up a request (the connections of this process then
// leave the log alone).
class SqliteCheckpointer {
public:
    explicit SqliteCheckpointer(const std::filesystem::path& file);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

private:
    sqlite3* _db = nullptr;
    std::mutex _lock;
    std::condition_variable _wake;
    bool _stopping = false;
    std::thread _thread;
};

// Makes the schema in a new file, or brings an older one up to date.
void MigrateSqlite(SqlConnection& connection);

} // namespace backend

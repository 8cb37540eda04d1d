#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace backend {

using SqlValue = std::variant<std::nullptr_t, long long, std::string>;

struct SqlResult {
    std::vector<std::vector<std::optional<std::string>>> rows;
    long long changed = 0; // rows an INSERT, UPDATE or DELETE touched

    bool Empty() const { return rows.empty(); }
    std::string Text(std::size_t row, std::size_t column) const { return rows.at(row).at(column).value_or(""); }
    bool IsNull(std::size_t row, std::size_t column) const { return !rows.at(row).at(column).has_value(); }
    long long Number(std::size_t row, std::size_t column) const;
};

// A unique key taken meanwhile, a busy database or a transaction it gave up: the whole
// transaction is worth another try.
struct SqlConflict : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One connection to SQLite or PostgreSQL. Statements write their values as $1, $2 ...,
// always bound, never spliced into the text; one statement a call.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlResult Run(const std::string& sql, const std::vector<SqlValue>& values = {}) = 0;
    // Several statements without values (the schema).
    virtual void Script(const std::string& sql) = 0;
    // A transaction that may write; without one each statement is its own.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // Appended to a SELECT whose rows the transaction goes on to change.
    virtual const char* ForUpdate() const = 0;
    // Lost for good (its server went away): the pool makes a new one.
    virtual bool Broken() const = 0;
};

// Up to `size` connections, made when first needed; a call waits for a free one.
class ConnectionPool {
public:
    using Opener = std::function<std::unique_ptr<SqlConnection>()>;

    ConnectionPool(Opener open, int size);

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection& operator*() const { return *_connection; }
        SqlConnection* operator->() const { return _connection.get(); }

    private:
        ConnectionPool& _pool;
        std::unique_ptr<SqlConnection> _connection;
    };

    // Throws std::runtime_error when none came free within a few seconds.
    Lease Acquire();

private:
    void Give(std::unique_ptr<SqlConnection> connection);

    Opener _open;
    int _size;
    int _made = 0;
    std::vector<std::unique_ptr<SqlConnection>> _idle;
    std::mutex _lock;
    std::condition_variable _freed;
};

} // namespace backend

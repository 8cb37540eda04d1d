#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A PostgreSQL server of the test's own: made with initdb in a temporary folder, listening
// on a Unix socket there and on no network address, run as the postgres user when the
// test runs as root (the server refuses root). Stopped and removed with the object.
class PostgresServer {
public:
    // settings: the server's own, beside a socket-only listener (tests run without fsync).
    explicit PostgresServer(const std::vector<std::string>& settings = {"fsync=off"});
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool Started() const { return _started; }
    // Why it did not start; names the missing program when PostgreSQL is not installed.
    const std::string& Problem() const { return _problem; }
    bool Installed() const { return !_bin.empty(); }

    // A new, empty database; its address as --db takes it.
    std::string NewDatabase();
    // Runs SQL on the server's own "postgres" database; false on an error.
    bool Run(const std::string& sql, const std::string& database = "postgres");

private:
    bool Command(const std::string& program, std::vector<std::string> arguments);

    std::filesystem::path _bin;
    std::filesystem::path _folder;
    bool _asPostgres = false;
    bool _started = false;
    int _port = 0;
    int _databases = 0;
    std::string _problem;
};

// One server for the whole test program, started on first use.
PostgresServer& SharedPostgres();

/*
 * Sets up a throwaway PostgreSQL server for tests and hands out databases on it. The constructor
 * finds the programs, makes a private folder, runs initdb and starts the server; at the first step
 * that fails it records the problem and returns, so callers must check Started() before using it.
 * Command runs the server's programs, while Run and NewDatabase talk to the server through libpq
 * over the socket in that folder. The destructor undoes whatever was reached.
 */
#include "tests/tools/PostgresServer.hpp"

#include "tests/support/Processes.hpp"

#include <libpq-fe.h>

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <random>

namespace {

// The server's programs: where pg_config says, else the newest under /usr/lib/postgresql.
std::filesystem::path FindBinaries()
{
    std::array<char, 512> line{};
    std::string bindir;
    if (FILE* pipe = popen("pg_config --bindir 2>/dev/null", "r")) {
        if (fgets(line.data(), line.size(), pipe)) bindir = line.data();
        pclose(pipe);
    }
    while (!bindir.empty() && (bindir.back() == '\n' || bindir.back() == ' ')) bindir.pop_back();
    // pg_config can be present without the server itself, so its answer counts only if initdb is
    // there.
    if (!bindir.empty() && std::filesystem::exists(std::filesystem::path(bindir) / "initdb")) return bindir;
    std::filesystem::path best;
    std::error_code error;
    // With the error argument, a missing folder gives an empty loop instead of an exception, and
    // the result stays empty.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        const auto candidate = entry.path() / "bin";
        if (std::filesystem::exists(candidate / "initdb") && candidate > best) best = candidate;
    }
    return best;
}

} // namespace

PostgresServer::PostgresServer(const std::vector<std::string>& settings)
{
    _bin = FindBinaries();
    if (_bin.empty()) {
        _problem = "PostgreSQL's server programs (initdb, pg_ctl) are not installed";
        return;
    }
    std::random_device random;
    _folder = std::filesystem::temp_directory_path() / ("zolan-pg-" + std::to_string(random()));
    _port = 20000 + static_cast<int>(random() % 20000); // only names the socket file
    std::filesystem::create_directories(_folder);
    // Only the owner may enter, since --auth=trust below lets anyone who reaches the socket in
    // without a password.
    std::filesystem::permissions(_folder, std::filesystem::perms::owner_all);
    _asPostgres = geteuid() == 0;
    if (_asPostgres) {
        const passwd* user = getpwnam("postgres");
        // The folder was made by root, but initdb and the server run as postgres and must be able
        // to write in it.
        if (!user || chown(_folder.c_str(), user->pw_uid, user->pw_gid) != 0) {
            _problem = "running as root, and there is no postgres user to run the server as";
            return;
        }
    }
    const std::string data = (_folder / "data").string();
    if (!Command("initdb", {"-D", data, "-U", "postgres", "--auth=trust", "-E", "UTF8", "--locale=C", "--no-sync"})) {
        _problem = "initdb failed";
        return;
    }
    std::string options = "-c listen_addresses='' -c unix_socket_directories='" + _folder.string() + "' -p " +
                          std::to_string(_port) + " -c max_connections=200";
    for (const auto& setting : settings) options += " -c " + setting;
    // -w waits until the server accepts connections, so _started means it is ready. Its 60 seconds
    // stay below the 120 that Command allows.
    if (!Command("pg_ctl", {"-D", data, "-o", options, "-l", (_folder / "server.log").string(), "-w", "-t", "60", "start"})) {
        _problem = "pg_ctl could not start the server (see its log in " + _folder.string() + ")";
        return;
    }
    _started = true;
}

PostgresServer::~PostgresServer()
{
    // The server must stop before its files are removed. An immediate stop skips the final
    // checkpoint, which is no loss for data about to be deleted.
    if (_started) Command("pg_ctl", {"-D", (_folder / "data").string(), "-m", "immediate", "-w", "stop"});
    std::error_code ignored;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
}

bool PostgresServer::Command(const std::string& program, std::vector<std::string> arguments)
{
    std::string path = (_bin / program).string();
    if (_asPostgres) {
        // The program's path becomes an argument of runuser before path is overwritten. The "--"
        // keeps runuser from reading the program's own options as its own.
        arguments.insert(arguments.begin(), {"-u", "postgres", "--", path});
        path = "/usr/sbin/runuser";
    }
    return RunProcess(path, arguments, {{"LC_ALL", "C"}}, 120).exitCode == 0;
}

bool PostgresServer::Run(const std::string& sql, const std::string& database)
{
    const std::string address =
        "host=" + _folder.string() + " port=" + std::to_string(_port) + " user=postgres dbname=" + database;
    // libpq gives back a connection object even when connecting fails, and it still has to be
    // released with PQfinish.
    std::unique_ptr<PGconn, void (*)(PGconn*)> db(PQconnectdb(address.c_str()), PQfinish);
    if (PQstatus(db.get()) != CONNECTION_OK) return false;
    std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(db.get(), sql.c_str()), PQclear);
    const auto status = PQresultStatus(result.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string PostgresServer::NewDatabase()
{
    // The counter rises before the attempt, so a name is not tried twice, even after a failure.
    // The first database is "zolan1"; an empty string means it could not be created.
    const std::string name = "zolan" + std::to_string(++_databases);
    if (!Run("CREATE DATABASE " + name)) return "";
    // The socket folder goes in the query part because its slashes would not fit in the host part
    // of the address.
    return "postgresql://postgres@/" + name + "?host=" + _folder.string() + "&port=" + std::to_string(_port);
}

PostgresServer& SharedPostgres()
{
    // Built on the first call and destroyed at normal program exit, which stops the server and
    // removes its folder.
    static PostgresServer server;
    return server;
}

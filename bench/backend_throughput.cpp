// Requests a second and latency of the reference backend over kept-alive connections, on
// SQLite and on PostgreSQL, beside a bare cpp-httplib server answering a constant: the floor
// of the HTTP library on this machine. Each connection is one thread sending its next
// request as soon as the answer is in.
//   backend_throughput [--seconds S] [--only sqlite|postgresql|bare] [--db-pool N (PostgreSQL, default 16)]
#include "tests/tools/LongPlayedBundle.hpp"
#include "tests/tools/PostgresServer.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"

#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the backend
// inherits this process's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// main starts the backend with this token and Request sends it in each header, so the two sides
// agree. kCode works the same way, but only registrations send it.
constexpr const char* kGame = "bench-token";
constexpr const char* kCode = "BENCH";
// Kept in rising order: Prepare makes as many accounts as the last entry says. A last entry above
// 64 would also need longer lists for the bare server in main, and one above 96 a larger thread
// pool there.
const std::vector<int> kConnections = {1, 8, 64};

// Percent-encodes a form value. The loop variable is unsigned because isalnum must not get a
// negative number and the shift must index 0 to 15: "{" is 0x7B and becomes "%7B".
std::string Escaped(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Builds headers and body as one string, so Connection can send them together. key is the
// registration code for a new account and the player's own key after that. The form goes in as it
// is, so its values must be encoded already.
std::string Request(const std::string& path, const std::string& key, const std::string& form)
{
    return "POST " + path + " HTTP/1.1\r\nHost: bench\r\nauthorizationgame: " + kGame + "\r\nauthorizationuser: " + key +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(form.size()) + "\r\n\r\n" +
           form;
}

// One kept-alive connection speaking just enough HTTP/1.1.
class Connection {
public:
    explicit Connection(int port)
    {
        // Failure is not reported here. If socket fails, connect fails on the bad descriptor too,
        // _ok stays false and the first Send returns false.
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        // Requests go out at once instead of waiting to be merged with later data, which would
        // show up as latency.
        setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        _ok = connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Connection() { close(_fd); }

    // The answer's body; false when the connection failed or the status was not 200.
    bool Send(const std::string& request, std::string& body)
    {
        // A connection that has failed once stays failed; there is no reconnecting.
        if (!_ok) return false;
        for (std::size_t sent = 0; sent < request.size();) {
            // send may take only part of a large bundle, so the loop goes on from where it
            // stopped. MSG_NOSIGNAL turns a closed peer into an error return instead of a signal
            // that would end the benchmark.
            const ssize_t n = send(_fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return _ok = false;
            sent += static_cast<std::size_t>(n);
        }
        std::size_t headerEnd;
        while ((headerEnd = _in.find("\r\n\r\n")) == std::string::npos)
            if (!Fill()) return false;
        const bool okStatus = _in.compare(0, 12, "HTTP/1.1 200") == 0;
        const auto at = _in.find("Content-Length: ");
        // npos is larger than headerEnd, so a missing header and a match inside the body both give
        // length 0. The 16 skips "Content-Length: ", and stoul stops at the line's end.
        const std::size_t length = at < headerEnd ? std::stoul(_in.substr(at + 16)) : 0;
        while (_in.size() < headerEnd + 4 + length)
            if (!Fill()) return false;
        body.assign(_in, headerEnd + 4, length);
        // Exactly one answer is taken off the front; any bytes after it stay in _in for the next
        // call. This happens for other statuses than 200 too.
        _in.erase(0, headerEnd + 4 + length);
        return okStatus;
    }

private:
    // Waits for more bytes and appends them to _in. recv gives 0 when the peer has closed, which
    // is treated like an error.
    bool Fill()
    {
        char buffer[65536];
        const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
        if (n <= 0) return _ok = false;
        _in.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    int _fd = -1;
    bool _ok = false;
    std::string _in;
};

// What a connection sends next, and what it learns from each answer.
struct Sender {
    // Called before the clock starts, so the time to build a request is not part of its latency.
    std::function<std::string()> next;
    std::function<bool(const std::string&)> answered; // false: not the answer wanted
};

struct Workload {
    std::string name;
    // Runs on the connection's own thread, with an index from 0 up to one less than the number of
    // connections.
    std::function<Sender(int)> start; // for the connection with this index
};

struct Cell {
    // The two percentiles are in milliseconds.
    double perSecond = 0, p50 = 0, p99 = 0;
    long errors = 0;
};

// Runs one workload for the given time, with one thread a connection. Threads connect first and
// wait at go, so that connecting is not measured; each then sends in a closed loop until stop is
// set. The samples are merged once the threads are joined.
Cell Measure(int port, const Workload& work, int connections, double seconds)
{
    std::atomic<bool> go{false}, stop{false};
    // Each thread writes only its own element and the outer vectors keep their size while threads
    // run, so no lock is needed.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(connections));
    std::vector<long> errors(static_cast<std::size_t>(connections), 0);
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int c = 0; c < connections; ++c) {
        // c is captured by value because the loop goes on changing it while the thread runs.
        threads.emplace_back([&, c] {
            Connection connection(port);
            Sender sender = work.start(c);
            std::string body;
            auto& mine = latencies[static_cast<std::size_t>(c)];
            // Room for 200,000 samples up front keeps the list from being moved during the run
            // until it passes that number.
            mine.reserve(200000);
            ++ready;
            while (!go) std::this_thread::yield();
            // stop is read between requests, so one already under way is finished and counted.
            while (!stop) {
                const std::string request = sender.next();
                const auto begin = Clock::now();
                const bool sent = connection.Send(request, body);
                // Recorded before the answer is judged, so failed requests are among the samples
                // as well as in errors.
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
                if (!sent || !sender.answered(body)) {
                    ++errors[static_cast<std::size_t>(c)];
                    // Send is false for a lost connection and for a status other than 200, and
                    // both end this thread's work. A 200 with an unwanted body is only counted.
                    if (!sent) break;
                }
            }
        });
    }
    while (ready < connections) std::this_thread::yield();
    go = true;
    const auto begin = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& thread : threads) thread.join();
    // Taken after the joins, so the time includes the last requests that were still under way when
    // stop was set, just as the samples do.
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    std::vector<double> all;
    Cell cell;
    for (std::size_t c = 0; c < latencies.size(); ++c) {
        all.insert(all.end(), latencies[c].begin(), latencies[c].end());
        cell.errors += errors[c];
    }
    // Without samples the size minus one below would wrap round, so a row of zeros is returned
    // with the errors.
    if (all.empty()) return cell;
    cell.perSecond = static_cast<double>(all.size()) / elapsed;
    // nth_element puts just the wanted sample in its place, which is cheaper than a full sort. The
    // index is rounded down: of 1,000 samples p50 is index 499 and p99 is index 989. It reorders
    // all, which does no harm to the next call.
    auto at = [&all](double q) {
        const auto index = static_cast<std::size_t>(q * static_cast<double>(all.size() - 1));
        std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(index), all.end());
        return all[index];
    };
    cell.p50 = at(0.50);
    cell.p99 = at(0.99);
    return cell;
}

// A plain prefix test: the answer must have state as its first field and no spaces.
bool Succeeded(const std::string& body)
{
    return body.rfind("{\"state\":1", 0) == 0;
}

// Finds a field by text search, without a JSON parser. In {"state":1,"value":"ok","revision":1}
// the name "value" gives ok without its quotes, and "revision" gives 1, cut at the brace. A field
// that is not there gives an empty string. A quoted value ends at the next quote, so escaped
// quotes are not understood.
std::string Field(const std::string& body, const std::string& name)
{
    const auto at = body.find("\"" + name + "\":");
    if (at == std::string::npos) return "";
    const auto start = at + name.size() + 3;
    if (body[start] == '"') return body.substr(start + 1, body.find('"', start + 1) - start - 1);
    return body.substr(start, body.find_first_of(",}", start) - start);
}

// The player accounts the reading and writing rows use: one a connection, each with the
// real bundle saved.
struct Players {
    // Entry i of both lists belongs to connection i.
    std::vector<std::string> keys;
    std::vector<long long> revisions;
};

// Registers the accounts one after another over a single connection. The answer to a registration
// carries the player's key, which the first upload then uses; that upload starts from revision 0,
// and the revision it is given becomes the starting point for user/set.
Players Prepare(int port, const std::string& bundleForm)
{
    Players players;
    Connection connection(port);
    std::string body;
    for (int i = 0; i < kConnections.back(); ++i) {
        connection.Send(Request("/api/user/register", kCode, "email=bench-player-" + std::to_string(i)), body);
        players.keys.push_back(Field(body, "value"));
        connection.Send(Request("/api/data/user/set", players.keys.back(), bundleForm + "&revision=0"), body);
        players.revisions.push_back(std::atoll(Field(body, "revision").c_str()));
    }
    return players;
}

std::vector<Workload> Workloads(const std::shared_ptr<Players>& players, const std::string& bundleForm)
{
    // Shared by all registration rows of one server, so a later row goes on counting instead of
    // registering the same address again. The atomic increment gives each thread a number of its
    // own.
    auto counter = std::make_shared<std::atomic<long>>(0);
    return {
        {"registration",
         [counter](int) {
             return Sender{[counter] {
                               return Request("/api/user/register", kCode,
                                              "email=bench-device-" + std::to_string(++*counter) +
                                                  "&device=phone&deviceModel=bench");
                           },
                           Succeeded};
         }},
        {"user/get",
         [players](int c) {
             // The request is the same each time, so it is built once for the connection.
             const std::string request = Request("/api/data/user/get", players->keys[static_cast<std::size_t>(c)], "empett=");
             return Sender{[request] { return request; }, Succeeded};
         }},
        {"user/set",
         [players, bundleForm](int c) {
             // Only this connection's thread touches this entry during a row. The entry lasts from
             // row to row, so the runs with 8 and 64 connections carry on from the revision
             // reached before.
             const auto index = static_cast<std::size_t>(c);
             // Each upload is made from the revision the last one was given, as a device does.
             return Sender{[players, bundleForm, index] {
                               return Request("/api/data/user/set", players->keys[index],
                                              bundleForm + "&revision=" + std::to_string(players->revisions[index]));
                           },
                           [players, index](const std::string& body) {
                               // An answer without a revision leaves the last known one in place.
                               if (const std::string revision = Field(body, "revision"); !revision.empty())
                                   players->revisions[index] = std::atoll(revision.c_str());
                               return Succeeded(body);
                           }};
         }},
    };
}

// A cpp-httplib server with the library's own loop, answering every request with a
// constant; with TCP_NODELAY, long keep-alive and a thread for each connection.
class BareServer {
public:
    BareServer()
    {
        // In cpp-httplib a kept-alive connection holds a pool thread for as long as it is open, so
        // the pool must be larger than the 64 connections of the biggest row. The server takes
        // ownership of the pool.
        _server.new_task_queue = [] { return new httplib::ThreadPool(96); };
        _server.set_tcp_nodelay(true);
        // The library closes a connection after this many requests, and a Connection that is
        // closed does not come back, so the limit is set far beyond what a row should reach.
        _server.set_keep_alive_max_count(1000000);
        // Bodies are read through a content reader, as the backend does: the library's own
        // form parsing refuses a form past 8,192 bytes.
        for (const char* path : {"/api/user/register", "/api/data/user/get", "/api/data/user/set"})
            _server.Post(path, [](const httplib::Request&, httplib::Response& r, const httplib::ContentReader& read) {
                std::string body;
                // Returning true asks the library for the next piece of the body.
                read([&body](const char* data, std::size_t length) {
                    body.append(data, length);
                    return true;
                });
                // Shaped to pass Succeeded and to give Field a revision, so the same workloads run
                // against this server.
                r.set_content(R"({"state":1,"value":"ok","revision":1})", "application/json");
            });
        // Bound before the thread starts, so Port() is right as soon as the constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~BareServer()
    {
        // stop makes listen_after_bind return; joining first would wait for ever.
        _server.stop();
        _thread.join();
    }
    int Port() const { return _port; }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
};

// The real program on a free port, its request log read and dropped as a log collector
// would, so a full pipe never holds it up.
class BackendProgram {
public:
    // Port 0 lets the system choose, and the program's first output line tells which port it got.
    // Whatever goes wrong on the way, _port stays 0, which is what main tests before it measures.
    BackendProgram(const std::string& db, std::vector<std::string> arguments)
    {
        int ends[2];
        if (pipe(ends) != 0) return;
        arguments.insert(arguments.begin(), {ZOLAN_BINARY_DIR "/zolan-backend", "--port", "0", "--db", db});
        std::vector<char*> argv;
        // These pointers lead into the strings of arguments, so that vector must not change
        // between here and the spawn.
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, and the child gives up the
        // read end, which only this process uses.
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        const bool spawned = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        // While this process held a write end, reading would never come to an end of file, and the
        // drain thread could not finish after the backend had exited.
        close(ends[1]);
        if (!spawned) {
            close(ends[0]);
            return;
        }
        std::string first;
        char c;
        while (read(ends[0], &c, 1) == 1 && c != '\n') first += c;
        const std::string prefix = "listening on 127.0.0.1:";
        if (first.rfind(prefix, 0) == 0) _port = std::atoi(first.c_str() + prefix.size());
        // The thread owns the read end from here on and closes it itself.
        _drain = std::thread([fd = ends[0]] {
            char buffer[65536];
            while (read(fd, buffer, sizeof buffer) > 0) {}
            close(fd);
        });
    }
    ~BackendProgram()
    {
        // The test matters: a process id of -1 would make kill signal every process this user may
        // signal.
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
        // Joined after the backend has exited, because its exit is what closes the pipe and ends
        // the thread's reading.
        if (_drain.joinable()) _drain.join();
    }
    int Port() const { return _port; }

private:
    pid_t _pid = -1;
    int _port = 0;
    std::thread _drain;
};

} // namespace

int main(int argc, char** argv)
{
    double seconds = 2;
    int pool = 16;
    std::string only;
    // Arguments are read in pairs of name and value. An unknown name is skipped with its value,
    // and a last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--seconds") seconds = std::atof(argv[i + 1]);
        if (name == "--only") only = argv[i + 1];
        if (name == "--db-pool") pool = std::atoi(argv[i + 1]);
    }
    engine::Log::SetStderr(false);

    // The real bundle of a player 2,020 levels in, made by the game in a scratch folder.
    const auto scratch = std::filesystem::temp_directory_path() / ("zolan-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(scratch / "content");
    // Set before the preferences open and the bundle is made, so the game code works in the
    // scratch folder and not in a player's data.
    engine::App::Configure({scratch / "data", scratch / "content"});
    engine::Preferences::Open(scratch / "data" / "prefs.s3db");
    const std::string bundle = LongPlayedBundle(2020);
    engine::Preferences::Close();
    const std::string bundleForm = "data=" + Escaped(bundle);
    std::printf("bundle: %zu bytes (%zu as a form); %.1f s a row; %u cores\n", bundle.size(), bundleForm.size(), seconds,
                std::thread::hardware_concurrency());

    std::map<std::string, std::map<std::pair<std::string, int>, Cell>> results;
    std::vector<std::string> servers;
    auto run = [&](const std::string& server, int port, const std::shared_ptr<Players>& players) {
        // A server is listed only when it is measured, so one that did not start gets no column in
        // the table.
        servers.push_back(server);
        // Three workloads with three connection counts make nine rows, about 18 seconds a server
        // at the default of 2 seconds a row.
        for (const auto& work : Workloads(players, bundleForm))
            for (const int connections : kConnections)
                results[server][{work.name, connections}] = Measure(port, work, connections, seconds);
    };

    if (only.empty() || only == "bare") {
        // The block ends this server before the next one starts, so they do not compete for the
        // machine.
        BareServer bare;
        // The bare server ignores keys, but user/get and user/set index these lists up to
        // connection 63, so 64 entries are needed.
        run("bare cpp-httplib", bare.Port(),
            std::make_shared<Players>(Players{std::vector<std::string>(64, "k"), std::vector<long long>(64, 0)}));
    }
    const std::vector<std::string> arguments{"--game-token", kGame, "--registration-code", kCode};
    if (only.empty() || only == "sqlite") {
        BackendProgram backend((scratch / "bench.s3db").string(), arguments);
        if (backend.Port() > 0) run("SQLite", backend.Port(), std::make_shared<Players>(Prepare(backend.Port(), bundleForm)));
    }
    std::string postgresNote;
    if (only.empty() || only == "postgresql") {
        // As durable as SQLite's WAL with synchronous=NORMAL: a crash keeps every commit's
        // integrity, a power cut may lose the last moments.
        PostgresServer postgres({"synchronous_commit=off"});
        if (!postgres.Started()) {
            postgresNote = "PostgreSQL: " + postgres.Problem();
        } else {
            auto pooled = arguments;
            pooled.insert(pooled.end(), {"--db-pool", std::to_string(pool)});
            // Declared after postgres, so it is stopped first and the database server outlives its
            // client.
            BackendProgram backend(postgres.NewDatabase(), pooled);
            if (backend.Port() > 0)
                run("PostgreSQL", backend.Port(), std::make_shared<Players>(Prepare(backend.Port(), bundleForm)));
        }
    }

    std::printf("\n| request | connections |");
    for (const auto& server : servers) std::printf(" %s req/s | p50 ms | p99 ms |", server.c_str());
    std::printf("\n|---|---:|");
    // One alignment group for each server's three columns; it has to match the header above.
    for (std::size_t i = 0; i < servers.size(); ++i) std::printf("---:|---:|---:|");
    std::printf("\n");
    // These must be the names given in Workloads: the lookup below creates an empty Cell for an
    // unknown name and would print zeros.
    for (const char* work : {"registration", "user/get", "user/set"}) {
        for (const int connections : kConnections) {
            std::printf("| %s | %d |", work, connections);
            for (const auto& server : servers) {
                const Cell& cell = results[server][{work, connections}];
                std::printf(" %.0f | %.2f | %.2f |", cell.perSecond, cell.p50, cell.p99);
                // Printed only when something failed, behind the three figures of the server
                // concerned.
                if (cell.errors) std::printf(" (%ld failed) ", cell.errors);
            }
            std::printf("\n");
        }
    }
    if (!postgresNote.empty()) std::printf("%s\n", postgresNote.c_str());
    // A scratch folder that cannot be removed does not turn a finished measurement into a failure.
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return 0;
}

#pragma once

#include "tools/backend/Faults.hpp"
#include "tools/backend/Storage.hpp"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace backend {

struct ServerOptions {
    std::string gameToken;        // "authorizationgame" must equal it
    std::string registrationCode; // "authorizationuser" of a registration must equal it
    std::string latestVersion;    // older clients are told an update is available (3)
    std::string minimumVersion;   // older clients are told an update is required (2)
    std::filesystem::path files;  // served at /files/NAME (banners); empty: none
    FaultPlan faults;
};

// The maker's ten endpoints and our transfer-code endpoint over one Storage. Every request
// is logged as one JSON line, with both credentials redacted.
class BackendServer {
public:
    BackendServer(Storage& storage, ServerOptions options, std::ostream& log);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds 127.0.0.1 (port 0: a free one). Returns the port, or -1.
    int Bind(int port);
    // Serves until Stop().
    bool Listen();
    void Stop();

private:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    void Post(const std::string& path, Handler handler);
    void Serve(const std::string& path, const Handler& handler, const httplib::Request& request, httplib::Response& response);
    bool Faulted(const std::string& path, httplib::Response& response, std::string& faultName);
    void HoldUntilStopped(double seconds);
    void LogRequest(const httplib::Request& request, const std::string& fault);
    std::optional<long long> Caller(const httplib::Request& request, httplib::Response& response);

    void ChekVersion(const httplib::Request& request, httplib::Response& response);
    void Register(const httplib::Request& request, httplib::Response& response);
    void Transfer(const httplib::Request& request, httplib::Response& response);

    Storage& _storage;
    ServerOptions _options;
    std::ostream& _log;
    std::mutex _logLock;
    std::unique_ptr<httplib::Server> _server;
    std::mutex _stopLock;
    std::condition_variable _stopped;
    bool _stopping = false;
};

} // namespace backend

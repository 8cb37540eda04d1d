#pragma once

#include "tools/backend/Faults.hpp"
#include "tools/backend/HttpListener.hpp"
#include "tools/backend/Storage.hpp"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

struct ServerOptions {
    std::string gameToken;                   // "authorizationgame" must equal it
    std::string registrationCode;            // "authorizationuser" of a registration must equal it
    std::string operatorToken;               // "authorizationuser" of a design write must equal it; empty: no writes
    std::string latestVersion;               // older clients are told an update is available (3)
    std::string minimumVersion;              // older clients are told an update is required (2)
    std::filesystem::path files;             // served at /files/NAME (banners); empty: none
    std::string publicUrl;                   // where players reach us, for advert links; empty: the listening address
    std::vector<std::string> trustedProxies; // balancers whose X-Forwarded-For names the player's address
    long long codeSeconds = 7 * 24 * 3600;   // how long a transfer code works
    int codeTriesPerMinute = 5;              // per address and per account
    ListenerLimits limits;
    FaultPlan faults;
};

// The maker's ten endpoints, our transfer-code endpoint, banners and a health check over
// one Storage. Every request is logged as one JSON line with nothing that names the player:
// credentials as "***", the form's player data as its size.
class BackendServer {
public:
    static constexpr std::size_t kMaxBundleBytes = 4 * 1024 * 1024;

    // Takes each request's line, newline included, before the request is answered; called
    // from many threads at once.
    using LogSink = std::function<void(const std::string&)>;

    BackendServer(Storage& storage, ServerOptions options, LogSink log);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // A numeric address; port 0 takes a free one. The port, or -1 with the reason in error.
    int Bind(const std::string& host, int port, std::string& error);
    // Serves until Stop().
    bool Listen();
    void Stop();

private:
    struct Call;
    using Handler = std::function<void(const Call&, httplib::Response&)>;

    void Post(const std::string& path, Handler handler);
    void Serve(const std::string& path, const Handler& handler, const httplib::Request& request, httplib::Response& response,
               const httplib::ContentReader& reader);
    bool ReadForm(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader, Call& call);
    bool Faulted(const std::string& path, httplib::Response& response);
    void HoldUntilStopped(double seconds);
    void LogRequest(const Call& call, const std::string& fault);
    std::optional<long long> Caller(const Call& call, httplib::Response& response);
    std::string ClientAddress(const httplib::Request& request) const;
    bool TooManyTries(const std::string& scope, httplib::Response& response);

    void ChekVersion(const Call& call, httplib::Response& response);
    void SetDesign(const Call& call, httplib::Response& response);
    void GetUserData(const Call& call, httplib::Response& response);
    void SetUserData(const Call& call, httplib::Response& response);
    void Register(const Call& call, httplib::Response& response);
    void Transfer(const Call& call, httplib::Response& response);
    void CountAdvert(const Call& call, httplib::Response& response);
    void File(const httplib::Request& request, httplib::Response& response);

    Storage& _storage;
    ServerOptions _options;
    std::string _publicUrl;
    LogSink _log;
    std::unique_ptr<HttpListener> _server;
    std::atomic<std::size_t> _bodyBytes{0};
    std::mutex _stopLock;
    std::condition_variable _stopped;
    bool _stopping = false;
};

} // namespace backend

/*
 * Serves the game's HTTP endpoints on the local machine, with storage behind them and faults that
 * can be switched on per path. Bind must come before Listen, which blocks until Stop is called
 * from elsewhere. A posted request passes through Serve, which logs it, applies any planned fault,
 * checks the game token and then calls the endpoint's handler. Handlers that need a user ask
 * Caller, and answers go out through Reply as a state number and a text value. Requests can run on
 * several threads, so the log and the stop flag each have their own lock.
 */
#include "tools/backend/BackendServer.hpp"

#include "game/backend/TransferCode.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// The HTTP library turns away a larger body before any handler sees it.
constexpr std::size_t kMaxRequestBytes = 4 * 1024 * 1024;
constexpr std::size_t kHugeBodyBytes = 10 * 1024 * 1024;
// Counted in bytes, so the cut can fall inside a UTF-8 character; LogRequest's dump allows for
// that.
constexpr std::size_t kLoggedValueChars = 200;

// The outcome is in the state, while the HTTP status is left alone. The value is always text, so
// endpoints that return lists dump them first and the client parses twice.
void Reply(httplib::Response& response, int state, const std::string& value)
{
    response.set_content(Json{{"state", state}, {"value", value}}.dump(), "application/json");
}

// A missing field and an empty one look the same to the caller. Register checks has_param itself
// where the difference matters.
std::string Field(const httplib::Request& request, const char* name)
{
    return request.has_param(name) ? request.get_param_value(name) : std::string();
}

// "1.10.2" against "1.9": numeric parts from the left, missing parts count as 0.
int CompareVersions(const std::string& a, const std::string& b)
{
    // Parts are compared as numbers: "1.10.2" against "1.9" ties on 1, then 10 beats 9 and the
    // result is 1. "1.0" equals "1", and a part that does not begin with a number reads as 0.
    std::istringstream left(a), right(b);
    for (;;) {
        std::string x, y;
        const bool moreLeft = static_cast<bool>(std::getline(left, x, '.'));
        const bool moreRight = static_cast<bool>(std::getline(right, y, '.'));
        if (!moreLeft && !moreRight) return 0;
        const long p = moreLeft ? std::strtol(x.c_str(), nullptr, 10) : 0;
        const long q = moreRight ? std::strtol(y.c_str(), nullptr, 10) : 0;
        if (p != q) return p < q ? -1 : 1;
    }
}

Json AdvertJson(const Advert& a, const std::string& base)
{
    auto local = [&base](std::string link) {
        const std::string mark = "{base}";
        if (const auto at = link.find(mark); at != std::string::npos) link.replace(at, mark.size(), base);
        return link;
    };
    return Json{{"Name", a.Name},
                {"Package", a.Package},
                {"LinkDownload", a.LinkDownload},
                {"LinkPhoto", local(a.LinkPhoto)},
                {"LinkPhotoPortrait", local(a.LinkPhotoPortrait)},
                {"Category", a.Category},
                {"View", a.View},
                {"Click", a.Click}};
}

// A plain file name: no folders, nothing hidden.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name[0] != '.' && name.find_first_of("/\\") == std::string::npos;
}

} // namespace

BackendServer::BackendServer(Storage& storage, ServerOptions options, std::ostream& log)
    : _storage(storage), _options(std::move(options)), _log(log), _server(std::make_unique<httplib::Server>())
{
    _server->set_payload_max_length(kMaxRequestBytes);

    Post("/api/game/version/chek", [this](const auto& q, auto& r) { ChekVersion(q, r); });
    Post("/api/data/game/get", [this](const auto&, auto& r) {
        Json rows = Json::array();
        for (const auto& row : _storage.DesignRows()) rows.push_back({{"Key", row.Key}, {"Value", row.Value}});
        Reply(r, 1, rows.dump());
    });
    Post("/api/data/game/set", [this](const auto& q, auto& r) {
        if (!Caller(q, r)) return;
        // With exceptions turned off, bad JSON comes back as a discarded value, which is tested
        // next. A missing field reads as empty text and ends up there too.
        const Json rows = Json::parse(Field(q, "data"), nullptr, false);
        if (rows.is_discarded() || !rows.is_array()) return Reply(r, -1, "data is not a JSON array of rows");
        // All rows are checked before the first is stored, so a bad row in the middle does not
        // leave half the request saved. A missing Key or Value becomes null here and fails the
        // text test.
        for (const auto& row : rows) {
            if (!row.is_object() || !row.value("Key", Json()).is_string() || !row.value("Value", Json()).is_string())
                return Reply(r, -1, "every row needs a text Key and Value");
        }
        for (const auto& row : rows) _storage.SetDesignRow(Field(q, "category"), {row["Key"], row["Value"]});
        Reply(r, 1, "saved");
    });
    Post("/api/data/user/get", [this](const auto& q, auto& r) {
        const auto user = Caller(q, r);
        if (!user) return;
        const auto bundle = _storage.UserBundle(*user);
        // A known user without a save gets -1, whereas Caller answers -2 for an unknown one, so
        // the client can tell the two apart.
        if (!bundle) return Reply(r, -1, "no saved data");
        Reply(r, 1, *bundle);
    });
    Post("/api/data/user/set", [this](const auto& q, auto& r) {
        const auto user = Caller(q, r);
        if (!user) return;
        const std::string data = Field(q, "data");
        if (data.empty()) return Reply(r, -1, "data is empty");
        _storage.SetUserBundle(*user, data);
        Reply(r, 1, "saved");
    });
    Post("/api/user/register", [this](const auto& q, auto& r) { Register(q, r); });
    Post("/api/user/transfer", [this](const auto& q, auto& r) { Transfer(q, r); });
    Post("/api/gameanalytic/activity", [this](const auto& q, auto& r) {
        const auto user = Caller(q, r);
        if (!user) return;
        _storage.AddAnalytics(*user, "activity", "{}");
        Reply(r, 1, "ok");
    });
    Post("/api/gameanalytic/multi", [this](const auto& q, auto& r) {
        const auto user = Caller(q, r);
        if (!user) return;
        Json batch = Json::object();
        // All four lists must be sent, if only as "[]", because an absent field is not valid JSON.
        // Nothing is stored until the last one has parsed.
        for (const char* name : {"Event", "Level", "purchuse", "Currency"}) {
            Json list = Json::parse(Field(q, name), nullptr, false);
            if (list.is_discarded() || !list.is_array()) return Reply(r, -1, std::string(name) + " is not a JSON array");
            batch[name] = std::move(list);
        }
        _storage.AddAnalytics(*user, "multi", batch.dump());
        Reply(r, 1, "ok");
    });
    Post("/api/game/ads/get", [this](const auto& q, auto& r) {
        // The port is taken from the request itself, so the links are right even when Bind picked
        // a free port.
        const std::string base = "http://127.0.0.1:" + std::to_string(q.local_port);
        Json adverts = Json::array();
        for (const auto& advert : _storage.Adverts(Field(q, "Category"))) adverts.push_back(AdvertJson(advert, base));
        Reply(r, 1, adverts.dump());
    });
    Post("/api/game/ads/setData", [this](const auto& q, auto& r) {
        // One request adds at most one to each counter: "5" counts as 1, while "0", "-3" and "abc"
        // count as 0.
        auto count = [&q](const char* name) { return std::atoi(Field(q, name).c_str()) > 0 ? 1 : 0; };
        if (!_storage.CountAdvert(Field(q, "Name"), count("View"), count("Click"), count("Install")))
            return Reply(r, -1, "no such advert");
        Reply(r, 1, "counted");
    });

    // This route does not go through Post, so none of Serve's steps run for it; it does its own
    // logging and fault handling.
    _server->Get(R"(/files/([^/]+))", [this](const httplib::Request& q, httplib::Response& r) {
        LogRequest(q, "");
        const std::string name = q.matches[1];
        std::string faultName;
        // A fault planned for one file is tried before one for the whole folder. A Late fault
        // returns false, so if both are Late the delays add up.
        if (Faulted("/files/" + name, r, faultName) || Faulted("/files", r, faultName)) return;
        const auto file = _options.files / name;
        std::error_code error;
        // The name is checked before the disk is touched. With no folder set every file is a 404,
        // and the error argument makes a disk error count as "not a file" instead of throwing.
        if (_options.files.empty() || !IsPlainFileName(name) || !std::filesystem::is_regular_file(file, error)) {
            r.status = 404;
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        r.set_content(bytes.str(), "image/png");
    });
}

BackendServer::~BackendServer()
{
    Stop();
}

int BackendServer::Bind(int port)
{
    // Port 0 asks for any free port and returns the one chosen. A result of -1 means the port
    // could not be bound.
    if (port == 0) return _server->bind_to_any_port("127.0.0.1");
    return _server->bind_to_port("127.0.0.1", port) ? port : -1;
}

bool BackendServer::Listen()
{
    return _server->listen_after_bind();
}

void BackendServer::Stop()
{
    {
        // The flag changes under the lock that waiting requests use. Otherwise one could test the
        // flag, miss the notification and sleep out its full delay.
        std::lock_guard guard(_stopLock);
        _stopping = true;
    }
    _stopped.notify_all();
    // Held requests have been woken by now, so the server does not have to wait for their delays
    // to end.
    _server->stop();
}

void BackendServer::Post(const std::string& path, Handler handler)
{
    // The library calls this long after Post has returned, so the lambda keeps its own copy of the
    // path and owns the handler.
    _server->Post(path, [this, path, handler = std::move(handler)](const httplib::Request& q, httplib::Response& r) {
        Serve(path, handler, q, r);
    });
}

void BackendServer::Serve(const std::string& path, const Handler& handler, const httplib::Request& request,
                          httplib::Response& response)
{
    std::string faultName;
    const Fault* fault = _options.faults.For(path);
    // Logging comes first, so a request that a fault leaves hanging still shows in the log.
    LogRequest(request, fault ? FaultPlan::Name(fault->kind) : "");
    // Faults come before the token check, so a planned one applies whatever token the request
    // carries.
    if (Faulted(path, response, faultName)) return;
    if (request.get_header_value("authorizationgame") != _options.gameToken) return Reply(response, -2, "unknown game");
    handler(request, response);
}

// True when the fault answered in place of the endpoint.
bool BackendServer::Faulted(const std::string& path, httplib::Response& response, std::string& faultName)
{
    const Fault* fault = _options.faults.For(path);
    if (!fault) return false;
    faultName = FaultPlan::Name(fault->kind);
    switch (fault->kind) {
    case Fault::Kind::State: Reply(response, fault->state, "fault"); return true;
    // Returning false lets the real endpoint answer once the delay is over.
    case Fault::Kind::Late: HoldUntilStopped(fault->seconds); return false;
    case Fault::Kind::Never:
        // Holds the request for ten minutes or until Stop, whichever comes first, and only then
        // answers with 503.
        HoldUntilStopped(600);
        response.status = 503;
        return true;
    case Fault::Kind::Error:
        response.status = 500;
        response.set_content("server error", "text/plain");
        return true;
    // The body is broken on purpose: it is neither complete HTML nor valid JSON, though it
    // contains a state.
    case Fault::Kind::Malformed: response.set_content("<html>{\"state\": 1, oops", "text/html"); return true;
    case Fault::Kind::Huge: response.set_content(std::string(kHugeBodyBytes, 'x'), "application/json"); return true;
    }
    return false;
}

void BackendServer::HoldUntilStopped(double seconds)
{
    std::unique_lock lock(_stopLock);
    // Waiting gives up the lock, so many requests can be held at once and Stop can still set the
    // flag. The condition guards against waking early and returns at once if the server is already
    // stopping.
    _stopped.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _stopping; });
}

void BackendServer::LogRequest(const httplib::Request& request, const std::string& fault)
{
    Json line{{"method", request.method}, {"path", request.path}};
    Json headers = Json::object();
    // The log shows whether a header was absent, empty or filled, but not its content. That also
    // covers the registration code, which Register reads from authorizationuser.
    for (const char* name : {"authorizationgame", "authorizationuser"}) {
        if (request.has_header(name)) headers[name] = request.get_header_value(name).empty() ? "" : "***";
    }
    line["headers"] = std::move(headers);
    Json form = Json::object();
    for (const auto& [name, value] : request.params) {
        // A transfer code is as good as the key it stands for.
        if (name == "code" && !value.empty())
            form[name] = "***";
        else
            form[name] = value.size() > kLoggedValueChars ? value.substr(0, kLoggedValueChars) + "..." : value;
    }
    line["form"] = std::move(form);
    if (!fault.empty()) line["fault"] = fault;
    // Holding the lock for the whole write keeps lines from different threads from mixing.
    std::lock_guard guard(_logLock);
    // Invalid UTF-8, from a client or from the cut above, is written as a replacement character;
    // the default handling would throw.
    _log << line.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
}

// On failure this has already sent the reply, so the handler should just return. An empty key
// counts as unknown without asking the storage.
std::optional<long long> BackendServer::Caller(const httplib::Request& request, httplib::Response& response)
{
    const std::string key = request.get_header_value("authorizationuser");
    const auto user = key.empty() ? std::nullopt : _storage.UserOfKey(key);
    if (!user) Reply(response, -2, "unknown user");
    return user;
}

void BackendServer::ChekVersion(const httplib::Request& request, httplib::Response& response)
{
    const std::string version = Field(request, "Version");
    if (version.empty()) return Reply(response, -1, "Version is missing");
    // The minimum is tested first because a version below it is usually below the latest as well.
    // With minimum 1.2 and latest 1.5, version 1.1 gets state 2, 1.3 gets 3 and 1.5 gets 1. An
    // empty setting turns its test off.
    if (!_options.minimumVersion.empty() && CompareVersions(version, _options.minimumVersion) < 0)
        return Reply(response, 2, "update required");
    if (!_options.latestVersion.empty() && CompareVersions(version, _options.latestVersion) < 0)
        return Reply(response, 3, "update available");
    Reply(response, 1, "ok");
}

void BackendServer::Register(const httplib::Request& request, httplib::Response& response)
{
    // A new player has no key yet, so this header carries the registration code here and Caller is
    // not used.
    if (request.get_header_value("authorizationuser") != _options.registrationCode)
        return Reply(response, -2, "unknown registration code");
    const std::string email = Field(request, "email");
    if (email.empty()) return Reply(response, -1, "email is missing");
    // "deviceName" is read only when "device" was not sent; a "device" sent empty stays empty.
    const std::string device = request.has_param("device") ? Field(request, "device") : Field(request, "deviceName");
    Reply(response, 1, _storage.Register(email, device, Field(request, "deviceModel")));
}

// With an empty "code": the caller's own transfer code. With a code: a new key for the
// user it belongs to.
void BackendServer::Transfer(const httplib::Request& request, httplib::Response& response)
{
    const std::string code = TransferCode::Normalise(Field(request, "code"));
    if (code.empty()) {
        const auto user = Caller(request, response);
        if (!user) return;
        // Two 32-bit random numbers make one 64-bit value for the code: multiplying by 4294967296,
        // which is 2 to the power 32, moves the first into the upper half.
        return Reply(
            response, 1,
            _storage.TransferCode(*user, TransferCode::Make(std::random_device{}() * 4294967296ULL + std::random_device{}())));
    }
    // No user key is asked for on this path, because the code alone says whose account it is. A
    // malformed code is refused without a storage lookup and gets its own message.
    if (!TransferCode::IsValid(code)) return Reply(response, -1, "not a transfer code");
    const auto user = _storage.UserOfTransferCode(code);
    if (!user) return Reply(response, -1, "unknown transfer code");
    Reply(response, 1, _storage.KeyForUser(*user));
}

} // namespace backend

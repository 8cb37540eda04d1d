#include "tools/backend/BackendServer.hpp"

#include "tools/backend/Form.hpp"
#include "tools/backend/Secrets.hpp"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <set>
#include <sstream>

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// A 4 MB bundle written as a form grows by its escaped "+", "/" and "=" (about 6%).
constexpr std::size_t kMaxBodyBytes = BackendServer::kMaxBundleBytes + BackendServer::kMaxBundleBytes / 4 + 65536;
// What all bodies being read at once may hold, so a crowd of large uploads cannot take the
// machine's memory.
constexpr std::size_t kBodyBudgetBytes = 256 * 1024 * 1024;
constexpr std::size_t kHugeBodyBytes = 10 * 1024 * 1024;
constexpr std::size_t kLoggedValueChars = 200;
constexpr std::size_t kMaxRequestIdChars = 200;
constexpr long long kSecondsADay = 24 * 3600;
constexpr std::size_t kLoggedFields = 32;

// Form fields whose values say nothing about who the player is; every other value is
// logged as its size only.
const std::set<std::string, std::less<>> kLoggedValues = {"Version", "category", "empety",   "empett",  "Category",
                                                          "Name",    "View",     "Click",    "Install", "revision",
                                                          "Event",   "Level",    "purchuse", "Currency"};

long long Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A JSON string's contents. Bundles are long Base64 texts, so runs needing no escape are
// copied whole; bytes that are not UTF-8 become U+FFFD, so the reply is always JSON.
void AppendEscaped(std::string& out, std::string_view text)
{
    static constexpr const char* kHex = "0123456789abcdef";
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t run = i;
        // Eight bytes at a time while none is a control, a quote, a backslash or past ASCII.
        for (std::uint64_t word; run + 8 <= text.size(); run += 8) {
            std::memcpy(&word, text.data() + run, 8);
            constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
            const std::uint64_t quote = word ^ (kOnes * '"'), slash = word ^ (kOnes * '\\');
            const std::uint64_t special = ((word - kOnes * 0x20) | (quote - kOnes) | (slash - kOnes) | word) & kHighs;
            if (special) break;
        }
        while (run < text.size()) {
            const auto c = static_cast<unsigned char>(text[run]);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
            ++run;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i >= text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
        } else {
            // One UTF-8 sequence: its length from the lead byte, each follower 10xxxxxx,
            // no overlong forms, nothing past U+10FFFF and no surrogates.
            const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
            bool valid = length > 0 && c <= 0xF4 && i + length <= text.size();
            for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (valid && length >= 3) {
                const auto second = static_cast<unsigned char>(text[i + 1]);
                valid = !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second >= 0xA0) && !(c == 0xF0 && second < 0x90) &&
                        !(c == 0xF4 && second >= 0x90);
            }
            if (valid) {
                out.append(text.data() + i, length);
                i += length;
            } else {
                out += "\\ufffd";
                ++i;
            }
        }
    }
}

// Every reply: {"state": N, "value": "...", and any further numbers}.
void Reply(httplib::Response& response, int state, std::string_view value,
           std::initializer_list<std::pair<const char*, long long>> more = {})
{
    std::string body = "{\"state\":" + std::to_string(state) + ",\"value\":\"";
    body.reserve(body.size() + value.size() + 64);
    AppendEscaped(body, value);
    body += '"';
    for (const auto& [name, number] : more) {
        body += ",\"";
        body += name;
        body += "\":";
        body += std::to_string(number);
    }
    body += '}';
    response.set_content(std::move(body), "application/json");
}

// "1.10.2" against "1.9": numeric parts from the left, missing parts count as 0.
int CompareVersions(const std::string& a, const std::string& b)
{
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

// A plain file name: no folders, nothing hidden, no control characters (a NUL would end
// the name early, so "a.png%00.txt" would open a.png).
bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name[0] == '.' || name.find_first_of("/\\") != std::string::npos) return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

// An IPv6 client owns its whole /64, so that is what its tries count against.
std::string AddressScope(const std::string& ip)
{
    in6_addr v6{};
    if (inet_pton(AF_INET6, ip.c_str(), &v6) != 1) return ip;
    for (int i = 8; i < 16; ++i) v6.s6_addr[i] = 0;
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &v6, text, sizeof text);
    return std::string(text) + "/64";
}

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::optional<long long> Revision(const std::string& text)
{
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(text);
}

} // namespace

// A request with the form we read from its body.
struct BackendServer::Call {
    const httplib::Request& request;
    std::map<std::string, std::string, std::less<>> form;

    std::string Field(std::string_view name) const
    {
        const auto found = form.find(name);
        return found == form.end() ? std::string() : found->second;
    }
    bool Has(std::string_view name) const { return form.find(name) != form.end(); }
    std::string Header(const char* name) const { return request.get_header_value(name); }
};

BackendServer::BackendServer(Storage& storage, ServerOptions options, LogSink log)
    : _storage(storage), _options(std::move(options)), _log(std::move(log)),
      _server(std::make_unique<HttpListener>(_options.limits))
{
    _server->set_payload_max_length(kMaxBodyBytes);
    // What failed is for our error output, never for the client.
    _server->set_exception_handler([](const httplib::Request& q, httplib::Response& r, std::exception_ptr failure) {
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            std::cerr << "zolan-backend: " << q.path << ": " << e.what() << std::endl;
        } catch (...) {
        }
        r.status = 500;
        r.set_content("server error", "text/plain");
    });

    Post("/api/game/version/chek", [this](const Call& q, auto& r) { ChekVersion(q, r); });
    Post("/api/data/game/get", [this](const Call&, auto& r) {
        Json rows = Json::array();
        for (const auto& row : _storage.DesignRows()) rows.push_back({{"Key", row.Key}, {"Value", row.Value}});
        Reply(r, 1, rows.dump());
    });
    Post("/api/data/game/set", [this](const Call& q, auto& r) { SetDesign(q, r); });
    Post("/api/data/user/get", [this](const Call& q, auto& r) { GetUserData(q, r); });
    Post("/api/data/user/set", [this](const Call& q, auto& r) { SetUserData(q, r); });
    Post("/api/user/register", [this](const Call& q, auto& r) { Register(q, r); });
    Post("/api/user/transfer", [this](const Call& q, auto& r) { Transfer(q, r); });
    Post("/api/gameanalytic/activity", [this](const Call& q, auto& r) {
        const auto user = Caller(q, r);
        if (!user) return;
        _storage.AddAnalytics(*user, "activity", "{}");
        Reply(r, 1, "ok");
    });
    Post("/api/gameanalytic/multi", [this](const Call& q, auto& r) {
        const auto user = Caller(q, r);
        if (!user) return;
        Json batch = Json::object();
        for (const char* name : {"Event", "Level", "purchuse", "Currency"}) {
            Json list = Json::parse(q.Field(name), nullptr, false);
            if (list.is_discarded() || !list.is_array()) return Reply(r, -1, std::string(name) + " is not a JSON array");
            batch[name] = std::move(list);
        }
        _storage.AddAnalytics(*user, "multi", batch.dump());
        Reply(r, 1, "ok");
    });
    Post("/api/game/ads/get", [this](const Call& q, auto& r) {
        Json adverts = Json::array();
        for (const auto& advert : _storage.Adverts(q.Field("Category"))) adverts.push_back(AdvertJson(advert, _publicUrl));
        Reply(r, 1, adverts.dump());
    });
    Post("/api/game/ads/setData", [this](const Call& q, auto& r) { CountAdvert(q, r); });

    _server->Get(R"(/files/([^/]+))", [this](const httplib::Request& q, httplib::Response& r) { File(q, r); });
    // For the load balancer: answers only while the database does. Not logged.
    _server->Get("/healthz", [this](const httplib::Request&, httplib::Response& r) {
        const bool healthy = _storage.Healthy();
        r.status = healthy ? 200 : 503;
        r.set_content(healthy ? "ok\n" : "database unreachable\n", "text/plain");
    });
}

BackendServer::~BackendServer()
{
    Stop();
}

int BackendServer::Bind(const std::string& host, int port, std::string& error)
{
    const int bound = _server->Bind(host, port, error);
    if (bound <= 0) return bound;
    if (!_options.publicUrl.empty()) {
        _publicUrl = _options.publicUrl;
        while (!_publicUrl.empty() && _publicUrl.back() == '/') _publicUrl.pop_back();
    } else {
        const bool anywhere = host == "0.0.0.0" || host == "::";
        const std::string shown = anywhere ? "127.0.0.1" : host.find(':') != std::string::npos ? "[" + host + "]" : host;
        _publicUrl = "http://" + shown + ":" + std::to_string(bound);
    }
    return bound;
}

bool BackendServer::Listen()
{
    return _server->Serve();
}

void BackendServer::Stop()
{
    {
        std::lock_guard guard(_stopLock);
        _stopping = true;
    }
    _stopped.notify_all();
    _server->Stop();
}

void BackendServer::Post(const std::string& path, Handler handler)
{
    _server->Post(path, [this, path, handler = std::move(handler)](const httplib::Request& q, httplib::Response& r,
                                                                   const httplib::ContentReader& reader) {
        Serve(path, handler, q, r, reader);
    });
}

void BackendServer::Serve(const std::string& path, const Handler& handler, const httplib::Request& request,
                          httplib::Response& response, const httplib::ContentReader& reader)
{
    Call call{request, {}};
    try {
        if (!ReadForm(request, response, reader, call)) return;
        const Fault* fault = _options.faults.For(path);
        LogRequest(call, fault ? FaultPlan::Name(fault->kind) : "");
        if (Faulted(path, response)) return;
        if (!Secrets::Same(call.Header("authorizationgame"), _options.gameToken)) return Reply(response, -2, "unknown game");
        handler(call, response);
    } catch (const std::exception& e) {
        // The database is away, or something else of ours failed: never a refusal the
        // game would take as the player's fault.
        std::cerr << "zolan-backend: " << path << ": " << e.what() << std::endl;
        response.status = 500;
        Reply(response, -1, "server error");
    }
}

bool BackendServer::ReadForm(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader,
                             Call& call)
{
    std::string body;
    bool tooLarge = false, overBudget = false;
    std::size_t reserved = 0;
    const bool read = reader([&](const char* data, std::size_t length) {
        if (body.size() + length > kMaxBodyBytes) {
            tooLarge = true;
            return false;
        }
        if (_bodyBytes.fetch_add(length) + length > kBodyBudgetBytes) {
            _bodyBytes -= length;
            overBudget = true;
            return false;
        }
        reserved += length;
        body.append(data, length);
        return true;
    });
    _bodyBytes -= reserved;
    tooLarge = tooLarge || response.status == 413; // a Content-Length past the cap, refused before reading
    if (tooLarge || overBudget) {
        response.status = tooLarge ? 413 : 503;
        Reply(response, -1, tooLarge ? "the request is larger than 4 MB" : "busy, try again");
        return false;
    }
    const std::string type = request.get_header_value("Content-Type");
    if (!read || (!type.empty() && type.rfind("application/x-www-form-urlencoded", 0) != 0) || !ParseForm(body, call.form)) {
        response.status = 400;
        Reply(response, -1, "the body is not a URL-encoded form");
        return false;
    }
    return true;
}

// True when the fault answered in place of the endpoint.
bool BackendServer::Faulted(const std::string& path, httplib::Response& response)
{
    const Fault* fault = _options.faults.For(path);
    if (!fault) return false;
    switch (fault->kind) {
    case Fault::Kind::State: Reply(response, fault->state, "fault"); return true;
    case Fault::Kind::Late: HoldUntilStopped(fault->seconds); return false;
    case Fault::Kind::Never:
        HoldUntilStopped(600);
        response.status = 503;
        return true;
    case Fault::Kind::Error:
        response.status = 500;
        response.set_content("server error", "text/plain");
        return true;
    case Fault::Kind::Malformed: response.set_content("<html>{\"state\": 1, oops", "text/html"); return true;
    case Fault::Kind::Huge: response.set_content(std::string(kHugeBodyBytes, 'x'), "application/json"); return true;
    }
    return false;
}

void BackendServer::HoldUntilStopped(double seconds)
{
    std::unique_lock lock(_stopLock);
    _stopped.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _stopping; });
}

void BackendServer::LogRequest(const Call& call, const std::string& fault)
{
    Json line{{"method", call.request.method}, {"path", call.request.path}};
    Json headers = Json::object();
    for (const char* name : {"authorizationgame", "authorizationuser"}) {
        if (call.request.has_header(name)) headers[name] = call.request.get_header_value(name).empty() ? "" : "***";
    }
    line["headers"] = std::move(headers);
    Json form = Json::object();
    for (const auto& [name, value] : call.form) {
        if (form.size() == kLoggedFields) {
            line["more fields"] = call.form.size() - kLoggedFields;
            break;
        }
        if (kLoggedValues.contains(name))
            form[name] = value.size() > kLoggedValueChars ? value.substr(0, kLoggedValueChars) + "..." : value;
        else
            form[name] = "<" + std::to_string(value.size()) + " bytes>";
    }
    line["form"] = std::move(form);
    if (!fault.empty()) line["fault"] = fault;
    _log(line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n');
}

std::optional<long long> BackendServer::Caller(const Call& call, httplib::Response& response)
{
    const std::string key = call.Header("authorizationuser");
    const auto user = key.empty() ? std::nullopt : _storage.UserOfKey(Secrets::Hash(key));
    if (!user) Reply(response, -2, "unknown user");
    return user;
}

// The player's address: the peer's, or behind a balancer we trust the last one it added.
std::string BackendServer::ClientAddress(const httplib::Request& request) const
{
    const auto trusted = [this](const std::string& ip) {
        for (const auto& proxy : _options.trustedProxies)
            if (proxy == ip) return true;
        return false;
    };
    std::string address = request.remote_addr;
    if (!trusted(address) || !request.has_header("X-Forwarded-For")) return address;
    const std::string chain = request.get_header_value("X-Forwarded-For");
    std::size_t end = chain.size();
    while (end > 0) {
        const auto comma = chain.rfind(',', end - 1);
        const std::size_t start = comma == std::string::npos ? 0 : comma + 1;
        const std::string hop = Trimmed(std::string_view(chain).substr(start, end - start));
        if (!hop.empty()) {
            address = hop;
            if (!trusted(hop)) break;
        }
        if (comma == std::string::npos) break;
        end = comma;
    }
    return address;
}

// Counts a try at a transfer code; beyond the limit the answer is 429 with the seconds to
// the next minute.
bool BackendServer::TooManyTries(const std::string& scope, httplib::Response& response)
{
    const long long now = Now();
    if (_storage.CountTry(scope, now / 60) <= _options.codeTriesPerMinute) return false;
    response.status = 429;
    response.set_header("Retry-After", std::to_string(60 - now % 60));
    Reply(response, -1, "too many tries, wait a minute");
    return true;
}

void BackendServer::ChekVersion(const Call& call, httplib::Response& response)
{
    const std::string version = call.Field("Version");
    if (version.empty()) return Reply(response, -1, "Version is missing");
    if (!_options.minimumVersion.empty() && CompareVersions(version, _options.minimumVersion) < 0)
        return Reply(response, 2, "update required");
    if (!_options.latestVersion.empty() && CompareVersions(version, _options.latestVersion) < 0)
        return Reply(response, 3, "update available");
    Reply(response, 1, "ok");
}

// Design rows reach every player, so only the operator's own credential writes them.
void BackendServer::SetDesign(const Call& call, httplib::Response& response)
{
    if (_options.operatorToken.empty() || !Secrets::Same(call.Header("authorizationuser"), _options.operatorToken))
        return Reply(response, -2, "design rows are written by the operator only");
    const Json rows = Json::parse(call.Field("data"), nullptr, false);
    if (rows.is_discarded() || !rows.is_array()) return Reply(response, -1, "data is not a JSON array of rows");
    for (const auto& row : rows) {
        if (!row.is_object() || !row.value("Key", Json()).is_string() || !row.value("Value", Json()).is_string())
            return Reply(response, -1, "every row needs a text Key and Value");
    }
    for (const auto& row : rows) _storage.SetDesignRow(call.Field("category"), {row["Key"], row["Value"]});
    Reply(response, 1, "saved");
}

void BackendServer::GetUserData(const Call& call, httplib::Response& response)
{
    const auto user = Caller(call, response);
    if (!user) return;
    const auto bundle = _storage.UserBundle(*user);
    if (!bundle) return Reply(response, -1, "no saved data");
    Reply(response, 1, bundle->data, {{"revision", bundle->revision}});
}

// A bundle says which revision it was made from ("revision"); one made from an older
// revision than the server holds is refused with state -3 and the server's own bundle,
// so the device can offer the player the choice rather than overwrite the other's game.
void BackendServer::SetUserData(const Call& call, httplib::Response& response)
{
    const auto user = Caller(call, response);
    if (!user) return;
    const std::string data = call.Field("data");
    if (data.empty()) return Reply(response, -1, "data is empty");
    if (data.size() > kMaxBundleBytes) return Reply(response, -1, "data is larger than 4 MB");
    std::optional<long long> base;
    if (call.Has("revision")) {
        base = Revision(call.Field("revision"));
        if (!base) return Reply(response, -1, "revision is not a number");
    }
    const auto write = _storage.SetUserBundle(*user, data, base, Now());
    if (!write.accepted) return Reply(response, -3, write.held.data, {{"revision", write.held.revision}});
    Reply(response, 1, "saved", {{"revision", write.held.revision}});
}

// Always a user of its own: an email (a device id, a store id) proves nothing, since
// anyone can send any. Only the same device retrying with its request id reaches the
// user its first, unanswered try made.
void BackendServer::Register(const Call& call, httplib::Response& response)
{
    if (!Secrets::Same(call.Header("authorizationuser"), _options.registrationCode))
        return Reply(response, -2, "unknown registration code");
    const std::string email = call.Field("email");
    if (email.empty()) return Reply(response, -1, "email is missing");
    const std::string requestId = call.Field("requestId");
    if (requestId.size() > kMaxRequestIdChars) return Reply(response, -1, "requestId is too long");
    const std::string device = call.Has("device") ? call.Field("device") : call.Field("deviceName");
    const std::string key = Secrets::NewKey();
    _storage.Register({email, device, call.Field("deviceModel"), requestId.empty() ? "" : Secrets::Hash(requestId)},
                      Secrets::Hash(key), Now());
    Reply(response, 1, key);
}

// With an empty "code": a new transfer code for the caller (the one before stops working).
// With a code: a key of the user it belongs to, which signs out the device it came from.
void BackendServer::Transfer(const Call& call, httplib::Response& response)
{
    const std::string code = Secrets::NormalisedCode(call.Field("code"));
    if (code.empty()) {
        const auto user = Caller(call, response);
        if (!user) return;
        const std::string fresh = Secrets::NewTransferCode();
        _storage.SetTransferCode(*user, Secrets::Hash(Secrets::NormalisedCode(fresh)), Now() + _options.codeSeconds);
        return Reply(response, 1, fresh, {{"expires", _options.codeSeconds}});
    }
    // Every try counts, well-formed or not, before anything is looked up.
    if (TooManyTries("address " + AddressScope(ClientAddress(call.request)), response)) return;
    if (const std::string key = call.Header("authorizationuser"); !key.empty()) {
        if (const auto user = _storage.UserOfKey(Secrets::Hash(key)))
            if (TooManyTries("user " + std::to_string(*user), response)) return;
    }
    if (!Secrets::IsTransferCode(code)) return Reply(response, -1, "not a transfer code");
    const std::string key = Secrets::NewKey();
    if (!_storage.RedeemTransferCode(Secrets::Hash(code), Secrets::Hash(key), Now()))
        return Reply(response, -1, "unknown transfer code");
    Reply(response, 1, key);
}

void BackendServer::CountAdvert(const Call& call, httplib::Response& response)
{
    const auto user = Caller(call, response);
    if (!user) return;
    auto reported = [&call](const char* name) { return std::atoi(call.Field(name).c_str()) > 0; };
    if (!_storage.CountAdvert(call.Field("Name"), *user, Now() / kSecondsADay, reported("View"), reported("Click"),
                              reported("Install")))
        return Reply(response, -1, "no such advert");
    Reply(response, 1, "counted");
}

void BackendServer::File(const httplib::Request& request, httplib::Response& response)
{
    const std::string name = request.matches[1];
    Call call{request, {}};
    LogRequest(call, "");
    if (Faulted("/files/" + name, response) || Faulted("/files", response)) return;
    response.status = 404;
    if (_options.files.empty() || !IsPlainFileName(name)) return;
    // O_NOFOLLOW: a link in the folder never leads out of it.
    const int fd = ::open((_options.files / name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat info {};
    std::string bytes;
    bool whole = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (whole) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        whole = got == bytes.size();
    }
    ::close(fd);
    if (!whole) return;
    response.status = 200;
    response.set_content(std::move(bytes), "image/png");
}

} // namespace backend

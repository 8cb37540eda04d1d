/*
 * Runs an HTTP server on a thread of its own that plays the analytics collector for the tests. A
 * POST uses up a scripted answer if one is waiting; otherwise the game key, the gzip header, the
 * signature and the JSON are checked in that order before the request is treated as an init or as
 * a batch of events. Outcomes are kept in lists and counters that the server thread and the test
 * thread share under one mutex. The constructor returns once the server is running, and the
 * destructor stops it and joins the thread.
 */
#include "tests/game/analytics/LocalCollector.hpp"

#include "engine/core/Base64.hpp"
#include "engine/core/Gzip.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <regex>

namespace {

// Computes HMAC-SHA256 over the body and compares it with the decoded header. A header that is not
// Base64 yields no value and fails. The sizes are compared first because CRYPTO_memcmp reads
// length bytes, here 32, from both sides.
bool SignatureMatches(const std::string& secret, const std::string& body, const std::string& header)
{
    const auto given = engine::Base64::Decode(header);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), reinterpret_cast<const unsigned char*>(body.data()),
         body.size(), digest, &length);
    return given && given->size() == length && CRYPTO_memcmp(given->data(), digest, length) == 0;
}

// The order of the tests matters: the value is looked at once the key is known to exist, and read
// as a string once its type is known.
bool IsString(const engine::Json& event, const char* key)
{
    return event.contains(key) && event[key].is_string() && !event[key].get<std::string>().empty();
}

bool IsInteger(const engine::Json& event, const char* key)
{
    return event.contains(key) && event[key].is_number_integer();
}

// One to five parts of 1 to 64 characters, joined by colons. "a:" fails because its second part is
// empty.
const std::regex DesignId("[A-Za-z0-9 \\-_.()!?]{1,64}(:[A-Za-z0-9 \\-_.()!?]{1,64}){0,4}");
// The status is followed by one to three parts, as in "Start:Level_01".
const std::regex ProgressionId("(Start|Fail|Complete):[A-Za-z0-9 \\-_.()!?]{1,64}(:[A-Za-z0-9 \\-_.()!?]{1,64}){0,2}");
// Exactly three parts must follow the flow type, as in "Source:Coin:Increase:1".
const std::regex ResourceId("(Sink|Source)(:[A-Za-z0-9 \\-_.()!?]{1,64}){3}");
// Upper-case letters are refused, so a session id has to be written in lower case.
const std::regex SessionId("[a-z0-9]{8}-[a-z0-9]{4}-[a-z0-9]{4}-[a-z0-9]{4}-[a-z0-9]{12}");
const std::regex OsVersion("(ios|android|windows|mac_osx|linux) [0-9]{0,5}(\\.[0-9]{0,5}){0,2}");

} // namespace

LocalCollector::LocalCollector(std::string gameKey, std::string secretKey)
    : _gameKey(std::move(gameKey)), _secretKey(std::move(secretKey))
{
    // Handle reads the two groups of this pattern by position: the game key is match 1 and the
    // route is match 2.
    _server.Post(R"(/v2/([^/]+)/(init|events))",
                 [this](const httplib::Request& request, httplib::Response& reply) { Handle(request, reply); });
    // The system picks a free port, and this happens before the thread starts, so Address() is
    // right as soon as the constructor returns.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalCollector::~LocalCollector()
{
    {
        // The flag has to be set before the join: a handler holding back its reply looks at it
        // about every 10 milliseconds and would otherwise keep the thread busy for up to 1.5
        // seconds. The lock ends with this block because that handler needs the mutex to see the
        // flag.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _server.stop();
    _thread.join();
}

void LocalCollector::Script(Answer answer, int times)
{
    std::lock_guard lock(_mutex);
    for (int i = 0; i < times; ++i) _script.push_back(answer);
}

void LocalCollector::SetEnabled(bool enabled)
{
    std::lock_guard lock(_mutex);
    _enabled = enabled;
}

std::vector<engine::Json> LocalCollector::Accepted()
{
    std::lock_guard lock(_mutex);
    // Returns a copy, since the server thread may add events while the test is still reading.
    return _accepted;
}

int LocalCollector::InitCount()
{
    std::lock_guard lock(_mutex);
    return _inits;
}

int LocalCollector::RequestCount()
{
    std::lock_guard lock(_mutex);
    return _requests;
}

std::vector<std::string> LocalCollector::Refusals()
{
    std::lock_guard lock(_mutex);
    return _refusals;
}

void LocalCollector::Handle(const httplib::Request& request, httplib::Response& reply)
{
    // The lock is held for nearly the whole request, so requests are judged one at a time. It is a
    // unique_lock because the branch that withholds its answer has to let go of it early.
    std::unique_lock lock(_mutex);
    ++_requests;
    Answer answer = Answer::Honest;
    // One entry is used up per request, whichever route it takes. A scripted Honest therefore lets
    // one request through to the normal checks and moves the next scripted answer on to the
    // request after it.
    if (!_script.empty()) {
        answer = _script.front();
        _script.pop_front();
    }
    // Must be called with the lock held, as it adds to _refusals. The same reason goes into the
    // reply, where a client can log it.
    auto refuse = [&](int status, const std::string& reason) {
        _refusals.push_back(reason);
        reply.status = status;
        reply.set_content(engine::DumpJson(engine::Json{{"error", reason}}), "application/json");
    };
    switch (answer) {
    case Answer::Status400: return refuse(400, "scripted 400");
    case Answer::Status401: return refuse(401, "scripted 401");
    case Answer::Status503: return refuse(503, "scripted 503");
    case Answer::Nothing:
        // Holds the reply past the client's time-out; should a client still be listening, the
        // late answer is no success either.
        lock.unlock();
        // 150 rounds of 10 milliseconds make 1.5 seconds. The mutex is taken anew in each round,
        // so other requests and the destructor are not blocked meanwhile.
        for (int i = 0; i < 150; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::lock_guard check(_mutex);
            if (_stopping) break;
        }
        reply.status = 504;
        return;
    case Answer::Honest: break;
    }

    if (request.matches[1] != _gameKey) return refuse(401, "unknown game key");
    // cpp-httplib has already inflated the body (a broken member never reaches here), so the
    // bytes on the wire are rebuilt to check what was signed: deflate repeats exactly.
    if (request.get_header_value("Content-Encoding") != "gzip") return refuse(400, "body not gzip");
    // This holds as long as the sender's gzip bytes equal what engine::Gzip::Compress makes of the
    // same text; a client that packs differently is refused here even with the right secret.
    if (!SignatureMatches(_secretKey, engine::Gzip::Compress(request.body), request.get_header_value("Authorization")))
        return refuse(401, "bad signature");
    const auto json = engine::ParseJson(request.body);
    if (!json) return refuse(400, "body is not JSON");

    if (request.matches[2] == "init") {
        // Counts inits that passed the key and signature checks; one met by a scripted refusal
        // shows up in _requests alone.
        ++_inits;
        if (!json->is_object() || !IsString(*json, "platform") || !IsString(*json, "os_version") ||
            !IsString(*json, "sdk_version"))
            return refuse(400, "init fields missing");
        const auto now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        reply.set_content(
            engine::DumpJson(engine::Json{{"enabled", _enabled}, {"server_ts", now}, {"flags", engine::Json::array()}}),
            "application/json");
        return;
    }
    // A batch is taken whole or not at all: one bad event refuses it before a single event is
    // stored.
    if (const std::string why = CheckEvents(*json); !why.empty()) return refuse(400, why);
    for (const auto& event : *json) _accepted.push_back(event);
    reply.set_content("{}", "application/json");
}

// Stops at the first fault found and returns its reason.
std::string LocalCollector::CheckEvents(const engine::Json& events)
{
    if (!events.is_array() || events.empty()) return "events must be a non-empty array";
    for (const auto& event : events) {
        const std::string shown = engine::DumpJson(event);
        if (!event.is_object()) return "event not an object";
        for (const char* key :
             {"user_id", "sdk_version", "os_version", "manufacturer", "device", "platform", "session_id", "build", "category"})
            if (!IsString(event, key)) return std::string("missing or empty ") + key + ": " + shown;
        for (const char* key : {"v", "client_ts", "session_num"})
            if (!IsInteger(event, key)) return std::string("missing integer ") + key + ": " + shown;
        if (event["v"] != 2) return "v must be 2";
        if (!std::regex_match(event["session_id"].get<std::string>(), SessionId)) return "bad session_id: " + shown;
        if (!std::regex_match(event["os_version"].get<std::string>(), OsVersion)) return "bad os_version: " + shown;
        const std::string category = event["category"];
        // An event without an id gets an empty one here, which none of the three id patterns
        // matches.
        const std::string id = event.value("event_id", "");
        if (category == "user") continue;
        if (category == "session_end") {
            if (!IsInteger(event, "length")) return "session_end without length";
        } else if (category == "design") {
            if (!std::regex_match(id, DesignId)) return "bad design event_id: " + shown;
            // The value of a design event may be absent, whereas a resource event must have its
            // amount.
            if (event.contains("value") && !event["value"].is_number()) return "design value not a number";
        } else if (category == "progression") {
            if (!std::regex_match(id, ProgressionId)) return "bad progression event_id: " + shown;
            // rfind with position 0 tests for a prefix. A start needs no attempt number; Fail and
            // Complete do.
            if (id.rfind("Start:", 0) != 0 && !IsInteger(event, "attempt_num")) return "progression without attempt_num";
        } else if (category == "resource") {
            if (!std::regex_match(id, ResourceId)) return "bad resource event_id: " + shown;
            if (!event.contains("amount") || !event["amount"].is_number()) return "resource without amount";
        } else if (category == "error") {
            static const std::regex Severity("debug|info|warning|error|critical");
            if (!std::regex_match(event.value("severity", ""), Severity) || !IsString(event, "message"))
                return "bad error event: " + shown;
        } else {
            return "unknown category " + category;
        }
    }
    return {};
}

/*
 * Keeps a local record of game events and delivers them to a remote collector through a durable
 * queue. The event methods write to the desktop service and then call Enqueue, which adds the
 * session's shared fields and pushes the event with its local time. Update, called once a frame,
 * runs the network side with at most one request in flight: init until the state is Ready, then
 * batches of the oldest entries. Initialize has to come before the events, as Enqueue ignores them
 * until then. RetryLater sets the time of the next attempt after a failure that may pass.
 */
#include "game/analytics/RestAnalyticsService.hpp"

#include "game/analytics/CollectorEvents.hpp"
#include "game/analytics/CollectorSignature.hpp"

#include "engine/core/Gzip.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/settings/Settings.hpp"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>

namespace {

constexpr const char* SdkVersion = "rest api v2";

std::int64_t UnixSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Builds 32 random hex digits with dashes before digits 8, 12, 16 and 20, giving groups of
// 8-4-4-4-12. The variant digit ends up as 8, 9, a or b: a random 14 keeps its low bits 2, and 8 |
// 2 gives "a".
std::string SessionUuid()
{
    std::random_device device;
    const char* digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        unsigned nibble = device() & 0xFu;
        if (i == 12) nibble = 4;                   // version 4
        if (i == 16) nibble = 8 | (nibble & 0x3u); // RFC 4122 variant
        id += digits[nibble];
    }
    return id;
}

// The collector's platform names.
std::string CollectorPlatform()
{
    const std::string platform = engine::App::Platform();
    if (platform == "Mac OS X") return "mac_osx";
    if (platform == "iOS") return "ios";
    if (platform == "Android") return "android";
    if (platform == "Windows") return "windows";
    return "linux";
}

// "<platform> <major>.<minor>.<patch>", digits only, as the collector checks it.
std::string OsVersion()
{
    std::string release;
    if (utsname name{}; uname(&name) == 0) release = name.release;
    std::string version;
    int parts = 0;
    // Reads up to three dot-separated numbers and stops at the first other character:
    // "5.15.0-91-generic" gives "5.15.0". A number longer than five digits is cut there and ends
    // the version, since no dot follows the cut.
    for (std::size_t i = 0; i < release.size() && parts < 3;) {
        std::size_t end = i;
        while (end < release.size() && std::isdigit(static_cast<unsigned char>(release[end])) && end - i < 5) ++end;
        if (end == i) break;
        if (parts++) version += '.';
        version += release.substr(i, end - i);
        if (end >= release.size() || release[end] != '.') break;
        i = end + 1;
    }
    // A failed uname, or a release that does not begin with a digit, leaves the version empty and
    // is reported as 0.
    return CollectorPlatform() + " " + (version.empty() ? "0" : version);
}

// Tells failures worth repeating from refusals: a status of 500 or more, or a failure of another
// kind than an HTTP answer. A 400 or 401 with the Http failure kind gives false.
bool IsServerError(const engine::HttpRequest& reply)
{
    return reply.StatusCode() >= 500 || reply.Failure() != engine::HttpFailure::Http;
}

} // namespace

// Reads just the address and the two keys; sizes, pauses and the timeout keep the defaults of the
// struct.
CollectorSettings CollectorSettings::From(const engine::Settings& settings)
{
    CollectorSettings collector;
    collector.address = settings.GetString("analytics_address");
    collector.gameKey = settings.GetString("analytics_game_key");
    collector.secretKey = settings.GetString("analytics_secret_key");
    return collector;
}

// Members are set up in the order of their declaration, so _settings is filled first and the queue
// and the client read from it; the parameter has been moved from by then. With no folder given,
// the queue uses the persistent-data path while the desktop service receives an empty path.
RestAnalyticsService::RestAnalyticsService(CollectorSettings settings, engine::Path folder)
    : _settings(std::move(settings)), _local(folder.empty() ? engine::Path{} : folder / DesktopAnalyticsService::FileName),
      _queue((folder.empty() ? engine::App::PersistentDataPath() : folder) / AnalyticsQueue::FileName, _settings.capacity),
      _http(_settings.address)
{
    _retryDelay = _settings.firstRetrySeconds;
}

std::unique_ptr<AnalyticsService> RestAnalyticsService::Choose(const engine::Settings& settings)
{
    CollectorSettings collector = CollectorSettings::From(settings);
    if (collector.address.empty()) return std::make_unique<DesktopAnalyticsService>();
    // An address with one key missing cannot sign or address its requests, so the game falls back
    // to the desktop service.
    if (collector.gameKey.empty() || collector.secretKey.empty()) {
        engine::Log::Warning("GameAnalytics: analytics_address is set without both keys; events stay in the local file");
        return std::make_unique<DesktopAnalyticsService>();
    }
    return std::make_unique<RestAnalyticsService>(std::move(collector));
}

// ---- the game's events

void RestAnalyticsService::Initialize()
{
    _local.Initialize();
    // A second call stops here, so the session keeps its id, number and start time.
    if (_initialized) return;
    _initialized = true;
    _sessionId = SessionUuid();
    _sessionNum = _queue.NextSessionNumber();
    _sessionStart = UnixSeconds();
    // Gathered after the id and the session number are set, since it copies both.
    _annotations = Annotations();
    // The user event opens the session in the queue; Enqueue needs _initialized and _annotations,
    // so it comes last.
    Enqueue(CollectorEvents::User());
}

void RestAnalyticsService::NewDesignEvent(std::string_view eventId)
{
    _local.NewDesignEvent(eventId);
    Enqueue(CollectorEvents::Design(eventId, std::nullopt));
}

void RestAnalyticsService::NewDesignEvent(std::string_view eventId, double value)
{
    _local.NewDesignEvent(eventId, value);
    Enqueue(CollectorEvents::Design(eventId, value));
}

void RestAnalyticsService::NewProgressionEvent(GAProgressionStatus status, std::string_view progression)
{
    _local.NewProgressionEvent(status, progression);
    if (!_initialized) return;
    // Counts the starts of a progression until it is completed. Start, Start, Complete report 1, 2
    // and 2, and the next Start reports 1 again; a Complete without a Start reports 0. The counts
    // live in memory, so they begin anew with the next run.
    auto attempt = _attempts.find(progression);
    if (attempt == _attempts.end()) attempt = _attempts.emplace(std::string(progression), 0).first;
    if (status == GAProgressionStatus::Start) ++attempt->second;
    // Copied out first, because the erase below invalidates the iterator.
    const int attempts = attempt->second;
    if (status == GAProgressionStatus::Complete) _attempts.erase(attempt);
    Enqueue(CollectorEvents::Progression(status, progression, attempts));
}

void RestAnalyticsService::NewResourceEvent(GAResourceFlowType flow, std::string_view currency, float amount,
                                            std::string_view itemType, std::string_view itemId)
{
    _local.NewResourceEvent(flow, currency, amount, itemType, itemId);
    Enqueue(CollectorEvents::Resource(flow, currency, amount, itemType, itemId));
}

void RestAnalyticsService::StartTimer(std::string_view name)
{
    _local.StartTimer(name);
}
void RestAnalyticsService::PauseTimer(std::string_view name)
{
    _local.PauseTimer(name);
}
void RestAnalyticsService::StopTimer(std::string_view name)
{
    _local.StopTimer(name);
}

// Queued rather than sent: the loop is over, so it goes out at the next start.
void RestAnalyticsService::EndSession()
{
    // The flag keeps a second call from queueing another end event.
    if (!_initialized || _ended) return;
    _ended = true;
    Enqueue(CollectorEvents::SessionEnd(static_cast<long>(UnixSeconds() - _sessionStart)));
}

void RestAnalyticsService::Enqueue(std::optional<engine::Json> event)
{
    if (!_initialized) return; // the desktop service has said so already
    if (!event) {
        // The collector hears of the drop too, in words it accepts.
        event = CollectorEvents::Error("warning", "an event was dropped: its id does not fit the collector's rules");
    }
    engine::Json annotated = _annotations;
    // The event's own fields are laid over the shared ones and win where a key is in both.
    for (auto& [key, value] : event->items()) annotated[key] = value;
    // The local time travels beside the event instead of inside it; SendBatch turns it into
    // client_ts, when the clock offset is known.
    _queue.Push(UnixSeconds(), engine::DumpJson(annotated));
}

engine::Json RestAnalyticsService::Annotations() const
{
    engine::Json fields = engine::Json::object();
    fields["v"] = 2;
    fields["user_id"] = engine::App::DeviceUniqueIdentifier();
    fields["sdk_version"] = SdkVersion;
    fields["os_version"] = OsVersion();
    fields["manufacturer"] = "unknown";
    fields["device"] = engine::App::DeviceModel();
    fields["platform"] = CollectorPlatform();
    fields["session_id"] = _sessionId;
    fields["session_num"] = _sessionNum;
    fields["build"] = engine::App::Version();
    return fields;
}

// ---- once a frame

void RestAnalyticsService::Update(double realSeconds)
{
    // Kept for RetryLater, which counts its pause from this time.
    _now = realSeconds;
    _http.Poll();
    if (_inFlight) {
        if (!_inFlight->IsDone()) return;
        // Moving the pointer out leaves _inFlight null, so the code below can start the next
        // request in the same call, such as the first batch right after init.
        const auto reply = std::move(_inFlight);
        if (_state == State::Starting)
            FinishInit(*reply);
        else
            FinishBatch(*reply);
    }
    // Disabled and Unauthorized match neither branch below, so sending ends for the session while
    // new events still go to the queue.
    if (!_initialized || _now < _retryAt) return;
    if (_state == State::Idle)
        StartInit();
    else if (_state == State::Ready)
        SendBatch();
}

std::shared_ptr<engine::HttpRequest> RestAnalyticsService::Post(std::string_view endpoint, const std::string& json)
{
    // The signature covers the compressed bytes, so compression comes first and the headers are
    // built before the body is moved into the request.
    std::string body = engine::Gzip::Compress(json);
    const engine::HttpFields headers = {
        {"Content-Type", "application/json"},
        {"Content-Encoding", "gzip"},
        {"Authorization", CollectorSignature::Sign(_settings.secretKey, body)},
    };
    return _http.PostBody("/v2/" + _settings.gameKey + "/" + std::string(endpoint), std::move(body), headers,
                          _settings.timeoutSeconds);
}

void RestAnalyticsService::StartInit()
{
    engine::Json body = engine::Json::object();
    body["platform"] = CollectorPlatform();
    body["os_version"] = OsVersion();
    body["sdk_version"] = SdkVersion;
    _state = State::Starting;
    _inFlight = Post("init", engine::DumpJson(body));
}

void RestAnalyticsService::FinishInit(const engine::HttpRequest& reply)
{
    // Back to Idle first, so that the paths that retry make Update send init again once the pause
    // is over.
    _state = State::Idle;
    if (!reply.Succeeded()) {
        if (RetryLater(reply, "init")) return;
        _state = State::Unauthorized;
        engine::Log::Error("GameAnalytics: the collector refused init (" + std::to_string(reply.StatusCode()) +
                           "); check analytics_game_key and analytics_secret_key");
        return;
    }
    const auto answer = CollectorEvents::ReadInitAnswer(reply.Text());
    // A successful reply that does not read as an init answer is treated like a delivery failure.
    if (!answer) {
        RetryLater(reply, "init");
        return;
    }
    if (!answer->enabled) {
        _state = State::Disabled;
        engine::Log::Info("GameAnalytics: the collector has disabled this game; nothing is sent");
        return;
    }
    // With the collector at 1000 and this clock at 940 the offset is 60, which SendBatch adds to
    // the stored times. Without a server time the offset keeps its value.
    if (answer->serverTs) _serverOffset = *answer->serverTs - UnixSeconds();
    _retryDelay = _settings.firstRetrySeconds;
    _state = State::Ready;
}

void RestAnalyticsService::SendBatch()
{
    _batch = _queue.Oldest(_settings.batchSize);
    if (_batch.empty()) return;
    engine::Json events = engine::Json::array();
    for (const auto& entry : _batch) {
        auto event = engine::ParseJson(entry.event);
        // An unreadable entry is left out of the body but stays in _batch, so it leaves the queue
        // together with the others.
        if (!event || !event->is_object()) continue;
        // A queue a damaged file left with a time beyond the clock's range is not sent.
        std::int64_t clientTs = 0;
        if (__builtin_add_overflow(entry.localTimestamp, _serverOffset, &clientTs)) continue;
        (*event)["client_ts"] = clientTs;
        events.push_back(std::move(*event));
    }
    _inFlight = Post("events", engine::DumpJson(events));
}

void RestAnalyticsService::FinishBatch(const engine::HttpRequest& reply)
{
    if (reply.Succeeded()) {
        // Removed only now, after the answer, so a batch cut off by a quit is still queued at the
        // next start.
        _queue.Remove(_batch);
        _retryDelay = _settings.firstRetrySeconds;
    } else if (RetryLater(reply, "events")) {
        return; // the batch stays queued
    } else if (reply.StatusCode() == 400) {
        engine::Log::Warning("GameAnalytics: the collector refused " + std::to_string(_batch.size()) +
                             " event(s) as malformed, dropped: " + reply.Text().substr(0, 500));
        // Kept in the queue, the same oldest events would be picked again by the next SendBatch
        // and refused again.
        _queue.Remove(_batch);
    } else {
        _state = State::Unauthorized;
        engine::Log::Error("GameAnalytics: the collector refused events (" + std::to_string(reply.StatusCode()) +
                           "); they stay queued for a later start");
    }
    _batch.clear();
}

bool RestAnalyticsService::RetryLater(const engine::HttpRequest& reply, std::string_view what)
{
    if (!IsServerError(reply)) return false;
    engine::Log::Warning("GameAnalytics: " + std::string(what) + " not delivered (" + reply.Error() + "), next try in " +
                         std::to_string(static_cast<int>(_retryDelay)) + " s");
    // The current pause is used before it is doubled: with the defaults the pauses run 2, 4, 8 and
    // so on to 256, then stay at 300 until a success resets them.
    _retryAt = _now + _retryDelay;
    _retryDelay = std::min(_retryDelay * 2, _settings.lastRetrySeconds);
    return true;
}

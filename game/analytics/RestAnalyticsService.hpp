#pragma once

#include "game/analytics/AnalyticsQueue.hpp"
#include "game/analytics/AnalyticsService.hpp"
#include "game/analytics/DesktopAnalyticsService.hpp"

#include "engine/json/JsonRecord.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/platform/Files.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Settings;
}

struct CollectorSettings {
    std::string address; // base address of the collector; empty = offline
    std::string gameKey;
    std::string secretKey; // never logged
    std::size_t capacity = 10000;
    std::size_t batchSize = 100;
    double firstRetrySeconds = 2;
    double lastRetrySeconds = 300;
    double timeoutSeconds = 20;

    static CollectorSettings From(const engine::Settings& settings);
};

// Analytics that reach the collector over its REST protocol: an init call, then batches of
// events, each body gzip-compressed and signed. Every event first lands in a durable queue
// (and in the desktop's JSON-lines file, which stays the local record) and leaves the queue
// only once the collector has answered for it. Network errors and 5xx answers are retried
// with a growing pause; a 400 drops the batch with a log line; a 401 stops sending for the
// session. Timers are the desktop service's: the protocol has none.
class RestAnalyticsService : public AnalyticsService {
public:
    enum class State { Idle, Starting, Ready, Disabled, Unauthorized };

    // The queue lives in `folder`; by default the persistent-data folder.
    explicit RestAnalyticsService(CollectorSettings settings, engine::Path folder = {});

    // The service the game starts with: this one when a collector address is set, else the
    // desktop's file alone.
    static std::unique_ptr<AnalyticsService> Choose(const engine::Settings& settings);

    void Initialize() override;
    void NewDesignEvent(std::string_view eventId) override;
    void NewDesignEvent(std::string_view eventId, double value) override;
    void NewProgressionEvent(GAProgressionStatus status, std::string_view progression) override;
    void NewResourceEvent(GAResourceFlowType flow, std::string_view currency, float amount, std::string_view itemType,
                          std::string_view itemId) override;
    void StartTimer(std::string_view name) override;
    void PauseTimer(std::string_view name) override;
    void StopTimer(std::string_view name) override;
    void Update(double realSeconds) override;
    void EndSession() override;

    State CurrentState() const { return _state; }
    std::size_t QueuedCount() const { return _queue.Count(); }
    bool IsSending() const { return _inFlight != nullptr; }

private:
    void Enqueue(std::optional<engine::Json> event);
    // The fields every event of the session shares, gathered once.
    engine::Json Annotations() const;
    std::shared_ptr<engine::HttpRequest> Post(std::string_view endpoint, const std::string& json);
    void StartInit();
    void SendBatch();
    void FinishInit(const engine::HttpRequest& reply);
    void FinishBatch(const engine::HttpRequest& reply);
    // True when the failure is worth another try later; the pause doubles each time.
    bool RetryLater(const engine::HttpRequest& reply, std::string_view what);

    CollectorSettings _settings;
    DesktopAnalyticsService _local;
    AnalyticsQueue _queue;
    engine::HttpClient _http;

    State _state = State::Idle;
    bool _initialized = false;
    bool _ended = false;
    std::shared_ptr<engine::HttpRequest> _inFlight;
    std::vector<AnalyticsQueue::Entry> _batch;
    double _now = 0;
    double _retryAt = 0;
    double _retryDelay = 0;
    std::int64_t _serverOffset = 0; // collector's clock minus ours, in seconds
    std::int64_t _sessionStart = 0;
    std::string _sessionId;
    int _sessionNum = 1;
    engine::Json _annotations;
    std::map<std::string, int, std::less<>> _attempts;
};

#pragma once

#include <string_view>

enum class GAProgressionStatus { Start, Complete };
enum class GAResourceFlowType { Source, Sink };

// The analytics library as the game uses it: design, progression and resource events and
// named timers. Events sent before Initialize are dropped.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void Initialize() = 0;
    virtual void NewDesignEvent(std::string_view eventId) = 0;
    virtual void NewDesignEvent(std::string_view eventId, double value) = 0;
    virtual void NewProgressionEvent(GAProgressionStatus status, std::string_view progression) = 0;
    virtual void NewResourceEvent(GAResourceFlowType flow, std::string_view currency, float amount, std::string_view itemType,
                                  std::string_view itemId) = 0;
    // Starting a paused timer resumes it; starting any other begins from zero.
    virtual void StartTimer(std::string_view name) = 0;
    virtual void PauseTimer(std::string_view name) = 0;
    virtual void StopTimer(std::string_view name) = 0;

    // Once a frame, with the real seconds since start: services that talk to a peer move here.
    virtual void Update(double /*realSeconds*/) {}
    // At quit: the session's end is recorded.
    virtual void EndSession() {}
};

#pragma once

#include "game/analytics/AnalyticsService.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/platform/Files.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// Analytics on a desktop: every event is one JSON line appended to a file, with its
// category, id, value and two timestamps (local time, seconds since Initialize). Timers
// run on the wall clock; stopping one records the seconds it ran.
class DesktopAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* FileName = "GameAnalyticsEvents.jsonl";
    // A full file becomes FileName + ".1" (replacing the one before) and a new one starts,
    // so the events of a long life of play take at most twice this.
    static constexpr std::uintmax_t MaxFileBytes = 256 * 1024;

    // By default the file is in the persistent-data folder.
    explicit DesktopAnalyticsService(engine::Path file = {});

    const engine::Path& File() const { return _file; }

    void Initialize() override;
    void NewDesignEvent(std::string_view eventId) override;
    void NewDesignEvent(std::string_view eventId, double value) override;
    void NewProgressionEvent(GAProgressionStatus status, std::string_view progression) override;
    void NewResourceEvent(GAResourceFlowType flow, std::string_view currency, float amount, std::string_view itemType,
                          std::string_view itemId) override;
    void StartTimer(std::string_view name) override;
    void PauseTimer(std::string_view name) override;
    void StopTimer(std::string_view name) override;

private:
    struct Timer {
        double seconds = 0;                           // before the current run
        std::optional<engine::DateTime> runningSince; // empty while paused
    };

    // False, with a warning, before Initialize.
    bool Accepts(std::string_view category) const;
    void Write(std::string_view category, const std::string& id, std::optional<double> value);
    static double Elapsed(const Timer& timer);
    void RotateWhenFull();

    engine::Path _file;
    bool _initialized = false;
    engine::DateTime _sessionStart;
    std::map<std::string, Timer, std::less<>> _timers;
};

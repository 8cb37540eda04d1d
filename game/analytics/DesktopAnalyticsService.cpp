/*
 * Turns each analytics call into one JSON line in a local file. The event methods build an id and
 * pass it to Write, which refuses it before Initialize, stamps it with the time, rotates a full
 * file and appends. Timers live in a map until stopped, and each start, pause and stop also writes
 * a line with the seconds gathered so far. A failed append or rename is logged and does not reach
 * the caller.
 */
#include "game/analytics/DesktopAnalyticsService.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/platform/App.hpp"

namespace {

// Parts are joined with colons. An empty part after the first still gets its colon, so "Source",
// "" and "x" give "Source::x".
std::string Joined(std::initializer_list<std::string_view> parts)
{
    std::string id;
    for (std::string_view part : parts) {
        if (!id.empty()) id += ':';
        id += part;
    }
    return id;
}

} // namespace

DesktopAnalyticsService::DesktopAnalyticsService(engine::Path file)
    : _file(file.empty() ? engine::App::PersistentDataPath() / FileName : std::move(file))
{
}

void DesktopAnalyticsService::Initialize()
{
    if (_initialized) return;
    // Both fields are set before the first Write, which would otherwise drop the line and has to
    // measure sessionSeconds from _sessionStart.
    _initialized = true;
    _sessionStart = engine::WallClock::Now();
    Write("session", "Start", std::nullopt);
}

void DesktopAnalyticsService::NewDesignEvent(std::string_view eventId)
{
    Write("design", std::string(eventId), std::nullopt);
}

void DesktopAnalyticsService::NewDesignEvent(std::string_view eventId, double value)
{
    Write("design", std::string(eventId), value);
}

void DesktopAnalyticsService::NewProgressionEvent(GAProgressionStatus status, std::string_view progression)
{
    Write("progression", Joined({status == GAProgressionStatus::Start ? "Start" : "Complete", progression}), std::nullopt);
}

void DesktopAnalyticsService::NewResourceEvent(GAResourceFlowType flow, std::string_view currency, float amount,
                                               std::string_view itemType, std::string_view itemId)
{
    Write("resource", Joined({flow == GAResourceFlowType::Source ? "Source" : "Sink", currency, itemType, itemId}), amount);
}

void DesktopAnalyticsService::StartTimer(std::string_view name)
{
    // Checked before the map is touched, so no timer exists before Initialize and the other two
    // timer methods find nothing to act on.
    if (!Accepts("timer")) return;
    auto found = _timers.find(name);
    // An unknown or still running timer is replaced by a fresh one at zero; only a paused one
    // keeps its seconds. Five seconds, a pause, a new start and three more seconds stop at 8.
    if (found == _timers.end() || found->second.runningSince) found = _timers.insert_or_assign(std::string(name), Timer{}).first;
    found->second.runningSince = engine::WallClock::Now();
    Write("timer", Joined({"Start", name}), found->second.seconds);
}

void DesktopAnalyticsService::PauseTimer(std::string_view name)
{
    auto found = _timers.find(name);
    if (found == _timers.end() || !found->second.runningSince) return;
    // Elapsed needs runningSince, so the total is stored before the start time is cleared. Pausing
    // twice does nothing the second time.
    found->second.seconds = Elapsed(found->second);
    found->second.runningSince.reset();
    Write("timer", Joined({"Pause", name}), found->second.seconds);
}

void DesktopAnalyticsService::StopTimer(std::string_view name)
{
    auto found = _timers.find(name);
    if (found == _timers.end()) {
        engine::Log::Warning("GameAnalytics: no timer " + std::string(name) + " to stop");
        return;
    }
    // Read before the erase, which destroys the timer. A paused timer can be stopped too and gives
    // its stored seconds.
    const double seconds = Elapsed(found->second);
    _timers.erase(found);
    Write("timer", Joined({"Stop", name}), seconds);
}

double DesktopAnalyticsService::Elapsed(const Timer& timer)
{
    if (!timer.runningSince) return timer.seconds;
    return timer.seconds + engine::WallClock::Now().SecondsSince(*timer.runningSince);
}

bool DesktopAnalyticsService::Accepts(std::string_view category) const
{
    if (!_initialized) engine::Log::Warning("GameAnalytics: not initialised, " + std::string(category) + " event dropped");
    return _initialized;
}

void DesktopAnalyticsService::Write(std::string_view category, const std::string& id, std::optional<double> value)
{
    if (!Accepts(category)) return;
    const engine::DateTime now = engine::WallClock::Now();
    engine::Json line = engine::Json::object();
    line["category"] = category;
    line["id"] = id;
    // An event without a value gets an explicit null, so each line has the same five keys.
    line["value"] = value ? engine::Json(*value) : engine::Json(nullptr);
    line["localTime"] = now.ToIso();
    line["sessionSeconds"] = now.SecondsSince(_sessionStart);

    // Rotation comes before the append, so a line is never split between files. A file one byte
    // under the limit still takes a whole line and ends slightly over it.
    RotateWhenFull();
    if (std::string why; !engine::Files::AppendData(_file, engine::DumpJson(line) + "\n", &why))
        engine::Log::Warning("GameAnalytics: cannot write " + _file.string() + ": " + why);
}

void DesktopAnalyticsService::RotateWhenFull()
{
    // A file whose size cannot be read, such as one not yet created, is left alone.
    if (const auto size = engine::Files::Size(_file); !size || *size < MaxFileBytes) return;
    auto previous = _file;
    previous += ".1";
    if (std::string why; !engine::Files::Rename(_file, previous, &why))
        engine::Log::Warning("GameAnalytics: cannot rotate " + _file.string() + ": " + why);
}

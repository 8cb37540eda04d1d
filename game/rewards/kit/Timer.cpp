/*
 * Runs a repeating countdown whose starting time is kept in Preferences, so time away from the
 * game counts too. Init turns the stored time into ended periods and a remainder, and Calculate
 * ticks that remainder down. Both report through RunFunction, which calls the listener and then
 * moves the stored time on. Init has to run before Calculate, and period must be above 0 because
 * Init divides by it.
 */
#include "game/rewards/kit/Timer.hpp"

#include "game/persistence/ClockStamp.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonDateTime.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/platform/Preferences.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Borit::Tool::Timer {
namespace {

struct Parts {
    long hours, minutes, seconds;
};

Parts Split(float seconds)
{
    const long whole = seconds > 0 ? static_cast<long>(seconds) : 0;
    // 3725 seconds split into 1 hour, 2 minutes and 5 seconds.
    return {whole / 3600, whole / 60 % 60, whole % 60};
}

std::string Format(const char* pattern, long a, long b, long c)
{
    char text[48];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

int LocalOffsetMinutes()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, so an offset of 12600 becomes 210 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

} // namespace

std::string TimeHelper::ConvertIntToTime(int seconds)
{
    const long whole = seconds > 0 ? seconds : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60 % 60, whole % 60);
    return text;
}

std::string TimeHelper::ConvertIntToTime(float seconds)
{
    const Parts p = Split(seconds);
    return Format(seconds > 36000 ? "%02ld:%02ld:%02ld" : "%ld:%02ld:%02ld", p.hours % 24, p.minutes, p.seconds);
}

std::string TimeHelper::ConvertIntToTimeRTL(float seconds)
{
    const Parts p = Split(seconds);
    // 3725 seconds give "05:02:1", which reads as 1:02:05 from right to left.
    return Format(seconds > 36000 ? "%02ld:%02ld:%02ld" : "%02ld:%02ld:%ld", p.seconds, p.minutes, p.hours % 24);
}

void Timer::Init(std::function<void(int)> endAction)
{
    a_EndTimer = std::move(endAction);
    // With no readable time, now is stored first, so the elapsed time below is about zero and a
    // full period lies ahead.
    if (!OldTime()) Save();
    // A stored time later than now counts from now; back past the latest one it counts from it.
    const engine::DateTime now = engine::WallClock::Now();
    ClockStamp stamp = Stamp();
    const engine::DateTime from = stamp.From(now);
    // Stored before RunFunction, whose Save reads the stamp back from Preferences.
    Store(stamp);
    const long long whole = static_cast<long long>(std::max(0.0, now.SecondsSince(from)));
    // After 9000 seconds away with a period of 3600, the listener gets 2 and 1800 seconds remain.
    // The cap keeps the count within int.
    if (whole / period >= 1) RunFunction(static_cast<int>(std::min<long long>(whole / period, 1'000'000)));
    // An exact multiple of the period leaves a full period, never 0.
    timeRemind = static_cast<float>(period - whole % period);
    active = true;
}

void Timer::Calculate(float dt)
{
    timeRemind -= dt;
    // One step reports one period at most, however long dt is.
    if (timeRemind < 0) {
        timeRemind = static_cast<float>(period);
        RunFunction(1);
    }
}

void Timer::RunFunction(int count)
{
    // The listener runs before the save, so OldTime() still gives it the previous time.
    if (a_EndTimer) a_EndTimer(count);
    Save(static_cast<double>(count) * period);
}

void Timer::Save(double usedSeconds)
{
    ClockStamp stamp = Stamp();
    stamp.Restart(engine::WallClock::Now(), usedSeconds);
    Store(stamp);
}

ClockStamp Timer::Stamp() const
{
    const engine::DateTime at = OldTime().value_or(engine::WallClock::Now());
    return {at, ClockStamp::LoadLatest(Key(), at)};
}

void Timer::Store(const ClockStamp& stamp) const
{
    // Lives to the end of the function, so the time and its latest mark are written as one batch.
    engine::Preferences::Batch both;
    engine::Preferences::SetString(Key(), engine::DumpJson(engine::Json(engine::JsonDateTime{stamp.at, LocalOffsetMinutes()})));
    ClockStamp::SaveLatest(Key(), stamp.latest);
}

void Timer::ResetTime()
{
    engine::Log::Debug("Reset");
    timeRemind = static_cast<float>(period);
    // Starts a fresh period without calling the listener.
    Save();
}

std::string Timer::TimeRemindStr() const
{
    return ForceRtl ? TimeHelper::ConvertIntToTimeRTL(timeRemind) : TimeHelper::ConvertIntToTime(timeRemind);
}

std::optional<engine::DateTime> Timer::OldTime() const
{
    const std::string text = engine::Preferences::GetString(Key(), "");
    if (text.empty()) return std::nullopt;
    const auto json = engine::ParseJson(text);
    // Valid JSON that is not a string is treated as unreadable too.
    const auto parsed = json && json->is_string() ? engine::ParseJsonDateTime(json->get<std::string>()) : std::nullopt;
    if (!parsed || !parsed->local.IsValid()) {
        engine::Log::Warning("Timer: the time under " + Key() + " is not readable; counting from now");
        return std::nullopt;
    }
    return parsed->local;
}

} // namespace Borit::Tool::Timer

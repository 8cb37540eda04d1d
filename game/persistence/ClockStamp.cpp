/*
 * Applies the clock rule to the two moments of a timer and stores them. From is asked first for
 * the start of the span, Restart or Advance follows once time is paid out, and Save comes last,
 * since the others change only the object.
 */
#include "game/persistence/ClockStamp.hpp"

#include "game/persistence/SaveLoadHandler.hpp"

#include "engine/platform/Preferences.hpp"

#include <algorithm>

namespace {

std::string LatestName(const std::string& dateName)
{
    return dateName + "_Latest";
}

bool IsStored(const std::string& dateName)
{
    return engine::Preferences::GetInt("Date_Year_" + dateName, -1) != -1;
}

} // namespace

engine::DateTime ClockStamp::From(const engine::DateTime& now)
{
    // With at 10:00 and latest 14:00, a now of 12:00 leaves at alone, while 15:00 moves it to
    // 14:00.
    if (at > now)
        at = now;
    else if (latest > at && latest <= now)
        at = latest;
    return at;
}

void ClockStamp::Restart(const engine::DateTime& now, double usedSeconds)
{
    // Must run before the max below, which would hide that the clock is behind: latest 14:00, now
    // 12:00 and 600 seconds used give 14:10.
    if (latest > now) latest = latest.AddSeconds(std::max(0.0, usedSeconds));
    at = now;
    latest = std::max(latest, at);
}

void ClockStamp::Advance(const engine::DateTime& now, double seconds)
{
    if (latest > now) latest = latest.AddSeconds(std::max(0.0, seconds));
    at = at.AddSeconds(seconds);
    latest = std::max(latest, at);
}

ClockStamp ClockStamp::Load(const std::string& dateName)
{
    ClockStamp stamp;
    stamp.at = SaveLoadHandler::GetDate(dateName);
    stamp.latest = LoadLatest(dateName, stamp.at);
    return stamp;
}

void ClockStamp::Save(const std::string& dateName) const
{
    engine::Preferences::Batch both;
    SaveLoadHandler::SetDate(dateName, at);
    SaveLatest(dateName, latest);
}

engine::DateTime ClockStamp::LoadLatest(const std::string& dateName, const engine::DateTime& fallback)
{
    const std::string name = LatestName(dateName);
    // Kept before this rule: the stored moment is the latest one known.
    return IsStored(name) ? std::max(SaveLoadHandler::GetDate(name), fallback) : fallback;
}

void ClockStamp::SaveLatest(const std::string& dateName, const engine::DateTime& latest)
{
    SaveLoadHandler::SetDate(LatestName(dateName), latest);
}

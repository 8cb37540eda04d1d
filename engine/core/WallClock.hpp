#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date-time, proleptic Gregorian, no time zone attached.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    auto operator<=>(const DateTime&) const = default;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Every field inside its calendar range.
    bool IsValid() const;
    // 1 for the first of January.
    int DayOfYear() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const { return AddSeconds(days * 86400.0); }
    // This minus earlier, in seconds (negative when earlier is later).
    double SecondsSince(const DateTime& earlier) const;
    // Midnight of the same day.
    DateTime Date() const { return {year, month, day, 0, 0, 0, 0}; }

    // "YYYY-MM-DDTHH:MM:SS"; milliseconds are not written.
    std::string ToIso() const;
    // Parses exactly "YYYY-MM-DDTHH:MM:SS"; anything else, or an impossible date, is nullopt.
    static std::optional<DateTime> ParseIso(std::string_view text);

    // Milliseconds since 0001-01-01T00:00:00 of the same calendar.
    std::int64_t TotalMilliseconds() const;
    static DateTime FromTotalMilliseconds(std::int64_t total);
};

// The local date-time "now". Tests and the command line pin it or move it forward.
class WallClock {
public:
    static DateTime Now();
    // From now on Now() returns this instant (plus any later Advance), standing still.
    static void SetFixed(const DateTime& now);
    // Moves Now() forward (or back, for a negative count), fixed or system.
    static void Advance(double seconds);
    // Back to the system's local time, without offset.
    static void UseSystem();
    static bool IsFixed();
};

} // namespace engine

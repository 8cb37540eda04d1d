/*
 * Converts calendar dates to and from a single millisecond count, and supplies a "now" that can be
 * pinned or shifted. Arithmetic on a DateTime goes through that count: fields become days since
 * 0001-01-01 plus the time of day, the sum is done on integers, and the fields are rebuilt.
 * WallClock keeps one process-wide state, and Now() picks the pinned or the system time from it
 * before adding the offset.
 */
#include "engine/core/WallClock.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t MsPerDay = 86'400'000;

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so the leap day falls at the very end and January and February
    // belong to the year before. For 2024-03-01 this gives era 5, yoe 24, doy 0 and doe 8766,
    // hence day 19783.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to make it round down;
    // yoe then stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    // The inverse of DaysFromCivil: the same shift to a March-based count, then era, year of era
    // and day of year are peeled off in turn.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The correction terms take out the leap days before dividing by 365, so the last day of a
    // leap year does not spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous March-based year, so they get one year
    // back.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// Day number of 0001-01-01, which is -719162. Subtracting it makes a default DateTime count as 0
// milliseconds.
const std::int64_t EpochDays = DaysFromCivil(1, 1, 1);

struct ClockState {
    bool fixed = false;
    DateTime fixedNow;
    std::int64_t offsetMs = 0;
};

ClockState& State()
{
    static ClockState state;
    return state;
}

DateTime SystemNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The remainder is negative for instants before 1970, hence the correction when the result is
    // built.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            // A leap second reads as the last second of the minute.
            local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms < 0 ? ms + 1000 : ms)};
}

} // namespace

bool DateTime::IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::DaysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 would index past the table; 0 days means that no day can be valid in
    // it.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

bool DateTime::IsValid() const
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 &&
           hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

int DateTime::DayOfYear() const
{
    return static_cast<int>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                            DaysFromCivil(year, 1, 1)) +
           1;
}

std::int64_t DateTime::TotalMilliseconds() const
{
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - EpochDays;
    return days * MsPerDay + ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
}

DateTime DateTime::FromTotalMilliseconds(std::int64_t total)
{
    std::int64_t days = total / MsPerDay;
    std::int64_t rest = total % MsPerDay;
    // The remainder takes the sign of the dividend. For total = -1, days 0 and rest -1 become days
    // -1 and rest 86399999, the last millisecond of the day before.
    if (rest < 0) {
        rest += MsPerDay;
        --days;
    }
    DateTime out;
    CivilFromDays(days + EpochDays, out.year, out.month, out.day);
    out.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    out.second = static_cast<int>(rest % 60);
    rest /= 60;
    out.minute = static_cast<int>(rest % 60);
    out.hour = static_cast<int>(rest / 60);
    return out;
}

DateTime DateTime::AddSeconds(double seconds) const
{
    return FromTotalMilliseconds(TotalMilliseconds() + std::llround(seconds * 1000.0));
}

double DateTime::SecondsSince(const DateTime& earlier) const
{
    // The subtraction happens on integers, so only the final difference is converted to floating
    // point.
    return static_cast<double>(TotalMilliseconds() - earlier.TotalMilliseconds()) / 1000.0;
}

std::string DateTime::ToIso() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text)
{
    // Positions of the separators in "YYYY-MM-DDTHH:MM:SS".
    static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    // The exact length keeps the fixed offsets used below within the text.
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const DateTime out{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2), 0};
    // The shape check accepts any digits, so "2023-02-30T00:00:00" gets this far and is rejected
    // here.
    if (!out.IsValid()) return std::nullopt;
    return out;
}

DateTime WallClock::Now()
{
    const auto& state = State();
    const DateTime base = state.fixed ? state.fixedNow : SystemNow();
    return state.offsetMs == 0 ? base : DateTime::FromTotalMilliseconds(base.TotalMilliseconds() + state.offsetMs);
}

void WallClock::SetFixed(const DateTime& now)
{
    // Replaces the whole state, so an offset from earlier Advance calls is dropped too.
    State() = {true, now, 0};
}

void WallClock::Advance(double seconds)
{
    State().offsetMs += std::llround(seconds * 1000.0);
}

void WallClock::UseSystem()
{
    State() = {};
}

bool WallClock::IsFixed()
{
    return State().fixed;
}

} // namespace engine

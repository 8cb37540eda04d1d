/*
 * Checks DateTime's ISO text and calendar arithmetic, then the WallClock that can be frozen or
 * moved. DateTime values list year, month, day, hour, minute, second and millisecond. The clock is
 * state shared by the whole process, so the two tests that change it go back to UseSystem() before
 * they end.
 */
#include "engine/core/WallClock.hpp"

#include <gtest/gtest.h>

using engine::DateTime;
using engine::WallClock;

namespace {

TEST(WallClock, IsoTextRoundTrips)
{
    const DateTime date{2026, 2, 28, 23, 5, 9, 0};
    EXPECT_EQ(date.ToIso(), "2026-02-28T23:05:09");
    EXPECT_EQ(DateTime::ParseIso("2026-02-28T23:05:09"), date);
    EXPECT_EQ(DateTime::ParseIso("2024-02-29T00:00:00"), (DateTime{2024, 2, 29, 0, 0, 0, 0}));
}

TEST(WallClock, ParseRefusesAnythingElse)
{
    // 2026-02-29 has the right shape but 2026 is no leap year, so the parser has to check the
    // calendar as well as the digits.
    for (const char* text :
         {"", "2026-02-28", "2026-02-28 23:05:09", "2026-02-28T23:05:09Z", "2026-2-28T23:05:09", "2026-02-29T00:00:00",
          "2026-13-01T00:00:00", "2026-01-01T24:00:00", "2026-01-01T00:60:00", "20x6-01-01T00:00:00", "0000-01-01T00:00:00"})
        EXPECT_EQ(DateTime::ParseIso(text), std::nullopt) << text;
}

TEST(WallClock, SecondsCarryAcrossDaysMonthsAndLeapYears)
{
    struct Case {
        DateTime from;
        double seconds;
        DateTime to;
    };
    // In the first case 500 ms plus 0.5 s fills the last second of the year, and the carry runs
    // through every field up to the year.
    const Case cases[] = {
        {{2026, 12, 31, 23, 59, 59, 500}, 0.5, {2027, 1, 1, 0, 0, 0, 0}},
        {{2024, 2, 28, 12, 0, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0, 0}},
        {{2023, 2, 28, 12, 0, 0, 0}, 86400, {2023, 3, 1, 12, 0, 0, 0}},
        {{2026, 3, 1, 0, 0, 0, 0}, -1, {2026, 2, 28, 23, 59, 59, 0}},
        {{2026, 1, 1, 0, 0, 0, 0}, 365 * 86400.0, {2027, 1, 1, 0, 0, 0, 0}},
    };
    // Each case is checked both ways, so AddSeconds and SecondsSince must stay exact inverses, for
    // the negative step too.
    for (const auto& c : cases) {
        EXPECT_EQ(c.from.AddSeconds(c.seconds), c.to) << c.from.ToIso() << " + " << c.seconds;
        EXPECT_DOUBLE_EQ(c.to.SecondsSince(c.from), c.seconds) << c.from.ToIso();
    }
    EXPECT_EQ((DateTime{2026, 1, 31, 10, 0, 0, 0}).AddDays(1), (DateTime{2026, 2, 1, 10, 0, 0, 0}));
}

TEST(WallClock, CalendarFacts)
{
    EXPECT_EQ((DateTime{2026, 1, 1}).DayOfYear(), 1);
    EXPECT_EQ((DateTime{2026, 12, 31}).DayOfYear(), 365);
    EXPECT_EQ((DateTime{2024, 12, 31}).DayOfYear(), 366);
    EXPECT_EQ((DateTime{2026, 3, 21, 18, 30, 1, 5}).Date(), (DateTime{2026, 3, 21}));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    // One millisecond against one second: the order must look at seconds before milliseconds.
    EXPECT_LT((DateTime{2026, 3, 21, 0, 0, 0, 1}), (DateTime{2026, 3, 21, 0, 0, 1, 0}));
}

TEST(WallClock, FixedClockStandsStillAndAdvances)
{
    WallClock::SetFixed({2026, 3, 20, 23, 59, 0, 0});
    EXPECT_TRUE(WallClock::IsFixed());
    EXPECT_EQ(WallClock::Now(), (DateTime{2026, 3, 20, 23, 59, 0, 0}));
    // From 23:59:00, 90 seconds pass midnight and end at 00:00:30 on the next day.
    WallClock::Advance(90);
    EXPECT_EQ(WallClock::Now(), (DateTime{2026, 3, 21, 0, 0, 30, 0}));
    WallClock::UseSystem();
    EXPECT_FALSE(WallClock::IsFixed());
}

TEST(WallClock, SystemClockCanBeMovedForward)
{
    WallClock::UseSystem();
    const DateTime before = WallClock::Now();
    EXPECT_TRUE(before.IsValid());
    WallClock::Advance(3 * 86400.0);
    const double moved = WallClock::Now().SecondsSince(before);
    WallClock::UseSystem();
    EXPECT_GE(moved, 3 * 86400.0);
    // The system clock keeps running between the two readings, so a little more than three days is
    // allowed.
    EXPECT_LT(moved, 3 * 86400.0 + 60);
}

} // namespace

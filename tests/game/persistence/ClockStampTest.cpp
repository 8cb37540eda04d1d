#include "tests/support/PersistenceFixture.hpp"

#include "game/persistence/ClockStamp.hpp"

#include "engine/platform/Preferences.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::DateTime;

constexpr double kHour = 3600;
constexpr double kDay = 86400;
const DateTime kTrue{2026, 3, 10, 12, 0, 0};

// What a timer counts at each look is what it pays for: never a span the clock was set back
// by, and, once the clock is put right, only the time that really passed.
TEST(ClockStamp, ASetBackClockNeverPaysAndAClockPutRightPaysOnlyTheTrueTime)
{
    struct Look {
        double clock;    // the wall clock, seconds from kTrue
        double used = 0; // counted time the timer paid out at this look (counting restarts)
        double counted;  // what the look counts
    };
    struct Case {
        const char* what;
        std::vector<Look> looks;
    };
    const Case cases[] = {
        {"the clock runs true", {{kHour, 0, kHour}, {3 * kHour, 0, 3 * kHour}}},
        {"set back a day, then put right an hour later", {{-kDay, 0, 0}, {kHour, 0, kHour}}},
        {"set back a day, an hour spent there and paid, then put right an hour on",
         {{-kDay, 0, 0}, {-kDay + kHour, kHour, kHour}, {2 * kHour, 0, kHour}}},
        {"set three days ahead and paid, then put right: no freeze",
         {{3 * kDay, 3 * kDay, 3 * kDay}, {kHour, 0, 0}, {2 * kHour, 0, kHour}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClockStamp stamp{kTrue, kTrue};
        for (std::size_t i = 0; i < c.looks.size(); ++i) {
            const Look& look = c.looks[i];
            const DateTime now = kTrue.AddSeconds(look.clock);
            EXPECT_DOUBLE_EQ(now.SecondsSince(stamp.From(now)), look.counted) << "look " << i;
            if (look.used > 0) stamp.Restart(now, look.used);
        }
    }
}

class StoredClockStamp : public PersistenceFixture {};

TEST_F(StoredClockStamp, BothMomentsSurviveARelaunchAndASaveWithoutTheLatestReadsItsMoment)
{
    ClockStamp{kTrue.AddSeconds(-kDay), kTrue}.Save("Exit");
    Relaunch();
    const ClockStamp back = ClockStamp::Load("Exit");
    EXPECT_EQ(back.at, kTrue.AddSeconds(-kDay));
    EXPECT_EQ(back.latest, kTrue);

    ClockStamp{kTrue, kTrue}.Save("Old");
    engine::Preferences::DeleteKey("Date_Year_Old_Latest");
    EXPECT_EQ(ClockStamp::Load("Old").latest, kTrue);
}

} // namespace

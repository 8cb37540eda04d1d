/*
 * Checks the conversion between date-time text and a local time with its offset in minutes, in
 * both directions, and then the same type as a field of a JSON record. Text that cannot be parsed
 * yields an empty result, which the record reader turns into a kept default and a warning.
 */
#include "engine/json/JsonDateTime.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(JsonDateTime, ReadsTheFormsDotNetWrites)
{
    const struct {
        const char* text;
        DateTime local;
        // Signed minutes: +03:30 is 3 * 60 + 30 = 210. Both Z and a missing suffix give 0. The
        // local time stays as written and is not shifted by the offset.
        int offsetMinutes;
    } cases[] = {
        {"2024-03-01T12:34:56+03:30", {2024, 3, 1, 12, 34, 56, 0}, 210},
        {"2024-03-01T12:34:56.1234567+03:30", {2024, 3, 1, 12, 34, 56, 123}, 210},
        {"2024-03-01T12:34:56.5-05:00", {2024, 3, 1, 12, 34, 56, 500}, -300},
        {"2024-02-29T23:59:59Z", {2024, 2, 29, 23, 59, 59, 0}, 0},
        {"2024-03-01T00:00:00", {2024, 3, 1, 0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseJsonDateTime(c.text);
        ASSERT_TRUE(parsed) << c.text;
        // Fractions come down to milliseconds: .1234567 is cut to 123, and .5 means 500, not 5.
        EXPECT_EQ(parsed->local, c.local) << c.text;
        EXPECT_EQ(parsed->offsetMinutes, c.offsetMinutes) << c.text;
    }
}

TEST(JsonDateTime, RefusesWhatIsNotADateTime)
{
    for (const char* text : {"", "2023-02-29T00:00:00", "2024-03-01 12:34:56", "2024-03-01T12:34:56+3:30",
                             "2024-03-01T12:34:56.+03:30", "2024-03-01T12:34:56+03:30x", "2024-03-01T24:00:00"}) {
        EXPECT_FALSE(ParseJsonDateTime(text)) << text;
    }
}

TEST(JsonDateTime, WritesSecondsMillisecondsAndOffset)
{
    EXPECT_EQ(FormatJsonDateTime({{2024, 3, 1, 9, 5, 7, 0}, 210}), "2024-03-01T09:05:07+03:30");
    // The fraction appears when it is not zero, padded to three digits, so 5 becomes .005; -90
    // minutes splits into -01:30.
    EXPECT_EQ(FormatJsonDateTime({{2024, 3, 1, 9, 5, 7, 5}, -90}), "2024-03-01T09:05:07.005-01:30");
    const JsonDateTime value{{1403, 12, 29, 23, 59, 59, 250}, 0};
    EXPECT_EQ(ParseJsonDateTime(FormatJsonDateTime(value)), value);
}

struct Timer {
    std::string name = "Spiner";
    JsonDateTime oldTime{{2000, 1, 1, 0, 0, 0, 0}, 0};
};
ZOLAN_JSON_RECORD(Timer, name, oldTime)

TEST(JsonDateTime, IsARecordFieldAsText)
{
    const Timer timer{"Spiner", {{2024, 3, 1, 12, 0, 0, 0}, 210}};
    EXPECT_EQ(WriteJson(timer), R"({"name":"Spiner","oldTime":"2024-03-01T12:00:00+03:30"})");

    Log::Capture log;
    const auto broken = ReadJson<Timer>(R"({"name":"x","oldTime":"yesterday"})");
    ASSERT_TRUE(broken);
    // The bad text costs this field its value but does not fail the whole record.
    EXPECT_EQ(broken->oldTime, Timer{}.oldTime);
    EXPECT_TRUE(log.Contains("Timer.oldTime has the wrong type"));
}

} // namespace

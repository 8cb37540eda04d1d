#include "engine/script/ScriptRunner.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Runs a one-step script and gives its error, empty when the step ran.
std::string RunStep(const std::string& step)
{
    World world;
    ScriptRunner runner(world, {});
    EXPECT_TRUE(runner.LoadText("[" + step + "]")) << runner.Error();
    runner.Tick();
    return runner.Error();
}

} // namespace

TEST(ScriptRunner, NumbersOutOfBoundsStopTheRunInsteadOfOverflowing)
{
    WallClock::SetFixed({2026, 3, 20, 9, 0, 0, 0});
    const char* refused[] = {
        R"({"advance_clock": 1e300})",
        R"({"advance_clock": -9.3e18})",
        R"({"wait": 1e300})",
        R"({"wait": -1})",
        R"({"frames": 4294967296})",
        R"({"frames": 2.5})",
        R"({"press": [1e39, 0]})",
        R"({"tap": [0, -1e300]})",
    };
    for (const char* step : refused) {
        const std::string error = RunStep(step);
        EXPECT_NE(error.find("expects"), std::string::npos) << step << ": " << error;
    }
    EXPECT_EQ(WallClock::Now(), (DateTime{2026, 3, 20, 9, 0, 0, 0}));

    EXPECT_EQ(RunStep(R"({"advance_clock": 86400})"), "");
    EXPECT_EQ(WallClock::Now(), (DateTime{2026, 3, 21, 9, 0, 0, 0}));
    EXPECT_EQ(RunStep(R"({"advance_clock": -3153600000})"), "");
    EXPECT_EQ(WallClock::Now().year, 1926);
    WallClock::UseSystem();
}

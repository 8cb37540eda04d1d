#include "engine/script/ScriptRunner.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Runs a one-step script and gives its error, empty when the step ran.
std::string RunStep(const std::string& step)
{
    World world;
    ScriptRunner runner(world, {});
    // Loading has to succeed even for a bad number: the range is checked when the step runs, so
    // the error comes from Tick.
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
        R"({"wait": 1e12})",
        R"({"wait": -1})",
        R"({"frames": 4294967296})",
        R"({"frames": 2.5})",
        R"({"press": [1e39, 0]})",
        R"({"tap": [0, -1e300]})",
        // Gestures are queued frame by frame: their length is bounded with their points.
        R"({"long_press": [0, 0, 4e7]})",
        R"({"drag": [0, 0, 10, 10, 4e7]})",
        R"({"long_press": [0, 0, 601]})",
        R"({"drag": [1e39, 0, 10, 10, 1]})",
        R"({"pinch": [0, 0, 1e300, 10]})",
    };
    for (const char* step : refused) {
        const std::string error = RunStep(step);
        EXPECT_NE(error.find("expects"), std::string::npos) << step << ": " << error;
    }
    EXPECT_EQ(WallClock::Now(), (DateTime{2026, 3, 20, 9, 0, 0, 0}));

    EXPECT_EQ(RunStep(R"({"long_press": [0, 0, 600]})"), "");
    EXPECT_EQ(RunStep(R"({"advance_clock": 86400})"), "");
    EXPECT_EQ(WallClock::Now(), (DateTime{2026, 3, 21, 9, 0, 0, 0}));
    EXPECT_EQ(RunStep(R"({"advance_clock": -3153600000})"), "");
    EXPECT_EQ(WallClock::Now().year, 1926);
    WallClock::UseSystem();
}

// A step may wait on a condition in real seconds: it goes on once the condition holds
// and fails at its time-out. Only "timeout" may sit beside the action.
TEST(ScriptRunner, ConditionWaitsGoOnWhenReadyAndFailAtTheirTimeOut)
{
    World world;
    ScriptRunner runner(world, {});
    bool ready = false;
    runner.AddAction("until", [&ready](const nlohmann::ordered_json&, ScriptRunner& r) -> std::optional<std::string> {
        const double timeout = r.StepOption("timeout") ? r.StepOption("timeout")->get<double>() : 10.0;
        r.WaitFor([&ready] { return ready; }, timeout, "not ready in time");
        return std::nullopt;
    });
    EXPECT_FALSE(runner.LoadText(R"([{"until": 1, "colour": 2}])"));

    ASSERT_TRUE(runner.LoadText(R"([{"until": 1, "timeout": 30}, {"frames": 0}])"));
    for (int i = 0; i < 5; ++i) runner.Tick();
    EXPECT_FALSE(runner.Finished());
    ready = true;
    runner.Tick();
    EXPECT_TRUE(runner.Finished());
    EXPECT_FALSE(runner.Failed());

    ready = false;
    ASSERT_TRUE(runner.LoadText(R"([{"until": 1, "timeout": 0.02}])"));
    const auto begin = std::chrono::steady_clock::now();
    while (!runner.Finished() && std::chrono::steady_clock::now() - begin < std::chrono::seconds(5)) runner.Tick();
    EXPECT_TRUE(runner.Failed());
    EXPECT_NE(runner.Error().find("not ready in time"), std::string::npos) << runner.Error();
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(20));
}

// A screenshot is a barrier: a step after it that takes no time still comes after the
// picture, which is taken once the frame of the screenshot step is drawn.
TEST(ScriptRunner, AStepAfterAScreenshotWaitsForThePicture)
{
    WallClock::SetFixed({2026, 3, 20, 9, 0, 0, 0});
    World world;
    std::vector<DateTime> clockAtPicture;
    bool pictureAsked = false;
    ScriptRunner::Hooks hooks;
    hooks.screenshot = [&](const Path&) { pictureAsked = true; };
    ScriptRunner runner(world, std::move(hooks));
    ASSERT_TRUE(runner.LoadText(R"([{"screenshot": "a.png"}, {"advance_clock": 3600}, {"focus": false}])")) << runner.Error();
    // As the run loop does: the script's tick, the frame, and the picture once it is drawn.
    for (int frame = 0; frame < 4 && !runner.Finished(); ++frame) {
        runner.Tick();
        world.Step(Clock::FromSeconds(1.0 / 60.0), [&] {
            if (std::exchange(pictureAsked, false)) clockAtPicture.push_back(WallClock::Now());
        });
    }
    EXPECT_TRUE(runner.Finished());
    ASSERT_EQ(clockAtPicture.size(), 1u);
    EXPECT_EQ(clockAtPicture[0], (DateTime{2026, 3, 20, 9, 0, 0, 0})) << "the clock moved after the picture";
    EXPECT_EQ(WallClock::Now(), (DateTime{2026, 3, 20, 10, 0, 0, 0}));
    WallClock::UseSystem();
}

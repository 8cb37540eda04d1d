/*
 * Checks a one-instance component base, an array reshaper, timed waits in routines and a repeating
 * particle trigger. The scene tests build a World of their own, add components and step it by
 * fixed ticks, so game time passes through World::Step alone. Destroying takes a step to show, so
 * the tests step the world before looking at the result. The singleton's instance pointer is
 * shared between tests, and both singleton tests end with it empty.
 */
#include "game/common/Singleton.hpp"
#include "game/common/Yielding.hpp"
#include "game/services/Utility.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Manager : ZelvoTool::Helper::Singleton<Manager> {
    int awakened = 0;
    void OnAwake() override { ++awakened; }
};

// Integer division rounds down, so 60 frames may fall a few ticks short of a second; the waits
// below get at least one frame to spare.
constexpr Clock::Ticks kFrame = Clock::kTicksPerSecond / 60;

} // namespace

TEST(Singleton, SecondInstanceLogsAndRemovesItself)
{
    Log::Capture log;
    {
        World world;
        EXPECT_EQ(Manager::Instance(), nullptr);
        auto& first = world.CreateObject("a").AddComponent<Manager>();
        auto& holder = world.CreateObject("b");
        holder.AddComponent<Manager>();
        EXPECT_TRUE(log.Contains("[Singleton] trying to instantiate a second instance of singleton class."));
        EXPECT_EQ(Manager::Instance(), &first);
        EXPECT_EQ(first.awakened, 1);
        world.Step(Clock::kTicksPerSecond / 60);
        EXPECT_EQ(holder.GetComponent<Manager>(), nullptr); // only the component went
        EXPECT_FALSE(holder.IsDestroyed());
        world.Destroy(first);
        world.Step(Clock::kTicksPerSecond / 60);
        EXPECT_FALSE(Manager::IsInitialized());
    }
}

TEST(Singleton, DestroyingTheDuplicateKeepsTheInstance)
{
    World world;
    auto& first = world.CreateObject("a").AddComponent<Manager>();
    auto& stray = world.CreateObject("b");
    stray.AddComponent<Manager>();
    // Removing the duplicate must leave the shared pointer alone, since it belongs to the first;
    // destroying the first object clears it.
    world.Destroy(stray);
    world.Step(Clock::kTicksPerSecond / 60);
    EXPECT_EQ(Manager::Instance(), &first);
    world.Destroy(first.Object());
    world.Step(Clock::kTicksPerSecond / 60);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(Utility, Make2DArrayRowsInOrder)
{
    const std::vector<char> flat{'a', 'b', 'c', 'd', 'e', 'f'};
    // Row r, column c is flat[r * 3 + c], so 'd' at index 3 opens the second row. A 3 by 3 grid
    // would need nine values and there are six, hence the exception.
    const auto grid = Utility::Make2DArray(flat, 2, 3);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0], (std::vector<char>{'a', 'b', 'c'}));
    EXPECT_EQ(grid[1], (std::vector<char>{'d', 'e', 'f'}));
    EXPECT_THROW(Utility::Make2DArray(flat, 3, 3), std::invalid_argument);
}

TEST(Utility, RunWithDelayRunsOnceAfterTheDelay)
{
    int runs = 0;
    World world;
    auto& utility = world.CreateObject("u").AddComponent<Utility>();
    EXPECT_EQ(Utility::Instance(), &utility);
    utility.StartRoutine(Utility::RunWithDelay(1.0f, [&] { ++runs; }));
    for (int i = 0; i < 59; ++i) world.Step(kFrame);
    EXPECT_EQ(runs, 0);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_EQ(runs, 1);
}

TEST(Yielding, SameObjectForSameSecondsAndReusable)
{
    EXPECT_EQ(&Yielding::Get(0.5f), &Yielding::Get(0.5f));
    EXPECT_NE(&Yielding::Get(0.5f), &Yielding::Get(0.25f));
    int wakes = 0;
    World world;
    auto& host = world.CreateObject("h").AddComponent<Utility>();
    // The routine reaches wakes through the closure object, so the lambda is kept in a variable
    // that lives until the routine ends. It also waits twice on the same shared object, which has
    // to time afresh.
    auto twice = [&]() -> Routine {
        co_await Yielding::Get(0.5f);
        ++wakes;
        co_await Yielding::Get(0.5f);
        ++wakes;
    };
    host.StartRoutine(twice());
    for (int i = 0; i < 61; ++i) world.Step(kFrame);
    EXPECT_EQ(wakes, 2);
}

#include "game/ui/ParticleLoop.hpp"

#include "engine/core/Random.hpp"
#include "engine/draw/ParticleBurst.hpp"

TEST(ParticleLoop, FirstPlayAfterTimeThenEveryRateWithTheFirstDraws)
{
    Random::Seed(7);
    World world;
    auto& object = world.CreateObject("sparkle");
    auto& burst = object.AddComponent<ParticleBurst>();
    burst.playOnEnable = false;
    auto& loop = object.AddComponent<ParticleLoop>();
    loop.particle = &burst;
    world.Step(kFrame); // Start draws the schedule
    const float first = loop.time;
    const float every = loop.rate;
    EXPECT_GE(first, 10.0f);
    EXPECT_LE(first, 14.0f);
    EXPECT_EQ(first, static_cast<int>(first));
    EXPECT_GE(every, 10.0f);
    EXPECT_LE(every, 14.0f);

    const auto framesFor = [](double seconds) { return static_cast<int>(seconds * 60); };
    // With first at 10 the frame target is 600: the Start step and 598 more make 599 and no play,
    // three more make 602 and exactly one.
    for (int i = 1; i < framesFor(first) - 1; ++i) world.Step(kFrame);
    EXPECT_EQ(loop.PlayCount(), 0);
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    EXPECT_EQ(loop.PlayCount(), 1);
    EXPECT_TRUE(burst.IsPlaying());
    for (int i = 0; i < framesFor(every); ++i) world.Step(kFrame);
    EXPECT_EQ(loop.PlayCount(), 2);
}

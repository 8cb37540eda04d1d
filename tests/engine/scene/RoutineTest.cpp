/*
 * These tests drive a World by hand, one Step at a time, and check when coroutines started through
 * a component's StartRoutine resume. Each body appends to a log or sets a flag, so the order of
 * the entries and the step after which they appear are what is checked. StartRoutine runs a body
 * up to its first wait before returning; later progress comes from Step. The step lengths are
 * fixed tick counts, so the results do not depend on how fast the machine runs.
 */
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr Clock::Ticks kFrame = Clock::kTicksPerSecond / 60;

struct Host : Component {};

struct Probe {
    std::vector<std::string> log;
    std::int64_t resumedOnFrame = -1;
};

// Takes its arguments by reference, so the World and Probe must outlive the suspended coroutine,
// not just the StartRoutine call.
Routine WaitHalfSecond(World& w, Probe& p)
{
    p.log.push_back("before");
    co_await WaitSeconds(0.5);
    p.resumedOnFrame = w.GetClock().FrameCount();
    p.log.push_back("after");
}

Routine Child(Probe& p)
{
    p.log.push_back("child start");
    co_await NextFrame();
    p.log.push_back("child end");
}

Routine Parent(Probe& p)
{
    p.log.push_back("parent start");
    co_await Child(p);
    p.log.push_back("parent end");
}

// Shows that a coroutine frame is really destroyed, not merely left unresumed: the destructor of a
// local runs only then. The flag must outlive the frame.
struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};

Routine Forever(bool& destroyed)
{
    Guard g{&destroyed};
    // Has no exit, so g is destroyed only when the routine is stopped from outside.
    for (;;) co_await NextFrame();
}

} // namespace

TEST(SceneRoutine, RunsToFirstWaitAtOnceAndHalfSecondIsFrame30)
{
    Probe p;
    World world;
    world.Step(kFrame); // frame 0
    auto& host = world.CreateObject("h").AddComponent<Host>();
    auto handle = host.StartRoutine(WaitHalfSecond(world, p));
    EXPECT_EQ(p.log, std::vector<std::string>{"before"});
    EXPECT_TRUE(handle.IsRunning());
    // Frame 0 has passed before the start, so the wait covers frames 1 to 30: 30 / 60 = 0.5 s. The
    // ten further steps would expose a second resume, as resumedOnFrame would then change.
    for (int i = 0; i < 40; ++i) world.Step(kFrame);
    EXPECT_EQ(p.resumedOnFrame, 30);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(SceneRoutine, WaitsForEachKind)
{
    std::vector<std::string> log;
    bool flag = false;
    World world;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    // The captures live in the lambda object, not in the coroutine frame, so body must stay alive
    // until the routine ends. Calling a temporary lambda here would leave them dangling.
    auto body = [&]() -> Routine {
        co_await NextFixedStep();
        log.push_back("fixed");
        co_await EndOfFrame();
        log.push_back("end of frame");
        co_await WaitUntil([&] { return flag; });
        log.push_back("until");
        co_await WaitRealSeconds(0.1);
        log.push_back("real");
    };
    world.GetClock().SetTimeScale(0.0f); // game clock stopped: no fixed steps, real time goes on
    host.StartRoutine(body());
    world.Step(kFrame);
    EXPECT_TRUE(log.empty());
    world.GetClock().SetTimeScale(1.0f);
    // This one step is long enough for a fixed step, and the end-of-frame wait that follows is met
    // within the same step.
    world.Step(Clock::FromSeconds(0.02));
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "end of frame"}));
    world.Step(kFrame);
    EXPECT_EQ(log.size(), 2u);
    flag = true;
    world.Step(kFrame);
    EXPECT_EQ(log.back(), "until");
    // Six frames make 6 / 60 = 0.1 s, exactly the wait; the seventh leaves a margin.
    for (int i = 0; i < 7; ++i) world.Step(kFrame);
    EXPECT_EQ(log.back(), "real");
}

TEST(SceneRoutine, AwaitingAnotherRoutine)
{
    Probe p;
    World world;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    host.StartRoutine(Parent(p));
    EXPECT_EQ(p.log, (std::vector<std::string>{"parent start", "child start"}));
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(p.log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

// The caller goes on in the very pass its awaited routine ends, whether it awaits a child or
// the handle of one started before it: a chain of steps loses no frame at each link.
TEST(SceneRoutine, ACallerGoesOnTheMomentWhatItAwaitsEnds)
{
    World world;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    Probe child, started;
    host.StartRoutine(Parent(child));
    world.Step(kFrame);
    EXPECT_EQ(child.log.back(), "parent end") << "resumed in the frame the child ended";

    RoutineHandle inner;
    auto waiter = [&]() -> Routine {
        started.log.push_back("waiting");
        co_await WaitRoutine(inner);
        started.log.push_back("went on on frame " + std::to_string(world.GetClock().FrameCount()));
    };
    // The waiter is started first, so a pass over the routines reaches it before the one it awaits.
    auto first = [&]() -> Routine {
        co_await WaitUntil([&] { return inner.IsRunning(); });
        co_await waiter();
    };
    RoutineHandle outer = host.StartRoutine(first());
    // Child runs at once, so "child start" is logged before "waiting". By the next pass inner is
    // running, which lets first go on into waiter and await it before Child resumes.
    inner = host.StartRoutine(Child(started));
    world.Step(kFrame);
    EXPECT_EQ(started.log, (std::vector<std::string>{"child start", "waiting", "child end",
                                                     "went on on frame " + std::to_string(world.GetClock().FrameCount())}));
    EXPECT_FALSE(outer.IsRunning());
}

TEST(SceneRoutine, StopsWithItsObjectButNotWithItsComponent)
{
    World world;
    auto& obj = world.CreateObject("h");
    auto& host = obj.AddComponent<Host>();
    bool destroyed = false;
    auto handle = host.StartRoutine(Forever(destroyed));
    host.SetEnabled(false);
    world.Step(kFrame);
    EXPECT_TRUE(handle.IsRunning());
    obj.SetActive(false);
    // No Step comes between SetActive and this check: deactivating the object stops the routine
    // and destroys its frame at once.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(destroyed);

    obj.SetActive(true);
    host.SetEnabled(true);
    bool second = false;
    auto again = host.StartRoutine(Forever(second));
    world.Destroy(obj);
    world.Step(kFrame);
    EXPECT_FALSE(again.IsRunning());
    EXPECT_TRUE(second);
}

TEST(SceneRoutine, GameSecondsFollowTimeScale)
{
    Probe p;
    World world;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    world.GetClock().SetTimeScale(0.5f);
    host.StartRoutine(WaitHalfSecond(world, p));
    // At half speed a frame adds 1/120 s of game time. After 59 frames that is about 0.492 s,
    // still short of 0.5; the 60th reaches it and the 61st is a margin.
    for (int i = 0; i < 59; ++i) world.Step(kFrame);
    EXPECT_EQ(p.log.size(), 1u);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(p.log.size(), 2u);
}

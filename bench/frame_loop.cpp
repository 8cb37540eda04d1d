// Frame loop cost with 1,000 scene objects, each with a component that moves it.
#include "engine/scene/World.hpp"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// The turn scales with the frame's delta time, while the move is a fixed step per FixedUpdate
// call.
struct Spinner : Component {
    float speed = 1.0f;
    void Update() override { GetTransform().localEulerAngles.z += speed * GetWorld().GetClock().DeltaTime(); }
    void FixedUpdate() override { GetTransform().localPosition.x += 0.001f; }
};

struct Waiter : Component {
    void Start() override
    {
        // The lambda must capture nothing: its closure dies at the end of this statement, while
        // the endless coroutine resumes later and would read captures that are gone.
        StartRoutine([]() -> Routine {
            for (;;) co_await WaitSeconds(0.1);
        }());
    }
};

void FrameWith1000Objects(benchmark::State& state)
{
    World world;
    auto& root = world.CreateObject("root");
    for (int i = 0; i < 1000; ++i) {
        // Every tenth object gets no parent, so 100 stand outside root and 900 under it; 250 of
        // the 1,000 also get a Waiter.
        auto& o = world.CreateObject("o" + std::to_string(i), i % 10 == 0 ? nullptr : &root);
        o.AddComponent<Spinner>();
        if (i % 4 == 0) o.AddComponent<Waiter>();
    }
    const Clock::Ticks frame = Clock::kTicksPerSecond / 60;
    for (auto _ : state) world.Step(frame);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(FrameWith1000Objects);

void CreateAndDestroy100Objects(benchmark::State& state)
{
    World world;
    const Clock::Ticks frame = Clock::kTicksPerSecond / 60;
    for (auto _ : state) {
        std::vector<SceneObject*> made;
        for (int i = 0; i < 100; ++i) made.push_back(&world.CreateObject("tmp"));
        for (auto* o : made) world.Destroy(*o);
        // Inside the loop, so the time covers a world step as well as the creating and destroying.
        world.Step(frame);
    }
}
BENCHMARK(CreateAndDestroy100Objects);

} // namespace

BENCHMARK_MAIN();

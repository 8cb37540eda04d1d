#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/scene/World.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

// Cost of a frame on a busy screen: panels fading, counters punching, tiles shaking, one frame at a time.
static void BM_AnimatorsPerFrame(benchmark::State& state)
{
    engine::AnimatorControllerLibrary library;
    // The authored controllers, as staged in the build folder.
    library.LoadFolder(std::string(ZOLAN_BUILD_DIR) + "/content/animations");
    engine::World world;
    std::vector<engine::Animator*> animators;
    const char* kinds[] = {"Panel", "Hit", "Shake", "Attention"};
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = world.CreateObject("o" + std::to_string(i));
        animators.push_back(&o.AddComponent<engine::Animator>(library.Find(kinds[i % 4])));
    }
    constexpr auto kFrame = engine::Clock::kTicksPerSecond / 60;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0)
            for (std::size_t i = 0; i < animators.size(); i += 4) {
                animators[i]->SetBool("IsShow", frame % 60 == 1);
                animators[i + 1]->SetTrigger("Hit");
                animators[i + 2]->SetTrigger("Shake");
                animators[i + 3]->SetTrigger(frame % 60 == 1 ? "AttentionOn" : "AttentionOff");
            }
        world.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();

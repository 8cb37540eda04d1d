// What synthesising the game's sounds costs when they are first played (they are made on
// demand, never at start and never on a silent device).
#include "engine/audio/ClipSynth.hpp"

#include <benchmark/benchmark.h>

static void BuildEffects(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& [name, variants] : engine::ClipSynth::BuildEffects())
            for (const engine::AudioClip& clip : variants) benchmark::DoNotOptimize(clip.Samples().data());
    }
}
BENCHMARK(BuildEffects)->Unit(benchmark::kMillisecond);

static void BuildMusic(benchmark::State& state)
{
    for (auto _ : state)
        for (const engine::AudioClip& track : engine::ClipSynth::BuildMusic()) benchmark::DoNotOptimize(track.Samples().data());
}
BENCHMARK(BuildMusic)->Unit(benchmark::kMillisecond);

// What the game pays at start: the clip bank, nothing made yet.
static void DeferredBank(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ClipSynth::BuildEffects());
        benchmark::DoNotOptimize(engine::ClipSynth::BuildMusic());
    }
}
BENCHMARK(DeferredBank)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

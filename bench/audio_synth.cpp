// Start-up cost of synthesising the game's sounds.
#include "engine/audio/ClipSynth.hpp"

#include <benchmark/benchmark.h>

static void BuildEffects(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(engine::ClipSynth::BuildEffects());
}
BENCHMARK(BuildEffects)->Unit(benchmark::kMillisecond);

static void BuildMusic(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(engine::ClipSynth::BuildMusic());
}
BENCHMARK(BuildMusic)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

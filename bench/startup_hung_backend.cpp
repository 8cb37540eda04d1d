// A frame of the loading scene while the backend holds the start-up's request: the
// frame budget (33 ms at 30 fps, 16 ms at 60) must hold whatever the network does.
#include "bench/support/GameHarness.hpp"
#include "bench/support/SilentPeer.hpp"

#include "engine/core/Log.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadingFrameWhileBackendHangs(benchmark::State& state)
{
    engine::Log::SetStderr(false);
    bench::SilentPeer peer;
    bench::GameHarness game(1080, 1920, peer.Address());
    for (int i = 0; i < 10; ++i) game.NetworkFrame(); // the version check is out and waiting
    for (auto _ : state) game.NetworkFrame();
    if (game.World().ActiveSceneIndex() != 0) state.SkipWithError("the start-up was over before the measure");
}
BENCHMARK(BM_LoadingFrameWhileBackendHangs)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();

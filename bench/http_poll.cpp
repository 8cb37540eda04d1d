// Cost of HttpClient::Poll, which the game calls once a frame.
#include "bench/support/SilentPeer.hpp"

#include "engine/core/Log.hpp"
#include "engine/net/HttpClient.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_PollIdle(benchmark::State& state)
{
    // No request is made on this client, so the loop times Poll with nothing in flight.
    engine::HttpClient client("http://127.0.0.1:9");
    for (auto _ : state) client.Poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollPending(benchmark::State& state)
{
    engine::Log::SetStderr(false);
    // Declared before the client, so destroyed after it: the listening socket outlives the client
    // that connects to it.
    bench::SilentPeer peer;
    engine::HttpClient client(peer.Address());
    std::vector<std::shared_ptr<engine::HttpRequest>> requests;
    for (int i = 0; i < state.range(0); ++i)
        requests.push_back(client.PostForm("/api/gameanalytic/multi", {{"data", std::string(2048, 'x')}},
                                           {{"authorizationgame", "token"}}, 600));
    for (int i = 0; i < 50; ++i) client.Poll(); // connect and send before measuring
    for (auto _ : state) client.Poll();
    // requests holds one handle per posted transfer, so a lower pending count means some polls had
    // less to do than the Arg asked for.
    if (client.PendingCount() != requests.size()) state.SkipWithError("a transfer finished early");
}
BENCHMARK(BM_PollPending)->Arg(1)->Arg(4)->Arg(16);

} // namespace

BENCHMARK_MAIN();

// Cost of HttpClient::Poll, which the game calls once a frame.
#include "engine/core/Log.hpp"
#include "engine/net/HttpClient.hpp"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A peer that never answers: the kernel completes connections into its backlog and the
// transfers stay pending for as long as the benchmark runs.
class SilentPeer {
public:
    SilentPeer()
    {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(_socket, reinterpret_cast<sockaddr*>(&address), length);
        listen(_socket, 128);
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _address = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }
    ~SilentPeer() { close(_socket); }
    const std::string& Address() const { return _address; }

private:
    int _socket = -1;
    std::string _address;
};

void BM_PollIdle(benchmark::State& state)
{
    engine::HttpClient client("http://127.0.0.1:9");
    for (auto _ : state) client.Poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollPending(benchmark::State& state)
{
    engine::Log::SetStderr(false);
    SilentPeer peer;
    engine::HttpClient client(peer.Address());
    std::vector<std::shared_ptr<engine::HttpRequest>> requests;
    for (int i = 0; i < state.range(0); ++i)
        requests.push_back(client.PostForm("/api/gameanalytic/multi", {{"data", std::string(2048, 'x')}},
                                           {{"authorizationgame", "token"}}, 600));
    for (int i = 0; i < 50; ++i) client.Poll(); // connect and send before measuring
    for (auto _ : state) client.Poll();
    if (client.PendingCount() != requests.size()) state.SkipWithError("a transfer finished early");
}
BENCHMARK(BM_PollPending)->Arg(1)->Arg(4)->Arg(16);

} // namespace

BENCHMARK_MAIN();

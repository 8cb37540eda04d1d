// Start-up time to the main scene's first interactive frame and peak memory, of the game
// and of a bare SDL program doing the least any SDL game does (open its renderer, present
// one frame), run side by side. Each run is a fresh process with a fresh data folder.
//
// Windowed runs need a display (xvfb-run works); with SDL_RENDER_DRIVER=software and
// SDL_FRAMEBUFFER_ACCELERATION=0 in the environment both sides draw without OpenGL.
#include "bench/support/GameHarness.hpp"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string self;

struct Outcome {
    double seconds = 0;
    double peakMegabytes = 0;
    int exitCode = -1;
};

Outcome Spawn(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    Outcome outcome;
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) return outcome;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    outcome.peakMegabytes = usage.ru_maxrss / 1024.0;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&quiet);
    return outcome;
}

bool HasDisplay()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// One game run: a fresh data folder, the given arguments after the common ones.
Outcome RunGame(std::vector<std::string> extra)
{
    const bench::TempFolder data;
    std::vector<std::string> args{(bench::BuildFolder() / "zolan").string(), "--data-dir", data.Path().string(), "--fresh"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Spawn(args);
}

// Waits for the main scene to take input, then quits.
std::string StartScript(const bench::TempFolder& folder)
{
    const auto file = folder.Path() / "start.json";
    std::ofstream(file) << R"([{"wait_scene": "main", "timeout": 30}, {"quit": true}])";
    return file.string();
}

void Report(benchmark::State& state, const Outcome& o)
{
    if (o.exitCode != 0) state.SkipWithError(("exit code " + std::to_string(o.exitCode)).c_str());
    state.SetIterationTime(o.seconds);
    state.counters["peak_MB"] = o.peakMegabytes;
}

void BM_StartHeadless_BareSdl(benchmark::State& state)
{
    for (auto _ : state) Report(state, Spawn({self, "--bare", "headless"}));
}
BENCHMARK(BM_StartHeadless_BareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartHeadless_Game(benchmark::State& state)
{
    const bench::TempFolder scripts;
    const std::string script = StartScript(scripts);
    for (auto _ : state) Report(state, RunGame({"--headless", "--script", script}));
}
BENCHMARK(BM_StartHeadless_Game)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartWindowed_BareSdl(benchmark::State& state)
{
    if (!HasDisplay()) state.SkipWithError("no display");
    for (auto _ : state) Report(state, Spawn({self, "--bare", "window"}));
}
BENCHMARK(BM_StartWindowed_BareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartWindowed_Game(benchmark::State& state)
{
    if (!HasDisplay()) state.SkipWithError("no display");
    const bench::TempFolder scripts;
    const std::string script = StartScript(scripts);
    for (auto _ : state) Report(state, RunGame({"--script", script}));
}
BENCHMARK(BM_StartWindowed_Game)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Peak memory of a bot session of 20 levels (time is that of the whole session).
void BM_Autoplay20Headless_Game(benchmark::State& state)
{
    for (auto _ : state) Report(state, RunGame({"--headless", "--seed", "3", "--autoplay", "20"}));
}
BENCHMARK(BM_Autoplay20Headless_Game)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Peak memory of a window left on the story half for five seconds after start.
void BM_IdleWindow5s_BareSdl(benchmark::State& state)
{
    if (!HasDisplay()) state.SkipWithError("no display");
    for (auto _ : state) Report(state, Spawn({self, "--bare", "window", "300"}));
}
BENCHMARK(BM_IdleWindow5s_BareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_IdleWindow5s_Game(benchmark::State& state)
{
    if (!HasDisplay()) state.SkipWithError("no display");
    const bench::TempFolder scripts;
    const auto file = scripts.Path() / "idle.json";
    std::ofstream(file) << R"([{"wait_scene": "main", "timeout": 30}, {"wait": 5}, {"quit": true}])";
    for (auto _ : state) Report(state, RunGame({"--script", file.string()}));
}
BENCHMARK(BM_IdleWindow5s_Game)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// The bare program: SDL's video, a renderer as the game makes it, `frames` presented
// frames (one by default) at 60 a second.
int BareSdl(bool window, int frames)
{
    if (!window) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* shown = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;
    if (window) {
        shown = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
        renderer = shown ? SDL_CreateRenderer(shown, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
        if (shown && !renderer) renderer = SDL_CreateRenderer(shown, -1, SDL_RENDERER_SOFTWARE);
    } else {
        target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    }
    if (!renderer) return 1;
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(renderer, 74, 49, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (frames > 1) SDL_Delay(16);
    }
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (shown) SDL_DestroyWindow(shown);
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--bare") == 0)
        return BareSdl(std::strcmp(argv[2], "window") == 0, argc >= 4 ? std::atoi(argv[3]) : 1);
    self = std::filesystem::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

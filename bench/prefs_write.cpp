// Preference store speed on a real file: a write that returned survives a crash of the
// game (WAL, NORMAL sync: no disk flush per write, one at each checkpoint); reads come
// from the copy in memory.

#include "game/persistence/SaveLoadHandler.hpp"

#include "engine/platform/Preferences.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

// A store file of its own in a temporary folder, removed when the benchmark ends.
class TempStore {
public:
    TempStore()
    {
        std::random_device device;
        _folder = std::filesystem::temp_directory_path() / ("zolan-bench-" + std::to_string(device()));
        engine::Preferences::Open(_folder / "prefs.s3db");
        // A store the size of a player's after some weeks of play.
        for (int i = 0; i < 500; ++i) engine::Preferences::SetInt("Filler_" + std::to_string(i), i);
    }
    ~TempStore()
    {
        engine::Preferences::Close();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

private:
    std::filesystem::path _folder;
};

void BM_SetInt(benchmark::State& state)
{
    TempStore store;
    int value = 0;
    for (auto _ : state) engine::Preferences::SetInt("LevelNumber", ++value);
}
BENCHMARK(BM_SetInt);

void BM_SetString1KB(benchmark::State& state)
{
    TempStore store;
    std::string text(1024, 'a');
    for (auto _ : state) {
        text[0] = static_cast<char>('a' + (text[0] - 'a' + 1) % 26);
        engine::Preferences::SetString("EnterdExtraWords", text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_SetString1KB);

void BM_SetDate(benchmark::State& state)
{
    TempStore store;
    // One second later each time: as in play, most of the six components keep their value,
    // and SQLite skips rewriting an unchanged row.
    engine::DateTime date{2026, 3, 21, 12, 0, 0, 0};
    for (auto _ : state) {
        date = date.AddSeconds(1);
        SaveLoadHandler::SetDate("ExitDate", date);
    }
}
BENCHMARK(BM_SetDate);

void BM_GetInt(benchmark::State& state)
{
    TempStore store;
    engine::Preferences::SetInt("LevelNumber", 42);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Preferences::GetInt("LevelNumber", 1));
}
BENCHMARK(BM_GetInt);

void BM_GetString1KB(benchmark::State& state)
{
    TempStore store;
    engine::Preferences::SetString("EnterdExtraWords", std::string(1024, 'a'));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Preferences::GetString("EnterdExtraWords"));
}
BENCHMARK(BM_GetString1KB);

void BM_GetDate(benchmark::State& state)
{
    TempStore store;
    SaveLoadHandler::SetDate("ExitDate", {2026, 3, 21, 12, 0, 0, 0});
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoadHandler::GetDate("ExitDate"));
}
BENCHMARK(BM_GetDate);

} // namespace

BENCHMARK_MAIN();

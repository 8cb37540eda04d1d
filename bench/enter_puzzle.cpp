// Entering the puzzle: the level store is opened, the sections are taken and the stored
// level is set up, with 600 and 2,000 levels in the store. Beside it, the least any
// entering costs: opening the file and reading the one row of the level played.
#include "bench/support/GameHarness.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/DataHandler.hpp"
#include "game/puzzle/GamePlayManager.hpp"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

struct Row {
    int section, level;
    std::string value;
};

// The shipped levels taken in a spread order (every section in its share), repeated and
// renumbered within their sections up to `count` rows.
std::vector<Row> Levels(int count)
{
    std::vector<Row> shipped;
    sqlite3* db = nullptr;
    sqlite3_open_v2((bench::BuildFolder() / "content" / DataHandler::NameDataBase()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT NumberSection, NumberLevel, Value FROM Levels", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW)
        shipped.push_back({sqlite3_column_int(select, 0), sqlite3_column_int(select, 1),
                           reinterpret_cast<const char*>(sqlite3_column_text(select, 2))});
    sqlite3_finalize(select);
    sqlite3_close(db);
    std::vector<Row> rows;
    std::vector<int> next(7, 0);
    std::size_t stride = 7919; // a prime: visits every row once per round
    while (!shipped.empty() && shipped.size() % stride == 0) ++stride;
    for (std::size_t i = 0; !shipped.empty() && static_cast<int>(rows.size()) < count; ++i) {
        Row row = shipped[i * stride % shipped.size()];
        if (row.section < 0 || row.section >= 7) continue;
        row.level = next[static_cast<std::size_t>(row.section)]++;
        rows.push_back(std::move(row));
    }
    return rows;
}

// A data folder whose level database holds `count` levels, as if copied on first start.
class Store {
public:
    explicit Store(int count)
    {
        engine::App::Configure({_data.Path(), _data.Path() / "content"});
        engine::Preferences::Open(_data.Path() / "Preferences.s3db");
        sqlite3* db = nullptr;
        sqlite3_open((_data.Path() / DataHandler::NameDataBase()).c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE 'Levels' ('NumberSection' int NOT NULL, 'NumberLevel' int NOT NULL, 'Value' TEXT); BEGIN;",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Levels (NumberSection, NumberLevel, Value) VALUES (?1, ?2, ?3)", -1, &insert,
                           nullptr);
        for (const Row& row : Levels(count)) {
            sqlite3_bind_int(insert, 1, row.section);
            sqlite3_bind_int(insert, 2, row.level);
            sqlite3_bind_text(insert, 3, row.value.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // The first open of a session adds what the store needs; later sessions find it.
        DataHandler::GetLevels(0);
        DataHandler::CloseDataBase();
    }
    ~Store()
    {
        DataHandler::CloseDataBase();
        engine::Preferences::Close();
    }
    std::filesystem::path File() const { return _data.Path() / DataHandler::NameDataBase(); }

private:
    bench::TempFolder _data;
};

// Entering at a level of the biggest section: the first time in a session (the store
// opened, the section decoded) or again (the section kept).
void EnterPuzzle(benchmark::State& state, bool firstTime)
{
    engine::Log::SetStderr(false);
    Store store(static_cast<int>(state.range(0)));
    SaveLoadHandler::SetSectionIndex(5);
    SaveLoadHandler::SetLevelIndex(7);
    engine::World world;
    auto& puzzle = world.CreateObject("GamePlay");
    puzzle.SetActive(false);
    auto& manager = puzzle.AddComponent<GamePlayManager>();
    for (auto _ : state) {
        if (firstTime) DataHandler::CloseDataBase();
        manager.LoadAllSections();
        manager.LoadLevel();
        if (!manager.HasLevel()) state.SkipWithError("no level");
    }
}
void BM_EnterPuzzleFirstTime(benchmark::State& state)
{
    EnterPuzzle(state, true);
}
void BM_EnterPuzzleAgain(benchmark::State& state)
{
    EnterPuzzle(state, false);
}
BENCHMARK(BM_EnterPuzzleFirstTime)->Arg(600)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterPuzzleAgain)->Arg(600)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_OneRowBaseline(benchmark::State& state)
{
    Store store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(store.File().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT Value FROM Levels where NumberLevel=7 And NumberSection=5", -1, &select, nullptr);
        if (sqlite3_step(select) != SQLITE_ROW) state.SkipWithError("no row");
        benchmark::DoNotOptimize(sqlite3_column_text(select, 0));
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_OneRowBaseline)->Arg(600)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

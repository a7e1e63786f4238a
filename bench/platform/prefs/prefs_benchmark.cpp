// What the saved game costs the frame: reads from the cache, and writes that are committed to the SQLite
// file before they return, one at a time and as the nine-write first-run transaction, and the checkpoint
// of every scene change.

#include "platform/core/log.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
namespace {

/// A store on a fresh file holding a saved game of about the game's size: the trip keys and 81 terminals.
struct SavedGame {
    SavedGame() : store(SqlitePreferenceStore::open(dir / "prefs.db", log)) {
        store->transaction([&] {
            for (int plate = 1; plate <= 81; ++plate)
                store->setInt(std::to_string(plate), plate % 2);
            store->setInt("Para", 1250);
            store->setInt("İkram", 0);
            store->setString("Otobus", "Serta");
            store->setString("SecilenFirma", "Anadolu Turizm");
        });
    }

    test::TempDir dir;
    Log log;
    std::unique_ptr<SqlitePreferenceStore> store;
};

void BM_GetIntFromCache(benchmark::State& state) {
    SavedGame game;
    for (auto _ : state)
        benchmark::DoNotOptimize(game.store->getInt("İkram"));
}
BENCHMARK(BM_GetIntFromCache);

void BM_GetStringFromCache(benchmark::State& state) {
    SavedGame game;
    for (auto _ : state)
        benchmark::DoNotOptimize(game.store->getString("Otobus"));
}
BENCHMARK(BM_GetStringFromCache);

void BM_SetIntCommitted(benchmark::State& state) {
    SavedGame game;
    int32_t money = 0;
    for (auto _ : state)
        game.store->setInt("Para", ++money);
    state.counters["persistent"] = game.store->persistent();
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond);

// What a scene change adds: the log's frames copied into the database file (and both synced). Each round
// writes one value first, as the scene before would have, so that there is always a frame to copy; the
// difference to BM_SetIntCommitted is the checkpoint's cost.
void BM_SetIntThenCheckpoint(benchmark::State& state) {
    SavedGame game;
    int32_t money = 0;
    for (auto _ : state) {
        game.store->setInt("Para", ++money);
        benchmark::DoNotOptimize(game.store->checkpoint());
    }
    state.counters["persistent"] = game.store->persistent();
}
BENCHMARK(BM_SetIntThenCheckpoint)->Unit(benchmark::kMicrosecond);

// A scene change after a scene that saved nothing: the log holds no frame the file lacks.
void BM_CheckpointWithNothingNew(benchmark::State& state) {
    SavedGame game;
    game.store->checkpoint();
    for (auto _ : state)
        benchmark::DoNotOptimize(game.store->checkpoint());
    state.counters["persistent"] = game.store->persistent();
}
BENCHMARK(BM_CheckpointWithNothingNew)->Unit(benchmark::kMicrosecond);

void BM_SetStringCommitted(benchmark::State& state) {
    SavedGame game;
    const std::array<std::string, 2> companies = {"Anadolu Turizm", "Karadeniz Seyahat"};
    std::size_t turn = 0;
    for (auto _ : state)
        game.store->setString("SecilenFirma", companies[++turn % 2]);
    state.counters["persistent"] = game.store->persistent();
}
BENCHMARK(BM_SetStringCommitted)->Unit(benchmark::kMicrosecond);

void BM_NineWriteTransaction(benchmark::State& state) {
    SavedGame game;
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        game.store->transaction([&] {
            game.store->setInt("IlkGiris", 1);
            game.store->setInt("Para", 100 + round);
            game.store->setInt("Fortliner", 0);
            game.store->setInt("Travel", 0);
            game.store->setInt("Serta", 1);
            game.store->setInt("Starcity", 0);
            game.store->setString("Otobus", round % 2 ? "Serta" : "Travel");
            game.store->setInt("34", 1);
            game.store->setInt("25", 1);
        });
    }
    state.counters["persistent"] = game.store->persistent();
}
BENCHMARK(BM_NineWriteTransaction)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace engine

// The main menu left running headless, as `sefer --headless --seconds 600` does: simulated seconds per
// wall second, and the cost of one menu frame.

#include "support/scenario.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

void BM_MainMenuSixHundredSeconds(benchmark::State& state) {
    for (auto _ : state) {
        sefer::test::Scenario s;
        s.bootToMenu();
        const auto begin = std::chrono::steady_clock::now();
        s.engine().runSeconds(600);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.counters["sim_s_per_wall_s"] = 600.0 / wall;
    }
}
BENCHMARK(BM_MainMenuSixHundredSeconds)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MainMenuFrame(benchmark::State& state) {
    sefer::test::Scenario s;
    s.bootToMenu();
    for (auto _ : state)
        s.engine().step();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace

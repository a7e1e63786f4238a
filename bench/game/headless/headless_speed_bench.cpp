// How much faster than real time the game runs headless, as `sefer --headless` and the scenario tests run
// it: simulated seconds per wall second in the main menu and in an idle city (İstanbul's terminal with its
// passengers and traffic), after the scene has taken over. Run on one core (`taskset -c 0`) to compare.

#include "state/scene_indices.h"
#include "support/scenario.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double kSimulatedSeconds = 120;

void runIdle(benchmark::State& state, sefer::test::Scenario& s) {
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        s.engine().runSeconds(kSimulatedSeconds);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.counters["sim_s_per_wall_s"] = kSimulatedSeconds / wall;
    }
}

void BM_HeadlessMainMenu(benchmark::State& state) {
    sefer::test::Scenario s;
    s.bootToMenu();
    runIdle(state, s);
}
BENCHMARK(BM_HeadlessMainMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HeadlessIdleCity(benchmark::State& state) {
    sefer::test::Scenario s;
    s.bootToMenu();
    s.driver().open(sefer::scenes::cityIndex(34));
    runIdle(state, s);
}
BENCHMARK(BM_HeadlessIdleCity)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

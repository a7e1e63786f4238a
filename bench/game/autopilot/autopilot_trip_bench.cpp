// One whole trip played by the autopilot headless, as `sefer --autopilot --headless` plays it: a saved
// game that owns the İstanbul and Ankara terminals, the Serta coach, seed 1, İstanbul to Ankara, from the
// main menu through planning, boarding, the road, the toll, parking and the result back to the menu.
//   BM_AutopilotTrip  simulated seconds per wall second of the trip (run it on one core: taskset -c 0)
// Run: taskset -c 0 build/release/bench/game/autopilot/bench_autopilot_trip

#include "app/game_session.h"
#include "autopilot/autopilot_run.h"
#include "scenario/scenario_driver.h"
#include "state/keys.h"
#include "state/scene_indices.h"
#include "support/scenario.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

namespace {

constexpr std::uint64_t kSeed = 1;

void BM_AutopilotTrip(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        sefer::test::TempDir dir;
        std::atomic<float> hour{sefer::test::kPinnedHour};
        sefer::app::SessionOptions options = sefer::test::pinnedSessionOptions(dir.path(), hour);
        options.randomSeed = kSeed;
        sefer::app::GameSession session(options);
        sefer::scenario::ScenarioDriver driver(session.engine());
        session.start();
        driver.frames(1);
        // A new game's saved state, then Erzurum's terminal given up for Ankara's.
        driver.wait(5);
        driver.setPref("25", "0");
        driver.setPref("6", "1");
        const double simStart = session.engine().time().runningTime();
        std::ostringstream log;
        state.ResumeTiming();

        const auto begin = std::chrono::steady_clock::now();
        const sefer::autopilot::RunOutcome outcome = sefer::autopilot::runAutopilot(
            driver, {.trips = 1, .seed = kSeed, .route = std::pair(34, 6)}, nullptr, log);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

        state.PauseTiming();
        const double sim = session.engine().time().runningTime() - simStart;
        if (!outcome.succeeded || outcome.trips.size() != 1 || outcome.trips[0].from != 34 ||
            outcome.trips[0].to != 6) {
            state.SkipWithError(("not a paid trip from İstanbul to Ankara: " + log.str()).c_str());
            break;
        }
        state.counters["sim_seconds"] = sim;
        state.counters["sim_s_per_wall_s"] = sim / wall;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutopilotTrip)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

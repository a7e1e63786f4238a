// CPU time of one frame of the trip screens, headless with the null renderer: the behaviours' updates,
// the UI layout and the overlay draw list, against the 16.7 ms of a 60 Hz frame. The route screen with
// the new game's two cities and with all 81 shown (and a route drawn), and the main menu with and
// without its terminal map of 81 markers.

#include "platform/core/scene.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "state/menu_contract.h"
#include "state/scene_indices.h"
#include "support/scenario.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

/// Runs the measured loop and reports the share of the 60 Hz frame one iteration takes.
template <class Fn> void measureFrames(benchmark::State& state, Fn&& frame) {
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (state.iterations() > 0)
        state.counters["frame_budget_share"] =
            seconds * 1000.0 / static_cast<double>(state.iterations()) / kFrameBudgetMs;
}

void ownTerminals(sefer::test::Scenario& s, int count) {
    for (int plate = 1; plate <= count; ++plate)
        s.driver().setPref(std::to_string(plate), "1");
}

void BM_RouteScreenFrame(benchmark::State& state) {
    sefer::test::Scenario s;
    s.bootToMenu();
    const int owned = static_cast<int>(state.range(0));
    ownTerminals(s, owned);
    s.driver().open(sefer::scenes::RotaSecimi);
    s.driver().frames(1);
    s.driver().press("34");
    s.driver().press(owned >= 81 ? "65" : "25");
    measureFrames(state, [&] { s.engine().step(); });
}
BENCHMARK(BM_RouteScreenFrame)->Arg(2)->Arg(81)->Unit(benchmark::kMicrosecond);

void BM_RouteScreenLayoutAndDrawList(benchmark::State& state) {
    sefer::test::Scenario s;
    s.bootToMenu();
    ownTerminals(s, 81);
    s.driver().open(sefer::scenes::RotaSecimi);
    s.driver().frames(2);
    auto& ui = s.engine().get<engine::ui::UiSystem>();
    engine::UiDrawList list;
    measureFrames(state, [&] {
        list.clear();
        ui.buildDrawList(s.engine().activeScene(), list, {1920, 1080});
        benchmark::DoNotOptimize(list.commands.data());
    });
    state.counters["draw_commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_RouteScreenLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_MainMenuFrame(benchmark::State& state) {
    sefer::test::Scenario s;
    s.bootToMenu();
    s.driver().press(sefer::menu_screen::TutorialHayir);
    if (state.range(0) != 0)
        s.driver().press(sefer::menu_screen::Terminaller);
    measureFrames(state, [&] { s.engine().step(); });
}
BENCHMARK(BM_MainMenuFrame)->ArgName("terminal_map")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

// One frame of a city scene on the GL backend, the way the game shows it: a 1280 × 720 window (Xvfb or
// SDL's offscreen driver), the whole engine step and the swap, which waits for the software rasteriser.
// Reported per frame: frames per second, draws and GL state changes handed to the driver, the CPU time of
// our own thread in the engine step (cpu_ms) and that of the whole process with the rasteriser's threads
// and the swap (proc_cpu_ms); the two CPU figures hold still on a busy machine where the frame rate does not.
// The clock is pinned to midday and to a night hour, when the street lamps' light pools are drawn; with
// SEFER_BENCH_PICTURES set, the settled frame is held against another build's (common/picture_check.h).
//
// Run under Xvfb: xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/game/city/bench_city_frame

#include "app/game_session.h"
#include "common/bench_window.h"
#include "common/cpu_clock.h"
#include "common/empty_frame.h"
#include "common/picture_check.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "state/scene_indices.h"
#include "state/settings.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void cityFrame(benchmark::State& state) {
    const engine::test::TempDir dataDir("sefer-bench-");
    {
        sefer::bench::BenchWindow opened;
        if (!opened.opened.window) {
            state.SkipWithError(opened.opened.error.c_str());
            return;
        }
        engine::Window& window = *opened.opened.window;
        const auto hour = float(state.range(2));
        sefer::app::GameSession session({.dataDir = dataDir.path(),
                                         .memoryPrefs = true,
                                         .echoLog = false,
                                         .window = &window,
                                         .clockHour = [hour] { return hour; }});
        engine::Engine& e = session.engine();
        const int plate = int(state.range(0));
        e.loadScene(sefer::scenes::cityIndex(plate));
        // The scene takes over, uploads its meshes and settles its first frames before timing starts.
        for (int i = 0; i < 30; ++i) {
            window.beginFrame();
            e.step(1.0f / 60.0f);
            window.endFrame();
        }
        auto* renderer = e.find<engine::Renderer>();
#ifndef SEFER_BENCH_BEFORE_DRAW_COUNTS
        if (renderer) {
            renderer->setShadowMapSize(int(state.range(1)));
            // The default settings' distance and scale, not the Düşük preset a first start on a software
            // rasteriser picks (bench_city_quality measures the presets).
            renderer->setQuality({.drawDistance = float(sefer::Settings{}.drawDistance)});
        }
#endif
        window.beginFrame();
        e.step(1.0f / 60.0f);
        window.endFrame();
        sefer::bench::checkPicture(state,
                                   "city-" + std::to_string(plate) + "-" + std::to_string(state.range(1)) +
                                       "-" + std::to_string(state.range(2)),
                                   window.readFrame());
        using sefer::bench::processCpuSeconds;
        using sefer::bench::threadCpuSeconds;
        double cpu = 0;
        double bakedTiles = 0, movingMaps = 0; ///< shadow tiles and maps drawn, over the timed frames
        const double processBegin = processCpuSeconds();
        const auto begin = std::chrono::steady_clock::now();
        for (auto _ : state) {
            window.beginFrame();
            const double before = threadCpuSeconds();
            e.step(1.0f / 60.0f);
            cpu += threadCpuSeconds() - before;
            window.endFrame();
#ifndef SEFER_BENCH_BEFORE_DRAW_COUNTS
            if (renderer) {
                bakedTiles += renderer->lastFrame().bakedTiles;
                movingMaps += renderer->lastFrame().movingShadowMaps;
            }
#endif
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const double frames = double(state.iterations());
        state.counters["fps"] = frames / seconds;
        state.counters["of_empty"] = sefer::bench::ofEmptyFrame(frames / seconds);
        state.counters["cpu_ms"] = cpu * 1000.0 / frames;
        state.counters["proc_cpu_ms"] = (processCpuSeconds() - processBegin) * 1000.0 / frames;
        if (renderer) {
            const engine::FrameStats& stats = renderer->lastFrame();
            state.counters["cameras"] = stats.cameras;
            state.counters["draws"] = stats.drawItems;
#ifndef SEFER_BENCH_BEFORE_DRAW_COUNTS
            state.counters["gl_draws"] = stats.drawCalls;
            state.counters["state_changes"] = stats.stateChanges;
            state.counters["baked_tiles"] = bakedTiles / frames;
            state.counters["moving_maps"] = movingMaps / frames;
#endif
        }
        state.SetLabel(e.activeScene().name());
    }
}

// The yardstick: the same window's empty frame, measured first.
void BM_EmptyFrameGl(benchmark::State& state) {
    sefer::bench::emptyFrame(state);
}
BENCHMARK(BM_EmptyFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_CityFrame(benchmark::State& state) {
    cityFrame(state);
}
// İstanbul and Ankara, the two largest towns; the shadow map of the default, the largest, a small one and
// none (what the shadows cost); midday and night.
BENCHMARK(BM_CityFrame)
    ->ArgsProduct({{34, 6}, {2048, 4096, 1024, 0}, {12, 23}})
    ->ArgNames({"plate", "shadow", "hour"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

} // namespace

// A trip's start city on the GL backend at each graphics preset of the settings panel, set the way the
// panel sets it (shadow map size, draw distance and render scale together): the player's coach at its bay
// with its dashboard, the passengers and the traffic, in a 1280 × 720 window, the whole engine step and
// the swap, which waits for the software rasteriser. Reported per frame: frames per second and the CPU
// time of our own thread in the engine step.
//
// Run under Xvfb: xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/game/city/bench_city_quality
// (LP_NUM_THREADS=2 gives llvmpipe the two cores of a small machine).

#include "app/game_session.h"
#include "common/bench_window.h"
#include "common/cpu_clock.h"
#include "common/empty_frame.h"
#include "content/settings_service.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "state/keys.h"
#include "state/scene_indices.h"
#include "state/settings.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The yardstick: the same window's empty frame, measured first.
void BM_EmptyFrameGl(benchmark::State& state) {
    sefer::bench::emptyFrame(state);
}
BENCHMARK(BM_EmptyFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_CityAtPreset(benchmark::State& state) {
    const engine::test::TempDir dataDir("sefer-bench-");
    {
        sefer::bench::BenchWindow opened;
        if (!opened.opened.window) {
            state.SkipWithError(opened.opened.error.c_str());
            return;
        }
        engine::Window& window = *opened.opened.window;
        sefer::app::GameSession session(
            {.dataDir = dataDir.path(), .memoryPrefs = true, .echoLog = false, .window = &window});
        engine::Engine& e = session.engine();
        auto& settings = e.get<sefer::content::SettingsService>();
        settings.change(sefer::withPreset(settings.settings(), sefer::GraphicsPreset(state.range(0))));
        auto& prefs = e.get<engine::PreferenceStore>();
        prefs.setInt(sefer::keys::Baslangic, 34);
        prefs.setInt(sefer::keys::Bitis, 6);
        prefs.setString(sefer::keys::Otobus, "Serta");
        e.loadScene(sefer::scenes::cityIndex(34));
        // The scene takes over, uploads its meshes and settles its first frames before timing starts.
        for (int i = 0; i < 30; ++i) {
            window.beginFrame();
            e.step(1.0f / 60.0f);
            window.endFrame();
        }
        using sefer::bench::processCpuSeconds;
        using sefer::bench::threadCpuSeconds;
        double cpu = 0;
        const double processBegin = processCpuSeconds();
        const auto begin = std::chrono::steady_clock::now();
        for (auto _ : state) {
            window.beginFrame();
            const double before = threadCpuSeconds();
            e.step(1.0f / 60.0f);
            cpu += threadCpuSeconds() - before;
            window.endFrame();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const double frames = double(state.iterations());
        state.counters["fps"] = frames / seconds;
        state.counters["of_empty"] = sefer::bench::ofEmptyFrame(frames / seconds);
        state.counters["cpu_ms"] = cpu * 1000.0 / frames;
        state.counters["proc_cpu_ms"] = (processCpuSeconds() - processBegin) * 1000.0 / frames;
        const auto& renderer = e.get<engine::Renderer>();
        state.counters["shadow_map"] = renderer.shadowMapSize();
        state.counters["scene_px"] = renderer.sceneSize().x * renderer.sceneSize().y;
        state.SetLabel(e.activeScene().name());
    }
}

// The settings panel's presets: Düşük, Orta, Yüksek.
BENCHMARK(BM_CityAtPreset)
    ->DenseRange(0, 2)
    ->ArgName("preset")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

} // namespace

// The city scene of a trip with the player's coach driving and the traffic running: İstanbul after the
// passengers have boarded, the coach on its way out of town steered by the coach pilot through the
// joystick axes and the brake, as a player drives it.
//   BM_EmptyFrameGl            the yardstick of the GL frame: an empty frame in the same window
//   BM_DrivingCityPhysicsStep  the physics world's own step (colliders, wheels, contacts) per 0.02 s
//   BM_DrivingCityFrame        a whole frame of exactly one physics step, headless (no drawing)
//   BM_HeadlessDrive300        300 simulated seconds headless at the game's 1/60 s frames: the road out of
//                              İstanbul, the loading scene, Ankara into a bay; simulated seconds per wall
//                              second (run it on one core: taskset -c 0)
//   BM_DrivingFrameNullRenderer  the CPU time of a 1/60 s frame with the null renderer drawing (update,
//                              physics, UI, draw submission), against the 16.7 ms of a 60 Hz frame
//   BM_DrivingFrameGl          the same frame drawn by GL into a 1280 × 720 offscreen window: the CPU time
//                              of our thread (the submission; the software rasteriser's threads are not
//                              ours), that of the whole process (its threads included) and the frames
//                              per second; with SEFER_BENCH_PICTURES, its last frame against another build's
// Run: taskset -c 0 build/release/bench/game/drive/bench_trip_drive

#include "app/game_session.h"
#include "autopilot/coach_pilot.h"
#include "bus/vehicle_controller.h"
#include "common/bench_window.h"
#include "common/cpu_clock.h"
#include "common/empty_frame.h"
#include "common/picture_check.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "scenario/scenario_driver.h"
#include "state/coach_screen_contract.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "state/settings.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using sefer::autopilot::CoachPilot;
using sefer::bench::processCpuSeconds;
using sefer::bench::threadCpuSeconds;
using sefer::scenario::ScenarioDriver;

/// A planned trip from İstanbul to Ankara with the Serta coach, its passengers boarded, the engine on.
struct DrivingCity {
    sefer::test::TempDir dir;
    std::unique_ptr<sefer::bench::BenchWindow> benchWindow;
    engine::Window* window = nullptr;
    std::unique_ptr<sefer::app::GameSession> session;
    std::unique_ptr<ScenarioDriver> driver;
    std::unique_ptr<CoachPilot> pilot;

    explicit DrivingCity(bool gl = false, float hour = 12) {
        sefer::app::SessionOptions options{.dataDir = dir.path(),
                                           .memoryPrefs = true,
                                           .echoLog = false,
                                           .clockHour = [hour] { return hour; }};
        if (gl) {
            benchWindow = std::make_unique<sefer::bench::BenchWindow>();
            window = benchWindow->opened.window.get();
            if (!window)
                return;
            options.window = window;
        }
        session = std::make_unique<sefer::app::GameSession>(options);
        driver = std::make_unique<ScenarioDriver>(session->engine());
        if (window)
            driver->setFrameStep([this] {
                window->beginFrame();
                session->engine().step();
                window->endFrame();
            });
        ScenarioDriver& d = *driver;
        d.setPref(sefer::keys::Baslangic, "34");
        d.setPref(sefer::keys::Bitis, "6");
        d.setPref(sefer::keys::Otobus, "Serta");
        d.setPref(sefer::keys::KAZANC, "1500");
        d.open("34");
        d.frames(2);
        d.press(sefer::coach_screen::MotorButonu);
        d.press(sefer::coach_screen::OnKapiButonu);
        auto* trip = coach()->getComponent<sefer::VehicleController>();
        for (int i = 0; i < 60 && !trip->repeat1; ++i)
            d.wait(0.5);
        pilot = std::make_unique<CoachPilot>(d);
        pilot->begin();
        // Under way before timing starts.
        for (int i = 0; i < 600; ++i)
            pilot->frame();
    }
    engine::Engine& engine() { return session->engine(); }
    engine::GameObject* coach() { return engine().activeScene().findWithTag(sefer::tags::Player); }
};

// The yardstick of the GL frame below: the same window's empty frame, measured first.
void BM_EmptyFrameGl(benchmark::State& state) {
    sefer::bench::emptyFrame(state);
}
BENCHMARK(BM_EmptyFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_DrivingCityPhysicsStep(benchmark::State& state) {
    DrivingCity city;
    auto& world = city.engine().activeScene().system<engine::PhysicsWorld>();
    for (auto _ : state)
        world.fixedStep(engine::Time::kFixedDeltaTime);
    state.counters["bodies"] = double(world.bodyCount());
    state.counters["colliders"] = double(world.colliderCount());
}
BENCHMARK(BM_DrivingCityPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_DrivingCityFrame(benchmark::State& state) {
    DrivingCity city;
    // Frames of exactly one fixed step; the pilot's inputs stay as it last set them.
    for (auto _ : state)
        city.engine().step(engine::Time::kFixedDeltaTime);
}
BENCHMARK(BM_DrivingCityFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessDrive300(benchmark::State& state) {
    constexpr double kSimulated = 300;
    for (auto _ : state) {
        state.PauseTiming();
        DrivingCity city;
        ScenarioDriver& d = *city.driver;
        const double frame = city.engine().config().fixedFrameTime;
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        std::unique_ptr<CoachPilot> pilot = std::move(city.pilot);
        std::string scene = d.sceneName();
        bool parked = false;
        for (double t = 0; t < kSimulated; t += frame) {
            if (d.sceneName() != scene) {
                scene = d.sceneName();
                pilot.reset();
                if (scene == "6") {
                    d.press(sefer::coach_screen::MotorButonu);
                    pilot = std::make_unique<CoachPilot>(d);
                    pilot->begin();
                }
            }
            if (pilot && !pilot->arrived())
                pilot->frame();
            else
                d.frames(1);
            parked = parked || (pilot && pilot->arrived());
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.counters["sim_s_per_wall_s"] = kSimulated / wall;
        state.counters["parked_in_ankara"] = parked ? 1 : 0;
    }
}
BENCHMARK(BM_HeadlessDrive300)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DrivingFrameNullRenderer(benchmark::State& state) {
    DrivingCity city;
    city.engine().find<engine::Renderer>()->setDrawing(true);
    double cpu = 0;
    for (auto _ : state) {
        const double before = threadCpuSeconds();
        city.pilot->frame();
        cpu += threadCpuSeconds() - before;
    }
    const double ms = cpu * 1000 / double(state.iterations());
    state.counters["cpu_ms"] = ms;
    state.counters["budget_share_pct"] = ms / (1000.0 / 60) * 100;
    const engine::FrameStats& stats = city.engine().find<engine::Renderer>()->lastFrame();
    state.counters["draws"] = stats.drawItems;
}
BENCHMARK(BM_DrivingFrameNullRenderer)->Unit(benchmark::kMillisecond)->Iterations(1200);

void BM_DrivingFrameGl(benchmark::State& state) {
    DrivingCity city(true, float(state.range(0)));
    if (!city.window) {
        state.SkipWithError("no window");
        return;
    }
    // preset 0: the default settings (shadow map, distance, full scale); 1: what the first start picks on
    // this machine (Düşük where a software rasteriser draws).
    if (state.range(1) == 0) {
        auto& renderer = city.engine().get<engine::Renderer>();
        const sefer::Settings defaults;
        renderer.setShadowMapSize(defaults.shadowMapSize);
        renderer.setQuality({.drawDistance = float(defaults.drawDistance)});
    }
    double cpu = 0;
    double bakedTiles = 0, movingMaps = 0; ///< shadow tiles and maps drawn, over the timed frames
    const auto& renderer = city.engine().get<engine::Renderer>();
    const double processBegin = processCpuSeconds();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The step with its GL submission, on our thread; the swap waits for the rasteriser.
        city.window->beginFrame();
        const double before = threadCpuSeconds();
        city.engine().step();
        cpu += threadCpuSeconds() - before;
        city.window->endFrame();
        bakedTiles += renderer.lastFrame().bakedTiles;
        movingMaps += renderer.lastFrame().movingShadowMaps;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.counters["cpu_ms"] = cpu * 1000 / double(state.iterations());
    state.counters["proc_cpu_ms"] = (processCpuSeconds() - processBegin) * 1000 / double(state.iterations());
    const engine::FrameStats& stats = city.engine().find<engine::Renderer>()->lastFrame();
    state.counters["gl_draws"] = stats.drawCalls;
    state.counters["state_changes"] = stats.stateChanges;
    state.counters["baked_tiles"] = bakedTiles / double(state.iterations());
    state.counters["moving_maps"] = movingMaps / double(state.iterations());
    // The frame after a fixed number of fixed steps: the same picture on every run of a build.
    sefer::bench::checkPicture(
        state, "driving-34-" + std::to_string(state.range(0)) + (state.range(1) ? "-first-start" : ""),
        city.window->readFrame());
    state.counters["fps"] = double(state.iterations()) / wall;
    state.counters["of_empty"] = sefer::bench::ofEmptyFrame(double(state.iterations()) / wall);
    state.counters["draws"] = city.engine().find<engine::Renderer>()->lastFrame().drawItems;
}
// Midday, and a night hour when the coach drives with its headlamps on under the street lamps.
BENCHMARK(BM_DrivingFrameGl)
    ->ArgsProduct({{12, 23}, {0, 1}})
    ->ArgNames({"hour", "first_start"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();

} // namespace

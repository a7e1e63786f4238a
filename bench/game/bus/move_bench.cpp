// The vehicle model's per-step cost on the real Serta coach in Ankara: one Move with the dashboard on,
// across the gears and the fuel units, and a whole frame of one physics step with the coach driving and
// the traffic running. Heap allocations are counted by this program's own operator new, so the figure is
// what Move asks of the allocator per step; the labels it writes fit their strings' existing capacity,
// so the expected figure is 0.

#include "bus/vehicle_manager.h"
#include "platform/core/scene.h"
#include "platform/input/axes.h"
#include "platform/physics/rigidbody.h"
#include "state/coach_screen_contract.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "support/scenario.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_allocations{0};

/// Counts a stretch of code's allocations: every operator new of the program in between.
class AllocationCount {
public:
    AllocationCount() : m_start(g_allocations.load()) {}
    long long sinceStart() const { return g_allocations.load() - m_start; }

private:
    long long m_start;
};

/// The real Serta coach standing in Ankara, the destination of a trip from İstanbul, with its engine
/// running and its dashboard on.
struct Drive {
    sefer::test::Scenario s;
    engine::GameObject* coach = nullptr;
    Drive() {
        s.bootToMenu();
        s.engine().log().setEcho(false);
        auto& d = s.driver();
        d.setPref(sefer::keys::Baslangic, "34");
        d.setPref(sefer::keys::Bitis, "6");
        d.setPref(sefer::keys::Otobus, "Serta");
        d.open("6");
        d.frames(2);
        coach = s.engine().activeScene().findWithTag(sefer::tags::Player);
        d.press(sefer::coach_screen::MotorButonu);
        d.wait(1);
    }
};

void BM_Move(benchmark::State& state) {
    Drive d;
    sefer::VehicleManager& vm = *d.coach->getComponent<sefer::VehicleManager>();
    vm.m_hizSiniri = 1000;
    long long moves = 0;
    const AllocationCount count;
    for (auto _ : state) {
        // Sweeps 0 … 119 km/h, so that every gear, the odometer and the fuel units are crossed.
        const float kmh = float(moves % 1200) / 10;
        vm.rb->setVelocity({0, 0, kmh / 3.6f});
        vm.Move(0.3f, 0.8f);
        vm.frenVoid(0.1f);
        ++moves;
    }
    benchmark::DoNotOptimize(vm.kmSayaci);
    state.counters["allocations_per_move"] = double(count.sinceStart()) / double(std::max(1LL, moves));
    state.counters["odometer_units"] = vm.kmSayaci;
}
BENCHMARK(BM_Move);

void BM_DrivingPhysicsStep(benchmark::State& state) {
    Drive d;
    d.s.driver().setAxis(engine::axes::Vertical, 1);
    long long steps = 0;
    const AllocationCount count;
    for (auto _ : state) {
        d.s.engine().step(engine::Time::kFixedDeltaTime);
        ++steps;
    }
    // A whole frame of one physics step of the city with the coach driving and the traffic running.
    state.counters["allocations_per_frame"] = double(count.sinceStart()) / double(std::max(1LL, steps));
}
BENCHMARK(BM_DrivingPhysicsStep);

} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

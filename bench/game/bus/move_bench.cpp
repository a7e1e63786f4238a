// The vehicle model's per-step cost: one Move of the coach with its dashboard on, across the gears and
// the fuel units, and the trip controller's physics step that calls it. Heap allocations are counted by
// this program's own operator new, so the figure is what Move asks of the allocator per step; the labels
// it writes fit their strings' existing capacity, so the expected figure is 0.

#include "bus/bus_fixture.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "platform/physics/rigidbody.h"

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

/// A coach standing in a destination city with the engine running and the dashboard on.
struct Drive : sefer::test::BusWorld {
    sefer::test::Coach coach;
    Drive() {
        engine.log().setEcho(false);
        trip(34, 6);
        sefer::test::RigOptions rig;
        rig.gearSpeeds = {20, 40, 60, 80, 100, 120};
        rig.gearMultipliers = {6, 5, 4, 3, 2, 1};
        rig.fuelPerUnit = 0.001f;
        coach = loadCity(6, {}, rig);
        coach.vc->MotorAcKapa();
        simulate(1);
    }
};

void BM_Move(benchmark::State& state) {
    Drive d;
    sefer::VehicleManager& vm = *d.coach.vm;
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
    d.input.setAxisOverride("Vertical", 1);
    d.input.setAxisOverride("Horizontal", 0.1f);
    long long steps = 0;
    const AllocationCount count;
    for (auto _ : state) {
        d.step();
        ++steps;
    }
    // A whole frame of the small test city: physics, every behaviour, the null renderer.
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

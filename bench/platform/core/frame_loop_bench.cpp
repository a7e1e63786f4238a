// What the frame loop itself costs: 10 000 objects with an update step each, and the same with delayed
// calls and routines waiting on them.

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public engine::Behaviour {
public:
    float accumulated = 0;

protected:
    void update() override { accumulated += engine().time().deltaTime(); }
    void fixedUpdate() override { accumulated += 0.5f; }
};

class Waiter : public engine::Behaviour {
public:
    engine::Routine loop() {
        for (;;)
            co_await engine::nextFrame();
    }

protected:
    void start() override {
        startRoutine(loop());
        invokeRepeating(
            "tick", [] {}, 0.5f, 0.5f);
    }
};

void BM_FrameWithUpdaters(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        engine.activeScene().createObject("o").addComponent<Ticker>();
    engine.step();
    for (auto _ : state)
        engine.step();
    state.counters["objects"] = double(state.range(0));
    state.counters["ns_per_object"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdaters)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutinesAndDelayedCalls(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        engine.activeScene().createObject("o").addComponent<Waiter>();
    engine.step();
    for (auto _ : state)
        engine.step();
}
BENCHMARK(BM_FrameWithRoutinesAndDelayedCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state)
        engine.step();
}
BENCHMARK(BM_EmptyFrame);

} // namespace

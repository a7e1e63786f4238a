// What the frame loop itself costs: 10 000 objects with an update step each, and the same with delayed
// calls and routines waiting on them; and one object with 10³ to 10⁵ routines waiting on operations, a
// hundredth of which finish in each frame (a long skin pack list, one download routine per livery).

#include "platform/core/async_operation.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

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

/// Done once its frame has come.
class Countdown : public engine::AsyncOperation {
public:
    Countdown(const std::uint64_t& frame, std::uint64_t due) : m_frame(frame), m_due(due) {}
    bool isDone() const override { return m_frame >= m_due; }
    float progress() const override { return isDone() ? 1.0f : 0.0f; }

private:
    const std::uint64_t& m_frame;
    std::uint64_t m_due;
};

class Downloads : public engine::Behaviour {
public:
    engine::Routine wait(std::shared_ptr<engine::AsyncOperation> operation) {
        co_await engine::until(std::move(operation));
        // Like a finished download, the routine starts the next one and ends.
        startNext();
    }
    // Apart from wait(), whose body would otherwise call itself on every path: the compiler's warning of an
    // endless recursion does not see that each new routine suspends at its first co_await.
    void startNext() { startRoutine(wait(std::make_shared<Countdown>(frame, frame + 100))); }
    std::uint64_t frame = 0;
};

void BM_FrameWithManyRoutinesOnOneObject(benchmark::State& state) {
    engine::Engine engine;
    auto& downloads = engine.activeScene().createObject("o").addComponent<Downloads>();
    for (int i = 0; i < state.range(0); ++i)
        downloads.startRoutine(downloads.wait(std::make_shared<Countdown>(downloads.frame, 1 + i % 100)));
    engine.step();
    for (auto _ : state) {
        ++downloads.frame;
        engine.step();
    }
    state.counters["routines"] = double(downloads.routineCount());
    state.counters["ns_per_routine"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithManyRoutinesOnOneObject)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state)
        engine.step();
}
BENCHMARK(BM_EmptyFrame);

} // namespace

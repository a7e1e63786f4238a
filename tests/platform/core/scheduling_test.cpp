/*
 * Runs delayed calls and coroutine routines on a single Worker and checks when they run, how
 * often, and what stops them. The fixture makes the engine and the worker; a test starts
 * something, steps simulated time, then reads a call counter or the worker's log. No test waits on
 * the real clock, so the moment just before a call is due can be told from the moment it is due.
 */
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine::test {
namespace {

class Worker : public Behaviour {
public:
    std::vector<std::string> log;
    std::shared_ptr<AsyncOperation> awaited;

    Routine waitSeconds(float s) {
        log.push_back("begin");
        co_await seconds(s);
        // Logs the time in rounded hundredths of a second, so 1 s gives "after 100" and 0.05 s
        // gives "after 5", whatever small error the summed frame times carry.
        log.push_back("after " + std::to_string(std::lround(engine().time().time() * 100)));
    }
    Routine everyFrame() {
        for (int i = 0;; ++i) {
            // Logs before it waits, so starting the routine already gives "frame 0" and two steps
            // bring it to "frame 2".
            log.push_back("frame " + std::to_string(i));
            co_await nextFrame();
        }
    }
    Routine waitOperation() {
        // Set awaited before starting this routine: a routine runs at once up to its first wait,
        // which reads it here.
        co_await until(awaited);
        log.push_back("operation done");
    }
    Routine stopsItself() {
        co_await nextFrame();
        log.push_back("stopping");
        // The caller is itself one of the stopped routines. It still runs on to the next wait, but
        // is not resumed from there.
        stopAllRoutines();
        co_await nextFrame();
        log.push_back("never");
    }
};

class ManualOperation : public AsyncOperation {
public:
    bool done = false;
    bool isDone() const override { return done; }
    float progress() const override { return done ? 1.0f : 0.0f; }
};

struct Fixture : ::testing::Test {
    Engine engine;
    // Uses engine, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    Worker& worker = engine.activeScene().createObject("w").addComponent<Worker>();
    void stepTo(double seconds) {
        // The small margin allows for rounding in the sum of 0.01 s frames. Without it, a sum just
        // under 0.49 would take one more frame, reach 0.5 and fire the call that the test expects
        // not to have run yet.
        while (engine.time().time() + 1e-6 < seconds)
            engine.step(0.01f);
    }
};

TEST_F(Fixture, DelayedCallRunsOnceWhenItsTimeHasCome) {
    int calls = 0;
    worker.invoke(
        "Binmediler", [&] { ++calls; }, 0.5f);
    stepTo(0.49);
    EXPECT_EQ(calls, 0) << "just before the delay";
    EXPECT_TRUE(worker.isInvoking("Binmediler"));
    stepTo(0.5);
    EXPECT_EQ(calls, 1);
    stepTo(2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(worker.isInvoking("Binmediler"));
}

TEST_F(Fixture, RepeatingCallKeepsItsRateUntilCancelled) {
    int calls = 0;
    worker.invokeRepeating(
        "tick", [&] { ++calls; }, 0.1f, 0.2f);
    stepTo(1.0);
    EXPECT_EQ(calls, 5); // 0.1, 0.3, 0.5, 0.7, 0.9
    worker.cancelInvoke("tick");
    stepTo(2.0);
    EXPECT_EQ(calls, 5);
}

TEST_F(Fixture, DelayedCallsAndRoutinesOfADestroyedObjectNeverRun) {
    int calls = 0;
    worker.invoke(
        "later", [&] { ++calls; }, 0.05f);
    worker.startRoutine(worker.everyFrame());
    engine.activeScene().destroy(worker.gameObject());
    stepTo(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.activeScene().find("w"), nullptr);
}

TEST_F(Fixture, RoutineWaitsSimulatedSeconds) {
    worker.startRoutine(worker.waitSeconds(1.0f));
    EXPECT_EQ(worker.log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    stepTo(0.99);
    EXPECT_EQ(worker.log.size(), 1u);
    stepTo(1.0);
    ASSERT_EQ(worker.log.size(), 2u);
    EXPECT_EQ(worker.log[1], "after 100");
    EXPECT_EQ(worker.routineCount(), 0u);
}

TEST_F(Fixture, NextFrameResumesOncePerFrame) {
    worker.startRoutine(worker.everyFrame());
    engine.step();
    engine.step();
    EXPECT_EQ(worker.log, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
}

TEST_F(Fixture, RoutineResumesWhenItsOperationIsDone) {
    auto op = std::make_shared<ManualOperation>();
    worker.awaited = op;
    worker.startRoutine(worker.waitOperation());
    engine.runFrames(10);
    EXPECT_TRUE(worker.log.empty());
    op->done = true;
    engine.step();
    EXPECT_EQ(worker.log, (std::vector<std::string>{"operation done"}));
}

TEST_F(Fixture, RoutineThatStopsItselfEndsCleanly) {
    worker.startRoutine(worker.stopsItself());
    worker.startRoutine(worker.everyFrame());
    engine.runFrames(3);
    // everyFrame never ends by itself, so a count of 0 shows that stopAllRoutines ended the other
    // routine too.
    EXPECT_EQ(worker.routineCount(), 0u);
    EXPECT_EQ(std::count(worker.log.begin(), worker.log.end(), "never"), 0);
    EXPECT_EQ(std::count(worker.log.begin(), worker.log.end(), "stopping"), 1);
}

TEST_F(Fixture, DeactivatingTheObjectStopsItsRoutines) {
    worker.startRoutine(worker.everyFrame());
    engine.step();
    worker.gameObject().setActive(false);
    // Switching the object on again does not bring the routine back, so the log stays at "frame 1"
    // through the next three frames.
    worker.gameObject().setActive(true);
    engine.runFrames(3);
    EXPECT_EQ(worker.log, (std::vector<std::string>{"frame 0", "frame 1"}));
}

TEST_F(Fixture, StoppingOneRoutineByIdLeavesTheOthers) {
    RoutineId a = worker.startRoutine(worker.everyFrame());
    worker.startRoutine(worker.waitSeconds(0.05f));
    // Too late to prevent "frame 0", which was logged when the routine started.
    worker.stopRoutine(a);
    stepTo(0.1);
    EXPECT_EQ(worker.log, (std::vector<std::string>{"frame 0", "begin", "after 5"}));
}

} // namespace
} // namespace engine::test

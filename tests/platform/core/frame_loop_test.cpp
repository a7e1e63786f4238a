/*
 * Feeds an engine chosen frame times and checks how many fixed and frame steps come out, in which
 * order, and what a pause holds back. Small behaviours, a scene system and an engine service count
 * their callbacks or append a word to a journal. Each test steps the engine and then compares the
 * counts or the whole journal, so an extra, absent or misplaced phase fails it.
 */
#include "probe.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::test {
namespace {

class StepCounter : public Behaviour {
public:
    int fixedSteps = 0;
    int frames = 0;

protected:
    void fixedUpdate() override { ++fixedSteps; }
    void update() override { ++frames; }
};

struct RateCase {
    const char* what;
    float frameTime;
    int frames;
    int expectedFixedSteps;
};

TEST(FrameLoop, FiftyFixedStepsPerSimulatedSecondAtAnyFrameRate) {
    // Each row expects frames × frameTime / 0.02 fixed steps, rounded down: 144 frames of 1/144 s
    // make 1 s and so 50 steps, while a single frame of 0.0199 s makes none. The counts are
    // compared exactly, so rounding in the summed frame times must not cost the last step.
    const RateCase cases[] = {
        {"60 fps, one second", 1.0f / 60, 60, 50},    {"30 fps, one second", 1.0f / 30, 30, 50},
        {"144 fps, one second", 1.0f / 144, 144, 50}, {"50 fps, ten seconds", 1.0f / 50, 500, 500},
        {"just under one step", 0.0199f, 1, 0},
    };
    for (const auto& c : cases) {
        // A new engine for each row, so that time left over from one frame rate can't add a step
        // to the next.
        Engine engine;
        auto& counter = engine.activeScene().createObject("c").addComponent<StepCounter>();
        for (int i = 0; i < c.frames; ++i)
            engine.step(c.frameTime);
        EXPECT_EQ(counter.fixedSteps, c.expectedFixedSteps) << c.what;
        EXPECT_EQ(counter.frames, c.frames) << c.what;
    }
}

TEST(FrameLoop, AtMostFiveFixedStepsInOneLongFrame) {
    Engine engine;
    auto& counter = engine.activeScene().createObject("c").addComponent<StepCounter>();
    // At 0.02 s a step, 2 s would need 100 steps; five steps give 5 × 0.02 = 0.1 s of simulated
    // time.
    engine.step(2.0f);
    EXPECT_EQ(counter.fixedSteps, 5);
    EXPECT_NEAR(engine.time().time(), 0.1, 1e-6) << "simulated time is cut with the steps";
    // An ordinary frame adds exactly one step. Had the other 1.9 s been kept, this frame would
    // have more than one step to run.
    engine.step(0.02f);
    EXPECT_EQ(counter.fixedSteps, 6) << "no backlog is carried into the next frame";
}

TEST(FrameLoop, HeadlessSecondsAreFixedFrames) {
    Engine engine;
    auto& counter = engine.activeScene().createObject("c").addComponent<StepCounter>();
    // 3 s come out as 180 frames of 1/60 s, and as 3 / 0.02 = 150 fixed steps.
    engine.runSeconds(3.0);
    EXPECT_EQ(counter.frames, 180);
    EXPECT_EQ(counter.fixedSteps, 150);
    EXPECT_NEAR(engine.time().time(), 3.0, 1e-6);
}

// Records the phase of each step in one frame, including a delayed call, a routine and a scene system.
class PhaseRecorder : public Behaviour {
public:
    explicit PhaseRecorder(Journal& j) : m_j(j) {}
    Routine tick() {
        for (;;) {
            // The wait comes before the record, so starting the routine writes nothing and each
            // resume writes one word.
            co_await nextFrame();
            m_j.push_back("routine");
        }
    }

protected:
    void start() override {
        // The period is a little shorter than the tests' frames of 0.02 s, so a call is due in
        // each unpaused frame they check.
        invokeRepeating(
            "tick", [this] { m_j.push_back("invoke"); }, 0, 1.0f / 60);
        startRoutine(tick());
    }
    void fixedUpdate() override { m_j.push_back("fixed"); }
    void update() override { m_j.push_back("update"); }
    void lateUpdate() override { m_j.push_back("late"); }
    void onDestroy() override { m_j.push_back("destroy"); }

private:
    Journal& m_j;
};

class RecordingSystem : public SceneSystem {
public:
    explicit RecordingSystem(Scene&) {}
    // Must be set before the first step: the scene makes the system without a journal, and both
    // hooks use the pointer unchecked.
    Journal* journal = nullptr;
    void fixedStep(float) override { journal->push_back("system.fixed"); }
    void lateFrame(float) override { journal->push_back("system.late"); }
};

class RecordingService : public EngineService {
public:
    explicit RecordingService(Journal& j) : m_j(j) {}
    void beginFrame() override { m_j.push_back("input"); }
    void render(Scene&) override { m_j.push_back("render"); }
    void endFrame() override { m_j.push_back("end"); }

private:
    Journal& m_j;
};

TEST(FrameLoop, StepsRunInTheStatedOrder) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    engine.provide(std::make_unique<RecordingService>(j));
    Scene& scene = engine.activeScene();
    scene.system<RecordingSystem>().journal = &j;
    GameObject& o = scene.createObject("o");
    o.addComponent<PhaseRecorder>(j);
    engine.step(0.02f); // start; the first routine wait began this frame
    j.clear();
    engine.step(0.02f);
    EXPECT_EQ(j, (Journal{"input", "fixed", "system.fixed", "update", "invoke", "routine", "late",
                          "system.late", "render", "end"}));
    j.clear();
    // Only asks for destruction: the object still goes through every phase of this frame, and its
    // onDestroy comes after render and before endFrame.
    scene.destroy(o);
    engine.step(0.02f);
    EXPECT_EQ(j, (Journal{"input", "fixed", "system.fixed", "update", "invoke", "routine", "late",
                          "system.late", "render", "destroy", "end"}));
}

// The user interface that works a pause: it runs on while the rest of the scene stands still.
class PauseMenuRecorder : public PhaseRecorder {
public:
    using PhaseRecorder::PhaseRecorder;
    bool runsWhilePaused() const override { return true; }
};

TEST(FrameLoop, APausedFrameRunsOnlyWhatRunsWhilePausedAndTheRestGoesOnWhereItStood) {
    Journal game, menu;
    Engine engine;
    Scene& scene = engine.activeScene();
    scene.createObject("oyun").addComponent<PhaseRecorder>(game);
    scene.createObject("menu").addComponent<PauseMenuRecorder>(menu);
    engine.step(0.02f);
    engine.setPaused(true);
    game.clear();
    menu.clear();
    engine.runFrames(3);
    EXPECT_EQ(game, Journal{}) << "no fixed step, frame step, delayed call or routine of the game";
    EXPECT_EQ(menu, (Journal{"update", "routine", "late", "update", "routine", "late", "update", "routine",
                             "late"}))
        << "frames but no simulated time: its delayed calls are not due either";

    engine.setPaused(false);
    engine.step(0.02f);
    // A single fixed step: the three paused frames left no time to catch up on.
    EXPECT_EQ(game, (Journal{"fixed", "update", "invoke", "routine", "late"}));
}

} // namespace
} // namespace engine::test

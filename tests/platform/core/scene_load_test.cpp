/*
 * Registers small scene builders under build indices and checks lookup, loading at the end of a
 * frame and loading in the background. loadScene only notes the request and the next step swaps
 * the scenes, while loadSceneAsync returns an operation whose progress the tests watch as they
 * step. Probes made by the builders write to the fixture's journal, which shows what was awakened
 * or destroyed.
 */
#include "probe.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine::test {
namespace {

// Has no base class: a service need not take part in the frames for the engine to keep it across
// scene loads.
struct KeptService {
    int value = 0;
};

struct Catalogue : ::testing::Test {
    Journal journal; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    void SetUp() override {
        engine.catalogue().add(0, "start",
                               [this](Scene& s) { s.createObject("A").addComponent<Probe>(journal, "a"); });
        engine.catalogue().add(1, "menu", [this](Scene& s) {
            for (int i = 0; i < 4; ++i) {
                s.createObject("B" + std::to_string(i)).addComponent<Probe>(journal, "b").recordFrames =
                    false;
                s.setBuildProgress(float(i + 1) / 4);
            }
        });
        // The name is a digit on purpose: "1" must find index 37 by name and not index 1, which is
        // the menu.
        engine.catalogue().add(37, "1", [](Scene& s) { s.createObject("City"); });
    }
};

TEST_F(Catalogue, LookupsByNameAndIndex) {
    EXPECT_EQ(engine.catalogue().indexOf("1"), 37);
    EXPECT_EQ(engine.catalogue().indexOf("menu"), 1);
    EXPECT_EQ(engine.catalogue().indexOf("nope"), -1);
    EXPECT_EQ(engine.catalogue().entry(37)->name, "1");
    EXPECT_EQ(engine.catalogue().indices(), (std::vector<int>{0, 1, 37}));
}

TEST_F(Catalogue, LoadingASceneDestroysEveryObjectOfTheOldOneAndKeepsServices) {
    engine.provide(std::make_unique<KeptService>()).value = 7;
    engine.loadScene(0);
    engine.step();
    ASSERT_EQ(engine.activeScene().name(), "start");
    Ref<GameObject> a(engine.activeScene().find("A"));
    ASSERT_TRUE(a);
    engine.loadScene(1);
    EXPECT_EQ(engine.activeScene().name(), "start") << "the load takes effect at the end of the frame";
    engine.step();
    EXPECT_FALSE(a);
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_EQ(engine.activeScene().objectCount(), 4u);
    EXPECT_EQ(engine.get<KeptService>().value, 7);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.destroy"), 1);
}

TEST_F(Catalogue, UnknownSceneIsLoggedAndIgnored) {
    engine.loadScene(0);
    engine.step();
    engine.loadScene(99);
    // A string is looked up as a name even when it looks like a number, so this logs a different
    // message from the call above.
    engine.loadScene("99");
    engine.step();
    EXPECT_EQ(engine.activeScene().name(), "start");
    EXPECT_TRUE(engine.log().contains("no scene with build index 99"));
    EXPECT_TRUE(engine.log().contains("no scene named '99'"));
}

TEST_F(Catalogue, BackgroundLoadReportsProgressThenTakesOverWithoutInput) {
    engine.loadScene(0);
    engine.step();
    auto op = engine.loadSceneAsync("1");
    EXPECT_FALSE(op->isDone());
    EXPECT_LT(op->progress(), 1.0f);
    float last = op->progress();
    int frames = 0;
    // The limit of 100 frames makes a load that never finishes fail the test instead of hanging
    // it.
    while (!op->isDone() && frames < 100) {
        engine.step();
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        ++frames;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.activeScene().name(), "1");
    EXPECT_EQ(frames, 1) << "headless loads finish on the next frame, every time";
}

TEST_F(Catalogue, BackgroundLoadOnTheRealClockSwapsWhenTheWorkerIsDone) {
    // From here the builder runs on a worker and a step does not wait for it.
    engine.setDeterministicLoading(false);
    std::atomic<bool> release{false};
    // The builder reads release until it turns true. Use EXPECT and not ASSERT until then:
    // returning early would destroy the flag while the worker still reads it.
    engine.catalogue().add(2, "slow", [&](Scene& s) {
        s.createObject("slow");
        s.setBuildProgress(0.5f);
        while (!release)
            std::this_thread::yield();
    });
    auto op = engine.loadSceneAsync(2);
    // Waits for the builder's first progress report, with a limit on the number of tries.
    for (int i = 0; i < 1000 && op->progress() == 0.0f; ++i) {
        engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine.runFrames(5);
    EXPECT_FALSE(op->isDone()) << "the builder has not finished";
    // The builder's 0.5 shows as 0.5 × 0.9 = 0.45: building does not fill the whole range by
    // itself.
    EXPECT_NEAR(op->progress(), 0.45f, 1e-6);
    release = true;
    for (int i = 0; i < 1000 && !op->isDone(); ++i) {
        engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.activeScene().name(), "slow");
}

TEST_F(Catalogue, AwakeOfAnAsyncSceneRunsOnTheMainThreadAtActivation) {
    auto op = engine.loadSceneAsync(1);
    // One step is enough because loading is deterministic unless a test turns that off.
    engine.step();
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.awake"), 4);
}

} // namespace
} // namespace engine::test

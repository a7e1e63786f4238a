/*
 * Checks that tweens reach their targets, end and call their completions, and that the shortcuts
 * the tween system takes do not show in any pose. The first tests start tweens on one box, run the
 * engine for some simulated seconds and look at the transform. The TweenWrites tests step two
 * equal worlds side by side, where completions in the reference world keep it from skipping work,
 * and compare the results. They also count live tweens to see when an older turn is dropped and
 * when it has to stay.
 */
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace engine::test {
namespace {

struct Tweening : ::testing::Test {
    Engine engine;
    // Members are set up in the order they are declared: scene comes out of engine and box out of
    // scene, so this order must stay.
    Scene& scene = engine.activeScene();
    GameObject& box = scene.createObject("box");
    void run(double seconds) { engine.runSeconds(seconds); }
};

void expectNear(glm::vec3 a, glm::vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(Tweening, MoveReachesItsTargetWithOutQuadAndCallsItsCompletionOnce) {
    int completions = 0;
    Tweens::move(box, {10, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    run(0.5);
    // Out-quad: half the time covers three quarters of the way.
    EXPECT_NEAR(box.transform().position().x, 7.5f, 0.05f);
    // Brings the total to 1.1 s, past the 1 s duration, so the end does not hinge on a step
    // landing exactly on it.
    run(0.6);
    expectNear(box.transform().position(), {10, 0, 0});
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scene.system<TweenSystem>().count(), 0u);
}

TEST_F(Tweening, LinearEaseIsProportional) {
    Tweens::moveLocal(box, {0, 4, 0}, 2.0f).setEase(Ease::Linear);
    run(1.0);
    EXPECT_NEAR(box.transform().localPosition().y, 2.0f, 0.02f);
}

TEST_F(Tweening, LocalRotationTakesTheShortWayToTheEulerTarget) {
    box.transform().setLocalEulerAngles({0, 350, 0});
    Tweens::rotateLocal(box, {0, 10, 0}, 1.0f).setEase(Ease::Linear);
    run(0.5);
    // Half of the 20 degrees from 350 to 10 is 0, which may read as just under 360 or just over 0,
    // so both sides are accepted.
    const float y = box.transform().localEulerAngles().y;
    EXPECT_TRUE(y > 359.0f || y < 1.0f) << y; // through 0, not back through 180
    run(0.6);
    EXPECT_NEAR(box.transform().localEulerAngles().y, 10.0f, 1e-3);
}

TEST_F(Tweening, LookAtTurnsTheForwardAxisToThePoint) {
    box.transform().setPosition({0, 0, 0});
    Tweens::lookAt(box, {5, 0, 0}, 1.0f);
    run(1.1);
    expectNear(box.transform().forward(), {1, 0, 0});
}

TEST_F(Tweening, SideBySideTweensOnOneTransformLastUpdatedWins) {
    Tweens::move(box, {10, 0, 0}, 1.0f);
    // Each move writes the whole position, so the two do not blend: the one started later is
    // updated later and its value stays.
    Tweens::move(box, {0, 0, 10}, 1.0f);
    run(1.1);
    expectNear(box.transform().position(), {0, 0, 10});
}

TEST_F(Tweening, TweenOfADestroyedObjectEndsWithoutItsCompletion) {
    int completions = 0;
    Tweens::move(box, {1, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    // The fixture's box reference must not be used once the engine has run after this, so the
    // checks look only at the counter and the tween system.
    scene.destroy(box);
    run(2.0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(scene.system<TweenSystem>().count(), 0u);
}

TEST_F(Tweening, CompletionMayStartTheNextTween) {
    // A tween is started here from inside a completion. The second move sets off from (1, 0, 0)
    // when the first ends, so both are over after about 1 s of the 1.2 s run.
    Tweens::moveLocal(box, {1, 0, 0}, 0.5f).onComplete([&] { Tweens::moveLocal(box, {1, 1, 0}, 0.5f); });
    run(1.2);
    expectNear(box.transform().localPosition(), {1, 1, 0});
}

// One world of tweens started frame after frame: a car turning anew every frame (side by side with its
// earlier turns), a parent turned twice a frame with its child moved in world space in between.
struct Crowd {
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject& car = scene.createObject("car");
    GameObject& parent = scene.createObject("parent");
    GameObject& child = scene.createObject("child", &parent);
    GameObject& other = scene.createObject("other");

    /// With `everyWriteSeen`, a completion fires every frame, after which every write is computed.
    void frame(int i, bool everyWriteSeen) {
        const float f = float(i);
        // Each tween outlasts many frames while a new one starts in every frame, so several on the
        // same transform are alive at once.
        Tweens::lookAt(car, {10 * std::sin(f), 0, 10 * std::cos(f)}, 0.5f);
        Tweens::moveLocal(car, {f, 0, 2 * f}, 0.4f);
        Tweens::rotateLocal(parent, {0, 7 * f, 0}, 0.3f);
        Tweens::move(child, {1, f, 3}, 0.4f);
        // Overwrites the parent's earlier turn, yet that turn cannot be skipped: the child's
        // world-space move started in between needs the parent's rotation at that point to work
        // out a local position.
        Tweens::rotateLocal(parent, {3 * f, 0, 0}, 0.6f);
        if (everyWriteSeen)
            Tweens::moveLocal(other, {0, 0, 0}, 0).onComplete([] {});
        engine.step();
    }
};

TEST(TweenWrites, LeavingOutWritesThatLaterOnesOverwriteChangesNoPose) {
    Crowd fast, reference;
    for (int i = 0; i < 40; ++i) {
        fast.frame(i, false);
        reference.frame(i, true);
        // Compared exactly, with no tolerance, because a write that is left out must not alter
        // even the last bit of the final pose.
        ASSERT_EQ(fast.car.transform().localRotation(), reference.car.transform().localRotation()) << i;
        ASSERT_EQ(fast.car.transform().localPosition(), reference.car.transform().localPosition()) << i;
        ASSERT_EQ(fast.parent.transform().localRotation(), reference.parent.transform().localRotation()) << i;
        ASSERT_EQ(fast.child.transform().localPosition(), reference.child.transform().localPosition())
            << i << ": the child's move read the parent's first turn of the frame";
    }
}

// A car that starts a new turn every step: the reference's turns each call something at their end, so
// none of them may be dropped early and each is stepped to its end.
TEST(TweenWrites, ATurnStartedOverTheLastOneEndsItWithoutChangingThePose) {
    Crowd fast, reference;
    for (int i = 0; i < 60; ++i) {
        const glm::vec3 point{10 * std::sin(0.2f * float(i)), 0, 10};
        Tweens::lookAt(fast.car, point, 0.5f);
        Tweens::lookAt(reference.car, point, 0.5f).onComplete([] {});
        fast.engine.step();
        reference.engine.step();
        ASSERT_EQ(fast.car.transform().localRotation(), reference.car.transform().localRotation()) << i;
        // The new turn lasts at least as long as what remains of the old one and nothing reads the
        // car in between, so the old turn is dropped and one is left.
        ASSERT_EQ(fast.scene.system<TweenSystem>().count(fast.car), 1u) << i;
    }
    // Makes sure that the reference really piles up turns: each lives for 0.5 s, so those started
    // in the last half second are still there. Without this the comparison could pass with both
    // worlds dropping them.
    EXPECT_GT(reference.scene.system<TweenSystem>().count(reference.car), 20u);
}

TEST(TweenWrites, ATurnThatSomethingBetweenReadsOrThatOutlastsTheNewOneKeepsRunning) {
    struct Case {
        const char* what;
        std::function<void(Crowd&)> between;
        // Length of the first turn; the second lasts 0.5 s in each case. With 2 s the first would
        // still be turning the parent after the second has ended, so it has to be kept.
        float firstSeconds;
    };
    const Case cases[] = {
        {"a world-space move of a child in between",
         [](Crowd& c) {
             Tweens::move(c.child, {1, 2, 3}, 1);
         },
         0.5f},
        {"a completion in between",
         [](Crowd& c) {
             // The completion does nothing and sits on another object, but a completion can run
             // any code, including a read of the parent's pose, so the earlier turn must stay.
             Tweens::moveLocal(c.other, {1, 0, 0}, 1).onComplete([] {});
         },
         0.5f},
        {"the first one lasting longer", [](Crowd&) {}, 2.0f},
    };
    for (const Case& k : cases) {
        Crowd c;
        Tweens::rotateLocal(c.parent, {0, 90, 0}, k.firstSeconds);
        k.between(c);
        Tweens::rotateLocal(c.parent, {0, -90, 0}, 0.5f);
        // One step is enough to show whether the first turn was dropped, and it is far too short
        // for either turn to finish by itself.
        c.engine.step();
        EXPECT_EQ(c.scene.system<TweenSystem>().count(c.parent), 2u) << k.what;
    }
}

} // namespace
} // namespace engine::test

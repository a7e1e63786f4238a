/*
 * Checks an animator's named parameters and a walk cycle that is driven by one of them. The first
 * two tests use a bare Animator; the rest share a fixture that builds a small hierarchy and steps
 * the engine once so that the rest poses exist. Setting the bool "yurume" moves nothing by itself:
 * the engine has to run before weight, legs and body follow. Leg angles are measured against the
 * rest rotation, so a tilted rest pose does not disturb them.
 */
#include "platform/animation/animator.h"
#include "platform/animation/walk_cycle.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

TEST(Animator, ParametersReadAsWrittenAndUnwrittenOnesAsFalseOrZero) {
    Engine engine;
    Animator& a = engine.activeScene().createObject("yolcu").addComponent<Animator>();
    EXPECT_FALSE(a.getBool("yurume"));
    a.setBool("yurume", true);
    a.setBool("oturma", false);
    EXPECT_TRUE(a.getBool("yurume"));
    EXPECT_FALSE(a.getBool("oturma"));
    EXPECT_FALSE(a.getBool("Yurume")) << "names are exact";
    a.setBool("yurume", false);
    EXPECT_FALSE(a.getBool("yurume"));

    EXPECT_EQ(a.getFloat("hiz"), 0.0f);
    a.setFloat("hiz", 1.5f);
    EXPECT_EQ(a.getFloat("hiz"), 1.5f);
    EXPECT_FALSE(a.getBool("hiz")) << "a float and a bool of the same name are apart";
}

TEST(Animator, ATriggerIsConsumedOnce) {
    Engine engine;
    Animator& a = engine.activeScene().createObject("o").addComponent<Animator>();
    EXPECT_FALSE(a.consumeTrigger("dur"));
    a.setTrigger("dur");
    a.setTrigger("dur");
    EXPECT_TRUE(a.isTriggerSet("dur"));
    // isTriggerSet() above only looks, so the trigger is still there to consume.
    EXPECT_TRUE(a.consumeTrigger("dur"));
    EXPECT_FALSE(a.consumeTrigger("dur")) << "two sets before a read are one trigger";
    a.setTrigger("dur");
    a.resetTrigger("dur");
    EXPECT_FALSE(a.consumeTrigger("dur"));
}

/// A passenger as the city scene builds one: an animator on the root, a walk cycle on the model below it
/// with two legs in opposite phase and a body that bobs.
class Passenger : public ::testing::Test {
protected:
    Passenger() {
        Scene& s = engine.activeScene();
        animator = &root.addComponent<Animator>();
        GameObject& model = s.createObject("model", &root);
        GameObject& body = s.createObject("body", &model);
        body.transform().setLocalPosition({0, 1, 0});
        GameObject& left = s.createObject("leftLeg", &model);
        GameObject& right = s.createObject("rightLeg", &model);
        left.transform().setLocalEulerAngles({0, 0, 5}); // a rest pose that is not the identity
        walk = &model.addComponent<WalkCycle>();
        walk->parameter = "yurume";
        // The legs differ only in the last value, 0 against 0.5: half a cycle apart, which is why
        // a test can expect left = -right.
        walk->limbs = {{left.ref(), {1, 0, 0}, 30, 0}, {right.ref(), {1, 0, 0}, 30, 0.5f}};
        walk->body = body.ref();
        leftLeg = &left;
        rightLeg = &right;
        // The local reference hides the member of the same name, hence `this->`.
        this->body = &body;
        engine.step(); // start: rest poses are taken
        // The right leg was never turned, so the tests use the identity quaternion as its rest
        // pose.
        leftRest = left.transform().localRotation();
    }
    /// Signed swing of a leg about x: how far its foot (local -y) has moved forwards (+z).
    static float swing(const GameObject& leg, glm::quat rest) {
        // Multiplying by the inverse takes the rest pose out and leaves the swing. A turn by +30°
        // about x carries (0, -1, 0) to (0, -0.87, -0.5), which gives -30° here, in radians:
        // backwards is negative.
        const glm::vec3 foot = glm::inverse(rest) * leg.transform().localRotation() * glm::vec3(0, -1, 0);
        return std::atan2(foot.z, -foot.y);
    }

    // Must stay above `root`, whose initialiser uses it: members are built in the order they are
    // declared.
    Engine engine;
    GameObject& root = engine.activeScene().createObject("yolcu");
    Animator* animator = nullptr;
    WalkCycle* walk = nullptr;
    GameObject* leftLeg = nullptr;
    GameObject* rightLeg = nullptr;
    GameObject* body = nullptr;
    glm::quat leftRest{1, 0, 0, 0};
};

// The comparisons are exact, so at weight zero the poses may not pick up even a rounding error.
TEST_F(Passenger, StandsStillUntilTheBoolTurnsTrue) {
    engine.runSeconds(1.0);
    EXPECT_EQ(walk->weight(), 0.0f);
    EXPECT_EQ(leftLeg->transform().localRotation(), leftRest);
    EXPECT_EQ(rightLeg->transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(body->transform().localPosition(), glm::vec3(0, 1, 0));
}

TEST_F(Passenger, WalksWithLegsInOppositePhaseWhileTheBoolIsTrue) {
    animator->setBool("yurume", true);
    engine.runSeconds(0.4); // past the blend: full stride, a quarter and more into it
    EXPECT_EQ(walk->weight(), 1.0f);
    const float left = swing(*leftLeg, leftRest);
    const float right = swing(*rightLeg, glm::quat(1, 0, 0, 0));
    EXPECT_GT(std::abs(left), glm::radians(10.0f));
    EXPECT_NEAR(left, -right, 1e-4) << "opposite phase";
    EXPECT_GT(body->transform().localPosition().y, 1.0f);
    EXPECT_NEAR(body->transform().localPosition().x, 0.0f, 1e-6);

    // The limbs keep swinging: the sign of the left leg's swing changes within a stride.
    bool forwards = false, backwards = false;
    // Reaching 20° both ways, out of an amplitude of 30°, takes a real swing; `|=` remembers a
    // frame that got there.
    for (int i = 0; i < 70; ++i) {
        engine.step();
        forwards |= swing(*leftLeg, leftRest) > glm::radians(20.0f);
        backwards |= swing(*leftLeg, leftRest) < -glm::radians(20.0f);
    }
    EXPECT_TRUE(forwards && backwards);
}

TEST_F(Passenger, EasesBackToRestWhenTheBoolTurnsFalse) {
    animator->setBool("yurume", true);
    engine.runSeconds(1.0);
    animator->setBool("yurume", false);
    engine.runSeconds(0.1);
    EXPECT_GT(walk->weight(), 0.0f) << "still blending out";
    // With the 0.1 s already run this is longer than the whole blend, so the weight has to be
    // exactly zero.
    engine.runSeconds(walk->blendSeconds);
    EXPECT_EQ(walk->weight(), 0.0f);
    EXPECT_NEAR(swing(*leftLeg, leftRest), 0.0f, 1e-5);
    EXPECT_NEAR(swing(*rightLeg, glm::quat(1, 0, 0, 0)), 0.0f, 1e-5);
    EXPECT_NEAR(body->transform().localPosition().y, 1.0f, 1e-6);
}

// The walk cycle still lists the destroyed leg first and must go on to the right one. `leftLeg` is
// a plain pointer and must not be read after the destroy.
TEST_F(Passenger, ADestroyedLimbIsSkipped) {
    engine.activeScene().destroy(*leftLeg);
    animator->setBool("yurume", true);
    engine.runSeconds(0.4);
    EXPECT_GT(std::abs(swing(*rightLeg, glm::quat(1, 0, 0, 0))), glm::radians(10.0f));
}

} // namespace
} // namespace engine::test

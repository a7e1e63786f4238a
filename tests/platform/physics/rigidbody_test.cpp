/*
 * Moves rigid bodies through short scenarios and compares position, velocity and spin with values
 * that can be worked out on paper. Most tests place objects through the fixture, set a velocity or
 * push them, advance by fixed steps and then read the transform and the body. The interpolation
 * tests hand the engine frames of 0.03 s instead, which can end between two fixed steps, so that
 * the drawn pose differs from the simulated one. The last two tests build their own Engine, since
 * one compares two complete runs and the other changes scenes.
 */
#include "coach_rig.h"
#include "physics_fixture.h"

#include "platform/core/behaviour.h"
#include "platform/physics/sphere_collider.h"

#include <cmath>

namespace engine::test {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    /// A 2 kg ball floating free of gravity and drag.
    Rigidbody& ball(glm::vec3 position = glm::vec3(0)) {
        GameObject& o = scene().createObject("Ball");
        o.transform().setPosition(position);
        auto& rb = o.addComponent<Rigidbody>();
        // Two kilograms rather than one, so that modes that divide by the mass differ from those
        // that ignore it: in ForceModes a push of 4 ends at 2 m/s or at 4 m/s.
        rb.setMass(2);
        rb.setUseGravity(false);
        rb.setAngularDrag(0);
        o.addComponent<SphereCollider>(0.5f);
        return rb;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityStepByStep) {
    GameObject& crate = box("Crate", glm::vec3(0, 100, 0), glm::vec3(1), 5);
    // Velocity is updated before position, so step n moves the crate by n · g · dt². The drop is
    // about 5.003 m, where g t² / 2 would give 4.905 m; the tolerance of 1 mm tells the two apart.
    simulate(1);
    const Rigidbody& rb = *crate.getComponent<Rigidbody>();
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f) << "fifty steps of 0.02 s";
    // Semi-implicit Euler: y drops by g dt² (1 + 2 + … + 50).
    EXPECT_NEAR(crate.transform().position().y, 100 - 9.81f * 0.0004f * 1275, 1e-3f);
    EXPECT_EQ(world().stepCount(), 50u);
}

TEST_F(RigidbodyTest, DragScalesVelocityEachStep) {
    Rigidbody& rb = ball();
    rb.setVelocity(glm::vec3(10, 0, 0));
    rb.setAngularVelocity(glm::vec3(0, 4, 0));
    rb.setDrag(2);
    rb.setAngularDrag(5);
    simulate(0.2);
    // Ten steps scale by 0.96 and by 0.9 each, leaving about 6.65 m/s and 1.39 rad/s. A smooth
    // exponential decay would leave 6.70 and 1.47, outside the tolerance.
    EXPECT_NEAR(rb.velocity().x, 10 * std::pow(1 - 2 * 0.02f, 10), 1e-4f);
    EXPECT_NEAR(rb.angularVelocity().y, 4 * std::pow(1 - 5 * 0.02f, 10), 1e-4f);
    rb.setDrag(100); // 1 − drag · Δt below zero stops the body rather than turning it round
    step();
    // The raw factor is 1 − 100 · 0.02 = −1, which would send the ball back at about −6.65 m/s.
    // The clamp gives exactly zero, so no tolerance is needed.
    EXPECT_EQ(rb.velocity().x, 0);
}

TEST_F(RigidbodyTest, ForceModes) {
    struct Row {
        ForceMode mode;
        float expected; ///< velocity after one second of pushing 4 (each step for forces, once for the rest)
    };
    const Row rows[] = {
        {ForceMode::Force, 4 / 2.0f}, // 4 N on 2 kg for 1 s
        {ForceMode::Acceleration, 4}, // 4 m/s² for 1 s, whatever the mass
        {ForceMode::Impulse, 4 / 2.0f},
        {ForceMode::VelocityChange, 4},
    };
    for (const Row& r : rows) {
        Rigidbody& rb = ball();
        // A force lasts one step and must be given again before the next: 4 / 2 · 0.02 adds 0.04
        // m/s a step, 2 m/s after fifty. An impulse acts in full at once, so repeating it would
        // end fifty times too fast.
        const bool continuous = r.mode == ForceMode::Force || r.mode == ForceMode::Acceleration;
        for (int i = 0; i < 50; ++i) {
            if (continuous || i == 0)
                rb.addForce(glm::vec3(4, 0, 0), r.mode);
            step();
        }
        EXPECT_NEAR(rb.velocity().x, r.expected, 1e-3f) << int(r.mode);
        // The next row starts its ball at the same origin, so this one is removed, with a step in
        // between, before it can get in the way.
        scene().destroy(rb.gameObject());
        step();
    }
}

TEST_F(RigidbodyTest, ForceAwayFromTheCentreOfMassTurnsTheBody) {
    Rigidbody& rb = ball();
    step();
    // The impulse gives 10 / 2 = 5 m/s along z. Its arm is (1, 0, 0), and the cross product with
    // (0, 0, 10) is (0, −10, 0), hence the negative spin about y.
    rb.addForceAtPosition(glm::vec3(0, 0, 10), glm::vec3(1, 0, 0), ForceMode::Impulse);
    step();
    EXPECT_NEAR(rb.velocity().z, 5, 1e-3f);
    EXPECT_LT(rb.angularVelocity().y, -1) << "pushed forward on its right side, it turns left";
    rb.setAngularVelocity(glm::vec3(0));
    rb.addTorque(glm::vec3(0, 3, 0), ForceMode::VelocityChange);
    step();
    EXPECT_NEAR(rb.angularVelocity().y, 3, 1e-4f);
}

TEST_F(RigidbodyTest, TeleportByTransformKeepsVelocity) {
    Rigidbody& rb = ball();
    rb.setVelocity(glm::vec3(1, 0, 0));
    simulate(1);
    rb.transform().setPosition(glm::vec3(50, 0, 0));
    simulate(1);
    EXPECT_NEAR(rb.transform().position().x, 51, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushes) {
    floor();
    GameObject& crate = box("Crate", glm::vec3(2, 0.5f, 0), glm::vec3(1), 50);
    GameObject& plough = box("Plough", glm::vec3(0, 0.5f, 0), glm::vec3(1, 1, 3), 1, true);
    simulate(0.5);
    for (int i = 0; i < 100; ++i) {
        // Each move of 0.04 m in a step of 0.02 s amounts to 2 m/s, and a hundred of them to 4 m.
        // The faces start 1 m apart, so contact comes after about 25 steps; at the end the
        // plough's front is at 4.5.
        plough.transform().translate(glm::vec3(0.04f, 0, 0), Transform::Space::World);
        step();
    }
    EXPECT_NEAR(plough.transform().position().x, 4, 1e-4f) << "nothing pushes a kinematic body back";
    EXPECT_NEAR(plough.getComponent<Rigidbody>()->velocity().x, 2, 1e-3f) << "its velocity follows the moves";
    EXPECT_GT(crate.transform().position().x, 4.4f) << "the crate is pushed ahead";
}

TEST_F(RigidbodyTest, FrozenAxesStayPut) {
    Rigidbody& rb = ball();
    rb.setConstraints(Rigidbody::FreezePositionY | Rigidbody::FreezeRotation);
    rb.setUseGravity(true);
    // Applied 1 m above the centre, the impulse would spin a free ball about z. With rotation
    // frozen it leaves 3 / 2 = 1.5 m/s along x, while gravity is back on to pull against the
    // frozen y.
    rb.addForceAtPosition(glm::vec3(3, 0, 0), glm::vec3(0, 1, 0), ForceMode::Impulse);
    simulate(1);
    EXPECT_NEAR(rb.transform().position().y, 0, 1e-5f);
    EXPECT_GT(rb.transform().position().x, 1);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0, 1e-6f);
}

TEST_F(RigidbodyTest, InterpolatedBodyIsDrawnBetweenItsLastTwoSteps) {
    Rigidbody& rb = ball();
    rb.setInterpolation(Rigidbody::Interpolation::Interpolate);
    rb.setVelocity(glm::vec3(1, 0, 0));
    // Frames of 0.03 s: the drawn pose trails the simulated one by less than a step.
    for (int i = 0; i < 10; ++i)
        engine.step(0.03f);
    const double simulated = double(engine.time().fixedStepCount()) * Time::kFixedDeltaTime;
    const float drawn = rb.transform().position().x;
    EXPECT_LE(drawn, simulated + 1e-4);
    EXPECT_GE(drawn, simulated - Time::kFixedDeltaTime - 1e-4);
    // The pose is blended between the last two steps by the time left over, which comes to the
    // clock minus one step: about 0.30 − 0.02 = 0.28 m at 1 m/s.
    EXPECT_NEAR(drawn, engine.time().time() - Time::kFixedDeltaTime, 1e-3) << "one step behind the clock";
    for (int i = 0; i < 10; ++i)
        engine.step(0.03f);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-5f) << "drawing does not disturb the simulation";
}

// A behaviour that moves its object once, in its update: between the frame's physics steps and the
// drawing, where road assistance sets a coach down.
class TeleportInUpdate : public Behaviour {
public:
    // Set after addComponent and read when update first runs, so it must be filled in before the
    // next frame.
    glm::vec3 to{0};
    const char* typeName() const override { return "TeleportInUpdate"; }

protected:
    void update() override {
        if (!m_done)
            transform().setPosition(to);
        m_done = true;
    }

private:
    bool m_done = false;
};

TEST_F(RigidbodyTest, InterpolatedBodyTeleportedInAnUpdateStaysWhereItWasPut) {
    Rigidbody& rb = ball();
    rb.setInterpolation(Rigidbody::Interpolation::Interpolate);
    rb.setVelocity(glm::vec3(1, 0, 0));
    for (int i = 0; i < 10; ++i)
        engine.step(0.03f);
    rb.gameObject().addComponent<TeleportInUpdate>().to = glm::vec3(50, 0, 0);
    for (int i = 0; i < 10; ++i)
        engine.step(0.03f);
    // Were the drawn pose to overwrite the move, x would be near 0.6. The tolerance covers the
    // one-step lag and the part of the first frame that passes before the update.
    EXPECT_NEAR(rb.transform().position().x, 50.3f, 0.05f) << "on from the new place at 1 m/s";
    EXPECT_NEAR(rb.velocity().x, 1, 1e-4f);
}

TEST_F(RigidbodyTest, CentreOfMassFollowsTheColliders) {
    GameObject& o = scene().createObject("Hammer");
    auto& rb = o.addComponent<Rigidbody>();
    GameObject& head = scene().createObject("Head", &o);
    head.transform().setLocalPosition(glm::vec3(0, 2, 0));
    head.addComponent<BoxCollider>(glm::vec3(1));
    GameObject& handle = scene().createObject("Handle", &o);
    handle.addComponent<BoxCollider>(glm::vec3(1));
    step();
    EXPECT_NEAR(rb.centerOfMass().y, 1, 1e-5f) << "two equal boxes: halfway";
    rb.setCenterOfMass(glm::vec3(0, 2, 0));
    // The step checks that a centre set by hand is not worked out again from the colliders, which
    // would bring back 1.
    step();
    EXPECT_NEAR(rb.centerOfMass().y, 2, 1e-5f);
    EXPECT_NEAR(rb.worldCenterOfMass().y, o.transform().position().y + 2, 1e-4f);
}

TEST_F(RigidbodyTest, WorldFollowsEnableDisableAndGravity) {
    world().setGravity(glm::vec3(0));
    EXPECT_EQ(world().gravity(), glm::vec3(0));
    GameObject& crate = box("Crate", glm::vec3(0, 10, 0), glm::vec3(1), 5);
    box("Kerb", glm::vec3(5, 0, 0), glm::vec3(1));
    simulate(1);
    EXPECT_EQ(world().bodyCount(), 1u);
    EXPECT_EQ(world().colliderCount(), 2u);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 10) << "no gravity, no fall";
    // The counts must change at once, with no step in between. The kerb has no Rigidbody, so it
    // counts as a collider but not as a body.
    crate.setActive(false);
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_EQ(world().colliderCount(), 1u);
    crate.setActive(true);
    world().setGravity(glm::vec3(0, PhysicsWorld::kGravity, 0));
    simulate(1);
    EXPECT_EQ(world().bodyCount(), 1u);
    EXPECT_LT(crate.transform().position().y, 6);
}

/// Runs a pile of boxes and a coach braking through a turn; returns where everything ended up.
std::vector<glm::vec3> pileAndCoach() {
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject& ground = scene.createObject("Floor");
    ground.transform().setPosition(glm::vec3(0, -0.5f, 0));
    ground.addComponent<BoxCollider>(glm::vec3(400, 1, 400));
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 8; ++i) {
        GameObject& b = scene.createObject("Box");
        // Each box starts 5 cm above the one below, shifted 0.1 m and turned 7° further, so the
        // stack lands in many uneven contacts where a small difference in solving order can grow.
        b.transform().setPosition(glm::vec3(20 + 0.1f * float(i), 0.5f + 1.05f * float(i), 0));
        b.transform().setEulerAngles(glm::vec3(0, 7.0f * float(i), 0));
        b.addComponent<Rigidbody>().setMass(10);
        b.addComponent<BoxCollider>(glm::vec3(1));
        boxes.push_back(&b);
    }
    CoachRig coach = buildCoach(scene, CoachLayout{});
    coach.body->setVelocity(glm::vec3(0, 0, 10));
    coach.steer(15);
    // Thirty simulated seconds, five fixed steps to a frame; the brakes come on halfway, at 15 s.
    for (int i = 0; i < 300; ++i) {
        if (i == 150)
            coach.brake(6000);
        engine.step(0.1f);
    }
    std::vector<glm::vec3> out;
    out.reserve(boxes.size());
    for (GameObject* b : boxes)
        out.push_back(b->transform().position());
    out.push_back(coach.root->transform().position());
    out.push_back(coach.root->transform().eulerAngles());
    return out;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameSimulation) {
    const auto first = pileAndCoach();
    const auto second = pileAndCoach();
    ASSERT_EQ(first.size(), second.size());
    // Compared without tolerance, since equal inputs must give equal floats. Items 0 to 7 are the
    // boxes, 8 the coach's position and 9 its angles.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "item " << i;
}

TEST(PhysicsScenes, EachSceneHasItsOwnWorldBuiltOnLoad) {
    Engine engine;
    auto build = [](Scene& s) {
        GameObject& crate = s.createObject("Crate");
        crate.transform().setPosition(glm::vec3(0, 10, 0));
        crate.addComponent<Rigidbody>();
        crate.addComponent<BoxCollider>();
    };
    engine.catalogue().add(1, "first", build);
    engine.catalogue().add(2, "second", build);
    engine.loadScene(1);
    engine.runSeconds(1);
    PhysicsWorld* first = engine.activeScene().findSystem<PhysicsWorld>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bodyCount(), 1u);
    auto load = engine.loadSceneAsync(2); // built on a worker thread
    while (!load->isDone())
        engine.step();
    engine.runSeconds(1);
    // Looked up again because the world belongs to its scene. One body here means that the first
    // scene's crate was not carried over.
    PhysicsWorld* second = engine.activeScene().findSystem<PhysicsWorld>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->bodyCount(), 1u);
    EXPECT_LT(engine.activeScene().find("Crate")->transform().position().y, 6);
}

} // namespace
} // namespace engine::test

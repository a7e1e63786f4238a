/*
 * Drives whole coaches over a floor and judges the wheel collider by what it does to them: body
 * speed and position, wheel rpm, suspension length, pose and ground hit. The usual order is
 * ground, coach, a settling run, then torque, brake or steering, so that the drop onto the springs
 * does not mix into the measurements. The parameterised tests repeat for several layouts, while
 * the readout test follows one default coach from rest through steering and driving to being
 * lifted off the ground.
 */
#include "coach_rig.h"
#include "physics_fixture.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::test {
namespace {

// Multiplying km/h by this gives m/s: 60 becomes about 16.7 and 150 about 41.7.
constexpr float kKmh = 1 / 3.6f;

// Every bound in these tests must hold for all layouts instantiated below: two and three axles,
// stiff and default springs.
class WheelColliderTest : public PhysicsTest, public ::testing::WithParamInterface<CoachLayout> {};

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST_P(WheelColliderTest, RestsStillWithSpringsAtTargetForTenMinutes) {
    floor();
    CoachRig coach = buildCoach(scene(), GetParam(), glm::vec3(0, 0.05f, 0));
    simulate(60); // settles from the drop: the springs, and the pitch the tyres hold at the ground
    const glm::vec3 settled = coach.root->transform().position();
    // The target is a fraction of the travel counted from full extension, but suspensionLength
    // grows towards full extension, hence the 1 minus. A target of 0.5 means half the suspension
    // distance.
    const float target = (1 - GetParam().spring.targetPosition) * coach.wheels[0]->suspensionDistance();
    float fastest = 0, farthest = 0;
    for (int minute = 0; minute < 10; ++minute) {
        for (int second = 0; second < 60; ++second) {
            simulate(1);
            fastest = std::max(fastest, glm::length(coach.body->velocity()));
            // Distance from the settled pose catches what the speed bound cannot: a creep of 1e-4
            // m/s passes as still but adds up to 6 cm in 600 s.
            farthest = std::max(farthest, glm::length(coach.root->transform().position() - settled));
        }
    }
    EXPECT_LT(fastest, 1e-3f) << "no jitter: the body stands still";
    EXPECT_LT(farthest, 5e-3f) << "no creep and no sinking over ten minutes";
    for (const WheelCollider* w : coach.wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->suspensionLength(), target, 0.03f) << "the spring rests at its target";
    }
}

TEST_P(WheelColliderTest, AcceleratesUnderMotorTorque) {
    floor();
    CoachRig coach = buildCoach(scene(), GetParam());
    simulate(2);
    const float z0 = coach.root->transform().position().z;
    coach.drive(3000);
    simulate(10);
    // 2 × 3000 N m at 0.5 m give 12 kN against 15 t: about 0.8 m/s², less rolling resistance.
    EXPECT_GT(coach.forwardSpeed(), 6.0f);
    // Without losses, ten seconds at 0.8 m/s² give 8 m/s and 40 m, so these bounds leave room for
    // resistance only downwards.
    EXPECT_LT(coach.forwardSpeed(), 8.5f);
    EXPECT_GT(coach.root->transform().position().z - z0, 30.0f);
    EXPECT_NEAR(coach.root->transform().position().x, 0, 0.1f) << "straight on";
    EXPECT_GT(coach.root->transform().up().y, 0.99f);
    EXPECT_GT(coach.driven[0]->rpm(), 0);
}

TEST_P(WheelColliderTest, StopsFromSixtyUnderFullBrakeInTensOfMetres) {
    floor();
    CoachRig coach = buildCoach(scene(), GetParam());
    simulate(2);
    // Only the body's velocity is set, so the next second lets the wheels take up the road speed.
    // The start point is read after it, which keeps that stretch out of the braking distance.
    coach.body->setVelocity(glm::vec3(0, 0, 60 * kKmh));
    simulate(1);
    const float z0 = coach.root->transform().position().z;
    coach.brake(10000);
    double t = 0;
    // The time limit ends the loop for a coach that never stops; the check on t then fails.
    while (coach.forwardSpeed() > 0.05f && t < 30) {
        simulate(0.1);
        t += 0.1;
    }
    const float distance = coach.root->transform().position().z - z0;
    // By v²/2d from 16.7 m/s, 15 m and 50 m stand for mean decelerations of about 9.3 and 2.8
    // m/s².
    EXPECT_GT(distance, 15.0f);
    EXPECT_LT(distance, 50.0f);
    EXPECT_LT(t, 10.0);
    simulate(5); // the body rocks back on its springs
    const glm::vec3 stopped = coach.root->transform().position();
    simulate(20);
    EXPECT_LT(glm::length(coach.root->transform().position() - stopped), 5e-3f) << "held by the brakes";
}

TEST_P(WheelColliderTest, TurnsAtLowSpeedOnTheCircleOfItsWheelbase) {
    floor();
    CoachRig coach = buildCoach(scene(), GetParam());
    const float steer = 20;
    coach.steer(steer);
    simulate(1);
    // Hold about 3 m/s, then trace one full turn with the middle of the rear axle(s).
    auto hold = [&] {
        // The torque is proportional to the speed error and saturates at 0.75 m/s: at 2.5 m/s it
        // is 2000 N m, and above 3 m/s it turns negative and slows the coach.
        coach.drive(std::clamp((3.0f - coach.forwardSpeed()) * 4000.0f, -3000.0f, 3000.0f));
        simulate(0.1);
    };
    // Thirty seconds of holding bring the coach onto a steady circle before the path is recorded.
    for (int i = 0; i < 300; ++i)
        hold();
    std::vector<glm::vec3> path;
    float turned = 0;
    glm::vec3 heading = coach.root->transform().forward();
    while (turned < glm::two_pi<float>() && path.size() < 2000) {
        hold();
        const glm::vec3 now = coach.root->transform().forward();
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
        // so it is clamped. The angle has no sign; the side of the turn is checked by the centre
        // at the end.
        turned += std::acos(std::clamp(glm::dot(heading, now), -1.0f, 1.0f));
        heading = now;
        path.push_back(coach.rearAxlePoint());
    }
    ASSERT_GE(turned, glm::two_pi<float>()) << "the coach goes round";
    // The mean of the points is the circle's centre only because they cover one full turn at a
    // nearly constant speed, and so lie evenly spaced.
    glm::vec3 centre(0);
    for (glm::vec3 p : path)
        centre += p;
    centre /= float(path.size());
    float radius = 0;
    for (glm::vec3 p : path)
        radius += glm::length(glm::vec2(p.x - centre.x, p.z - centre.z));
    radius /= float(path.size());
    // The turning centre lies on the line of the rear axle, so its radius is wheelbase /
    // tan(steer): 6 m at 20 degrees would give about 16.5 m.
    const float expected = GetParam().wheelbase() / std::tan(glm::radians(steer));
    EXPECT_NEAR(radius, expected, 0.2f * expected);
    EXPECT_GT(centre.x, 0) << "a positive steer angle turns right";
}

TEST_P(WheelColliderTest, FullTorqueAndFullSteerAtOneFiftyStayFiniteAndAboveTheRoad) {
    meshFloor(0, 4000, 25);
    CoachRig coach = buildCoach(scene(), GetParam());
    simulate(2);
    coach.body->setVelocity(glm::vec3(0, 0, 150 * kKmh));
    coach.drive(5000);
    coach.steer(30);
    float lowest = 1e9f;
    for (int i = 0; i < 150; ++i) {
        simulate(0.1);
        // These checks must come before the minimum is taken: std::min(lowest, NaN) returns
        // lowest, so a NaN height would go unnoticed.
        ASSERT_TRUE(finite(coach.root->transform().position()));
        ASSERT_TRUE(finite(coach.body->velocity()));
        ASSERT_TRUE(finite(coach.body->angularVelocity()));
        for (const WheelCollider* w : coach.wheels)
            ASSERT_TRUE(std::isfinite(w->rpm()));
        lowest = std::min(lowest, coach.lowestCorner());
    }
    // A soft coach rolls over at this speed; its box may dig in for a step where it lands, never through.
    EXPECT_GT(lowest, -0.3f) << "the body never sinks through the road";
    // The looser bound above covers the landing; by the end the box must be back within 5 cm of
    // the surface.
    EXPECT_GT(coach.lowestCorner(), -0.05f);
}

CoachLayout layout(std::string name, int axles, JointSpring spring = {250000, 25000, 0.5f},
                   float comHeight = 1.1f) {
    CoachLayout s;
    s.name = std::move(name);
    s.axles = axles;
    s.spring = spring;
    s.centerOfMassHeight = comHeight;
    return s;
}

// The layout's name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Coaches, WheelColliderTest,
                         ::testing::Values(layout("TwoAxles", 2), layout("ThreeAxles", 3),
                                           // The default suspension, far too soft for 15 t: still at
                                           // the target at rest, but it holds the coach upright only
                                           // with a low centre of mass (its roll stiffness must beat
                                           // weight × height).
                                           layout("TwoAxlesDefaultSprings", 2, JointSpring{}, 0.6f),
                                           layout("ThreeAxlesDefaultSprings", 3, JointSpring{}, 0.6f)),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

class WheelReadoutTest : public PhysicsTest {};

TEST_F(WheelReadoutTest, PoseHitAndSpinFollowTheSuspensionSteeringAndGround) {
    GameObject& ground = floor();
    CoachRig coach = buildCoach(scene(), CoachLayout{});
    simulate(5);
    WheelCollider& w = *coach.front[0];
    glm::vec3 p;
    glm::quat q;
    w.getWorldPose(p, q);
    const glm::vec3 mount = w.transform().position();
    EXPECT_NEAR(p.y, mount.y - 0.15f, 0.01f) << "the wheel hangs at the spring's target";
    EXPECT_NEAR(glm::distance(glm::vec2(p.x, p.z), glm::vec2(mount.x, mount.z)), 0, 1e-3f);

    WheelHit hit;
    ASSERT_TRUE(w.getGroundHit(hit));
    EXPECT_EQ(hit.collider, ground.getComponent<BoxCollider>());
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    // At rest the spring force equals the weight of the mass this wheel carries.
    EXPECT_NEAR(hit.force, w.sprungMass() * 9.81f, 0.02f * hit.force) << "the spring carries its share";
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);

    coach.steer(30);
    step();
    w.getWorldPose(p, q);
    const glm::vec3 heading = q * glm::vec3(0, 0, 1);
    // The coach still stands facing +z, so the steered wheel must point along (0.5, 0, 0.87) in
    // the world; 0.999 allows about 2.6 degrees of error.
    EXPECT_GT(glm::dot(heading, glm::vec3(std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f)))),
              0.999f);

    coach.steer(0);
    coach.drive(3000);
    const glm::quat before = [&] {
        glm::vec3 unused;
        glm::quat r;
        coach.driven[0]->getWorldPose(unused, r);
        return r;
    }();
    simulate(1);
    glm::vec3 unused;
    glm::quat after;
    coach.driven[0]->getWorldPose(unused, after);
    // q and -q are the same rotation, hence the abs. The dot product is the cosine of half the
    // angle, so the wheel must have turned by more than about 1.6 degrees.
    EXPECT_LT(std::abs(glm::dot(before, after)), 0.9999f) << "a driven wheel turns";
    // With a 0.5 m radius, about 19.1 rpm corresponds to 1 m/s.
    EXPECT_NEAR(coach.driven[0]->rpm() * glm::two_pi<float>() / 60 * 0.5f, coach.forwardSpeed(), 0.05f)
        << "rolling: the tyre's surface moves with the ground";

    coach.root->transform().setPosition(coach.root->transform().position() + glm::vec3(0, 5, 0));
    step();
    EXPECT_FALSE(w.isGrounded());
    EXPECT_FALSE(w.getGroundHit(hit));
    EXPECT_FLOAT_EQ(w.suspensionLength(), w.suspensionDistance()) << "in the air the wheel hangs fully out";
}

} // namespace
} // namespace engine::test

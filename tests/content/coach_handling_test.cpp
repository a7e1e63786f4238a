// The four coaches drive as coaches do, in a trip and in the test drive, through the player's own inputs
// on a level dry floor: they stop within the distances and at the deceleration that coach brakes must
// reach (0.15 v + v²/130 metres, a mean fully developed deceleration of 5 m/s²) without locking a wheel
// and also with the drive held; they sweep a circle at full lock inside the 12.5 m / 5.3 m ring; they pull
// away as laden coaches do; they keep to the top speed the garage shows and reverse at a walk; they stay
// on their wheels in a lane change at 80 km/h and a full-lock turn at 30. Then the controls: the steering
// ramps and its lock shrinks with speed, the engine switched off drives nothing, one brake press sounds
// once.

#include "support/handling_rig.h"

#include "bus/driver_controls.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "garage/garaj_yoneticisi.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/axes.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "state/coach_models.h"
#include "state/scene_indices.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace sefer::test {
namespace {

/// The stopping distance coach brakes must reach from `kmh`: 0.15 v + v² / 130.
float brakingRule(float kmh) {
    return 0.15f * kmh + kmh * kmh / 130;
}

using Case = std::tuple<const char*, RigCoach>;

class CoachHandling : public ::testing::TestWithParam<Case> {
protected:
    const CoachModel& model() const { return *findCoachModel(std::get<0>(GetParam())); }
    RigCoach coach() const { return std::get<1>(GetParam()); }
};

TEST_P(CoachHandling, StopsWithinTheRuleWithoutLockingAWheelEvenWithTheDriveHeld) {
    for (const float kmh : {60.0f, 80.0f}) {
        for (const bool throttle : {false, true}) {
            SCOPED_TRACE(std::to_string(int(kmh)) + " km/h" + (throttle ? ", the drive held" : ""));
            HandlingRig rig(model(), coach());
            const StopFigures stop = rig.stopFrom(kmh, throttle);
            ASSERT_TRUE(stop.stopped);
            EXPECT_LE(stop.distance, brakingRule(kmh));
            EXPECT_GE(stop.meanDecel, 5.0f);
            EXPECT_LE(stop.longestLock, 0.2f) << "no wheel locks for more than a moment";
            EXPECT_LT(stop.lateralDrift, 0.5f) << "straight on under the brakes";
        }
    }
}

TEST_P(CoachHandling, SweepsItsCircleAtFullLockInsideTheRing) {
    HandlingRig rig(model(), coach());
    const CircleFigures circle = rig.fullLockCircle();
    EXPECT_LE(circle.outer, 12.5f);
    EXPECT_GE(circle.inner, 5.3f);
}

TEST_P(CoachHandling, KeepsToTheGaragesTopSpeedAndReversesAtAWalk) {
    HandlingRig rig(model(), coach());
    const float top = rig.topSpeed(false, 150);
    EXPECT_LE(top, 100.5f);
    EXPECT_NEAR(top, float(topSpeed(model())), 1.5f) << "what the garage shows is what the coach does";
    EXPECT_LE(rig.topSpeed(true, 40), 16.0f);
}

TEST_P(CoachHandling, StaysOnItsWheelsInALaneChangeAndAFullLockTurn) {
    for (const bool lane : {true, false}) {
        SCOPED_TRACE(lane ? "lane change at 80 km/h" : "full lock at 30 km/h");
        HandlingRig rig(model(), coach());
        const ManoeuvreFigures f = lane ? rig.laneChange(80) : rig.fullLockTurn(30, 8);
        EXPECT_EQ(f.liftedSteps, 0) << "no wheel lifts";
        EXPECT_GT(f.minUp, 0.97f) << "leans, no more";
        EXPECT_GT(f.headingTurn, lane ? 2.0f : 60.0f) << "it did turn";
    }
}

TEST_P(CoachHandling, PullsAwayAsALadenCoach) {
    HandlingRig rig(model(), coach());
    const float to50 = rig.accelerateTo(50, 60);
    const float to80 = to50 + rig.accelerateTo(80, 60);
    EXPECT_GE(to50, 10.0f);
    EXPECT_LE(to50, 16.0f);
    EXPECT_GE(to80, 25.0f);
    EXPECT_LE(to80, 40.0f);
}

INSTANTIATE_TEST_SUITE_P(Models, CoachHandling,
                         ::testing::Combine(::testing::Values("Fortliner", "Travel", "Serta", "Starcity"),
                                            ::testing::Values(RigCoach::Trip, RigCoach::TestDrive)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == RigCoach::Trip ? "Trip" : "TestDrive");
                         });

TEST(CoachGarage, ShowsEachModelsTopSpeedFromTheModelTable) {
    Scenario s;
    s.bootToMenu();
    ASSERT_TRUE(s.driver().open(scenes::Garaj));
    const auto* garage = s.engine().activeScene().findObjectOfType<GarajYoneticisi>();
    ASSERT_NE(garage, nullptr);
    ASSERT_EQ(garage->otobusler.size(), garage->hizlar.size());
    for (std::size_t i = 0; i < garage->otobusler.size(); ++i) {
        const CoachModel* m = findCoachModel(garage->otobusler[i]->name());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(garage->hizlar[i], topSpeed(*m)) << m->name;
        EXPECT_LE(garage->hizlar[i], 100) << m->name;
    }
}

TEST(CoachEngineOff, SwitchingTheEngineOffWithTheDriveHeldDrivesNothingAndTheBrakeStillActs) {
    HandlingRig rig(starterCoach(), RigCoach::Trip);
    rig.accelerateTo(12);
    const float before = rig.speed();
    rig.trip()->MotorAcKapa();
    ASSERT_FALSE(rig.trip()->motor);
    float fastest = 0;
    for (int i = 0; i < 500; ++i) {
        rig.step(0, 1, false); // the drive still held
        fastest = std::max(fastest, rig.speed());
    }
    EXPECT_LE(fastest, before + 0.05f) << "no runaway: it rolls out";
    for (const engine::WheelCollider* w : rig.wheels())
        EXPECT_EQ(w->motorTorque(), 0.0f);
    int steps = 0;
    while (rig.speed() > 0.05f && steps < 500) {
        rig.step(0, 1, true);
        ++steps;
    }
    EXPECT_LT(steps, 200) << "the brake pedal stops it with the engine off";
}

TEST(CoachControls, SteeringRampsTowardsTheKeyAndBackAndTheLockShrinksWithSpeed) {
    DriverControls hands;
    const float dt = HandlingRig::kFixedStep;
    float steer = 0;
    int stepsToFull = 0;
    while (steer < 1 && stepsToFull < 100) {
        steer = hands.update(1, 0, false, 0, dt).steer;
        ++stepsToFull;
        if (stepsToFull == 1) {
            EXPECT_LT(steer, 0.1f) << "not in one step";
        }
    }
    EXPECT_GE(stepsToFull * dt, 0.2f);
    EXPECT_LE(stepsToFull * dt, 0.6f) << "a fraction of a second";
    int stepsToCentre = 0;
    while (steer > 0 && stepsToCentre < 100) {
        steer = hands.update(0, 0, false, 0, dt).steer;
        ++stepsToCentre;
    }
    EXPECT_LE(stepsToCentre * dt, 0.4f);
    // A stick's half way stays half way.
    for (int i = 0; i < 50; ++i)
        steer = hands.update(-0.4f, 0, false, 0, dt).steer;
    EXPECT_FLOAT_EQ(steer, -0.4f);

    EXPECT_FLOAT_EQ(DriverControls::lockShare(5), 1);
    EXPECT_LT(DriverControls::lockShare(90) * 45, 6.0f) << "a few degrees on the open road";
    EXPECT_GT(DriverControls::lockShare(90) * 45, 2.0f);
    EXPECT_GT(DriverControls::lockShare(90, 2), DriverControls::lockShare(90)) << "the sensitivity acts";
    EXPECT_LT(DriverControls::lockShare(90, 0.5f), DriverControls::lockShare(90));

    // The pedals go down over a moment, and the brake takes the drive away.
    const DriverInputs first = hands.update(0, 1, false, 0, dt);
    EXPECT_GT(first.drive, 0);
    EXPECT_LT(first.drive, 0.1f);
    DriverInputs braking;
    for (int i = 0; i < 25; ++i)
        braking = hands.update(0, 1, true, 0, dt);
    EXPECT_FLOAT_EQ(braking.brake, 1);
    EXPECT_FLOAT_EQ(braking.drive, 0);
}

TEST(CoachControls, TheRightKeyTurnsTheWheelsFullyAtAWalkAndAFewDegreesAtNinety) {
    HandlingRig rig(starterCoach(), RigCoach::Trip);
    auto& input = rig.scenario().engine().get<engine::Input>();
    const float lock = starterCoach().drive.steerAngle;
    auto holdRight = [&](int steps, float drive) {
        input.clearAxisOverride(engine::axes::Horizontal);
        rig.scenario().driver().setAxis(engine::axes::Vertical, drive);
        rig.scenario().driver().holdKey("right", true);
        float first = -1;
        for (int i = 0; i < steps; ++i) {
            rig.scenario().engine().step(HandlingRig::kFixedStep);
            if (first < 0)
                first = rig.wheels()[0]->steerAngle();
        }
        rig.scenario().driver().holdKey("right", false);
        return first;
    };
    const float firstStep = holdRight(40, 0);
    EXPECT_LT(firstStep, lock / 4) << "the wheels turn over a moment, not in one step";
    EXPECT_NEAR(rig.wheels()[0]->steerAngle(), lock, 0.5f) << "full lock at a standstill";

    rig.step(0, 0, false);
    for (int i = 0; i < 50; ++i)
        rig.step(0, 0, false);
    EXPECT_NEAR(rig.wheels()[0]->steerAngle(), 0, 0.01f) << "back to the centre";

    rig.accelerateTo(88);
    holdRight(10, 1);
    EXPECT_GT(rig.wheels()[0]->steerAngle(), 1.0f);
    EXPECT_LT(rig.wheels()[0]->steerAngle(), 6.0f) << "a few degrees at 90 km/h";
}

TEST(CoachControls, OneBrakePressSoundsOnce) {
    HandlingRig rig(starterCoach(), RigCoach::Trip);
    engine::GameObject* voice = rig.root().findChild("FrenSesi");
    ASSERT_NE(voice, nullptr);
    const auto* sound = voice->getComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(sound->oneShotCount(), 0u);
    // Space is the brake pedal's key: held for a moment with the engine running.
    rig.scenario().driver().holdKey("space", true);
    rig.scenario().driver().frames(3);
    rig.scenario().driver().holdKey("space", false);
    rig.scenario().driver().frames(1);
    EXPECT_EQ(sound->oneShotCount(), 1u);
}

} // namespace
} // namespace sefer::test

// The four player coaches on the physics of a city: each stands, pulls, stops, turns into a bay and meets a
// kerb as a laden coach does, with the tuning of its template.

#include "support/scenario.h"

#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "content/coach_templates.h"
#include "content/player_coach.h"
#include "platform/core/scene.h"
#include "platform/input/axes.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace sefer::test {
namespace {

using engine::GameObject;
using engine::WheelCollider;
namespace parts = content::coach_parts;

constexpr float kKmh = 1 / 3.6f;

/// A coach of the model under test on a plain floor of the game's own engine, driven the way the player
/// drives it: the engine switched on, the joystick axes held, the brake pedal pressed and released.
class CoachDriving : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Not the start city: no boarding timer sends the scene back to the menu during a long drive.
        s.driver().setPref("Baslangic", "34");
        coachModel = findCoachModel(GetParam());
        drive = coachModel ? &coachModel->drive : nullptr;
        ASSERT_NE(coachModel, nullptr);
        ASSERT_NE(drive, nullptr);
    }
    engine::Scene& scene() { return s.engine().activeScene(); }
    GameObject& box(const char* name, glm::vec3 centre, glm::vec3 size) {
        GameObject& o = scene().createObject(name);
        o.transform().setPosition(centre);
        o.addComponent<engine::BoxCollider>(size);
        return o;
    }
    void floor() { box("Zemin", {0, -0.5f, 0}, {6000, 1, 6000}); }
    void build(glm::vec3 at = glm::vec3(0)) {
        root = &scene().instantiate(content::playerCoachTemplate(*coachModel, {}), at, glm::quat(1, 0, 0, 0));
        body = root->getComponent<engine::Rigidbody>();
        trip = root->getComponent<VehicleController>();
        model = root->getComponent<VehicleManager>();
        for (const auto& w : root->findChild(parts::kWheels)->children())
            wheels.push_back(w->getComponent<WheelCollider>());
        s.driver().frames(1);
        trip->MotorAcKapa();
    }

    /// Holds the joystick and the brake pedal as given for `seconds`.
    void run(double seconds, float steer, float throttle, float brake) {
        s.driver().setAxis(engine::axes::Horizontal, steer);
        s.driver().setAxis(engine::axes::Vertical, throttle);
        if ((brake > 0) != (trip->f > 0))
            trip->FrenYap(brake > 0);
        // Frames of five physics steps: the drive is what is tested, not the drawing of its screen.
        const double frame = 5 * engine::Time::kFixedDeltaTime;
        for (int i = 0; i < int(std::lround(seconds / frame)); ++i)
            s.engine().step(float(frame));
    }
    void simulate(double seconds) { run(seconds, 0, 0, 0); }
    /// Full drive, straight on, until the coach goes at `kmh`.
    void accelerateTo(float kmh) {
        for (int i = 0; i < 1200 && forwardSpeed() < kmh * kKmh; ++i)
            run(0.1, 0, 1, 0);
        ASSERT_GE(forwardSpeed(), kmh * kKmh);
    }
    float forwardSpeed() const { return glm::dot(body->velocity(), root->transform().forward()); }

    Scenario s;
    const CoachModel* coachModel = nullptr;
    const sefer::CoachDrive* drive = nullptr;
    GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    VehicleController* trip = nullptr;
    VehicleManager* model = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_P(CoachDriving, StandsOnItsSpringsWithoutFloating) {
    floor();
    build({0, 0.05f, 0});
    simulate(20);
    EXPECT_NEAR(body->mass(), drive->mass, 1);
    EXPECT_GE(body->mass(), 12000) << "as heavy as a laden coach";
    EXPECT_LT(glm::length(body->velocity()), 0.01f) << "at rest";
    EXPECT_NEAR(root->transform().position().y, 0, 0.04f) << "the root at the road: no floating, no sinking";
    EXPECT_GT(root->transform().up().y, 0.999f);
    const float target = (1 - drive->springTarget) * drive->suspensionDistance;
    for (const WheelCollider* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->suspensionLength(), target, 0.03f);
    }
}

TEST_P(CoachDriving, PullsAwayLikeAHeavyCoachAndKeepsUnderItsTopSpeed) {
    floor();
    build();
    simulate(2);
    run(10, 0, 1, 0);
    // A laden coach: 10 s of full drive reach town speed, far from a car's.
    EXPECT_GT(forwardSpeed() * 3.6f, 25.0f);
    EXPECT_LT(forwardSpeed() * 3.6f, 60.0f);
    run(50, 0, 1, 0);
    EXPECT_GT(forwardSpeed() * 3.6f, 65.0f) << "the top gears still pull";
    EXPECT_NEAR(root->transform().position().x, 0, 1.5f) << "straight on, over most of a kilometre";
}

TEST_P(CoachDriving, StopsFromFiftyInAPlausibleDistance) {
    floor();
    build();
    simulate(2);
    accelerateTo(50);
    const glm::vec3 from = root->transform().position();
    double t = 0;
    while (forwardSpeed() > 0.05f && t < 20) {
        run(0.1, 0, 0, 1);
        t += 0.1;
    }
    const float distance = glm::length(root->transform().position() - from);
    // Rear brakes only, as the vehicle model has them: a bus's emergency stop is 15–20 m, a gentle one 40.
    EXPECT_GT(distance, 14.0f);
    EXPECT_LT(distance, 40.0f);
    EXPECT_NEAR(root->transform().position().x, from.x, 0.5f) << "no skew under braking";
    EXPECT_GT(root->transform().up().y, 0.99f);
}

TEST_P(CoachDriving, TurnsIntoABayAtThirtyWithoutTipping) {
    floor();
    build();
    simulate(2);
    accelerateTo(30);
    float lowestUp = 1;
    bool allGrounded = true;
    for (int i = 0; i < 60; ++i) {
        // Full lock, holding the speed, as a driver swinging into a bay too fast.
        run(0.1, 1, forwardSpeed() < 30 * kKmh ? 1.0f : 0.0f, 0);
        lowestUp = std::min(lowestUp, root->transform().up().y);
        allGrounded = allGrounded && std::all_of(wheels.begin(), wheels.end(),
                                                 [](const WheelCollider* w) { return w->isGrounded(); });
    }
    EXPECT_GT(lowestUp, 0.97f) << "leans, no more";
    EXPECT_TRUE(allGrounded) << "no wheel lifts";
    EXPECT_GT(glm::degrees(std::acos(glm::clamp(root->transform().forward().z, -1.0f, 1.0f))), 60.0f)
        << "it did turn";
}

TEST_P(CoachDriving, MountsARoadKerbButNotAPlatformKerb) {
    floor();
    // A road kerb of 12 cm across the way ahead, and a platform kerb of 25 cm beyond it.
    box("Bordur", {0, 0.06f, 20}, {20, 0.12f, 0.4f});
    box("Peron", {0, 0.125f, 60}, {20, 0.25f, 20});
    build();
    simulate(2);
    for (int i = 0; i < 600 && root->transform().position().z < 45; ++i)
        run(0.1, 0, forwardSpeed() < 8 * kKmh ? 0.6f : 0.0f, 0);
    EXPECT_GT(root->transform().position().z, 30.0f) << "over the road kerb";
    run(12, 0, 0.6f, 0);
    const float front = root->transform().position().z + coachModel->length / 2;
    EXPECT_LT(front, 50.5f) << "the bumper meets the platform's edge";
    EXPECT_LT(root->transform().position().y, 0.1f) << "no wheel on the platform";
}

INSTANTIATE_TEST_SUITE_P(Models, CoachDriving, ::testing::Values("Fortliner", "Travel", "Serta", "Starcity"));

} // namespace
} // namespace sefer::test

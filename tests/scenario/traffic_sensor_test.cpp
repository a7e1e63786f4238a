// The traffic's sensor rays through a real city, while the player's coach drives out of its bay and while it
// stands in the traffic's lane: the answer a traffic coach takes (a cast through the scenery only while a
// coach's body is on the ray) is, at every frame and for every traffic coach, the one a cast through the
// whole scenery gives.

#include "support/scenario.h"

#include "autopilot/coach_pilot.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "world/npc_cars.h"
#include "world/npc_yonetim.h"

#include <gtest/gtest.h>

#include <functional>

namespace sefer::test {
namespace {

/// What the sensor asked before: the nearest solid on the ray, the city's scenery looked through, is a coach.
bool coachByWholeCast(engine::PhysicsWorld& physics, glm::vec3 from, glm::vec3 ahead, float reach) {
    const auto hit = physics.raycast(from, ahead, reach, ~(1u << layers::Cevre));
    return hit && (hit->bodyObject().compareTag(tags::Player) || hit->bodyObject().compareTag(tags::NPC));
}

class TrafficSensor : public ::testing::Test {
protected:
    /// One frame, then every ray each traffic coach's sensor may cast asked both ways.
    void frameAndCompare(const std::function<void()>& frame) {
        frame();
        engine::Scene& scene = s.engine().activeScene();
        auto* physics = scene.findSystem<engine::PhysicsWorld>();
        if (!physics)
            return;
        // The sensor's own reaches, and a longer one that meets the coaches further ahead as well.
        const float reaches[] = {1.2f, NPCCars::kSensorRange, 40.0f};
        for (const NPCCars* npc : scene.findObjectsOfType<NPCCars>()) {
            if (!npc->rayPoint)
                continue;
            const glm::vec3 ahead = npc->transform().forward();
            const glm::vec3 side = npc->transform().right() * npc->cornerOffset;
            const glm::vec3 middle = npc->rayPoint->transform().position();
            for (const glm::vec3 from : {middle, middle - side, middle + side})
                for (const float reach : reaches) {
                    const bool whole = coachByWholeCast(*physics, from, ahead, reach);
                    ASSERT_EQ(npc->coachOnRay(from, reach), whole)
                        << "frame " << frames << ", " << npc->gameObject().name() << " reach " << reach;
                    ++asked;
                    coaches += whole ? 1 : 0;
                }
        }
        ++frames;
    }

    Scenario s;
    int frames = 0, asked = 0, coaches = 0;
};

TEST_F(TrafficSensor, AnswersAsTheWholeCastDoesWhileTheCoachDrivesAndStandsInTheTraffic) {
    s.bootToMenu();
    s.engine().log().setEcho(false);
    scenario::ScenarioDriver& d = s.driver();
    d.setPref(keys::Baslangic, "34");
    d.setPref(keys::Bitis, "6");
    d.setPref(keys::Otobus, "Serta");
    ASSERT_TRUE(d.open(scenes::cityName(34)));
    d.frames(2);
    ASSERT_TRUE(d.press("MotorButonu"));
    ASSERT_TRUE(d.press("OnKapiButonu"));
    autopilot::CoachPilot pilot(d);
    ASSERT_TRUE(pilot.begin());
    const int city = d.sceneIndex();
    // Out of the bay and onto the road, with the traffic coming and going.
    for (int k = 0; k < 60 * 20 && d.sceneIndex() == city; ++k)
        frameAndCompare([&] { pilot.frame(); });
    ASSERT_EQ(d.sceneIndex(), city);

    // Then standing on the outbound lane ahead of where its traffic comes in: each coach of that lane
    // drives up behind it and waits there, its rays on the coach.
    const NPCYonetim* outbound = nullptr;
    for (const NPCYonetim* spawner : s.engine().activeScene().findObjectsOfType<NPCYonetim>())
        if (spawner->yon == NPCYonetim::kGidis && spawner->pos)
            outbound = spawner;
    ASSERT_NE(outbound, nullptr);
    const engine::Transform& spawnAt = outbound->pos->transform();
    engine::GameObject* coach = s.engine().activeScene().findWithTag(tags::Player);
    ASSERT_NE(coach, nullptr);
    // Held there, as if parked.
    pilot.letGo();
    coach->transform().setPositionAndRotation(
        spawnAt.position() + spawnAt.forward() * 30.0f + glm::vec3(0, 0.3f, 0), spawnAt.rotation());
    auto* body = coach->getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->setKinematic(true);
    for (int k = 0; k < 60 * 75; ++k)
        frameAndCompare([&] { d.frames(1); });

    EXPECT_GT(asked, 5000);
    EXPECT_GT(coaches, 50) << "coaches were met on the rays, not only open road";
}

} // namespace
} // namespace sefer::test

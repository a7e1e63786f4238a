// Trips of the autopilot through the real scenes. With the road out of town walled off on the outbound
// lane the coach stands at the wall, and only after 20 s without headway is road assistance called, once,
// which sets it down beyond the wall, and the trip goes on to be paid. Pulling out of the last bay of a
// small terminal the coach crosses the outbound traffic's spawn point, and a tick of the spawner then
// leaves it be: the trip needs no assistance. At a window's uneven frames, one to five physics steps each,
// the coach keeps its lane as at even ones.

#include "autopilot/hand.h"
#include "autopilot/trip_routine.h"
#include "bus/sehir_rolu.h"
#include "content/city_layout.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "support/scenario.h"
#include "world/npc_yonetim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include <glm/geometric.hpp>

namespace sefer::autopilot::test {
namespace {

/// Metres before a road-assistance point the wall stands: the nearest point to the coach standing at it is
/// beyond it, and a coach set down there (by its middle) stands clear of it.
constexpr float kBeforePoint = 9;
/// The assistance point the wall is put at, counted from the terminal.
constexpr std::size_t kPoint = 2;

TEST(TripRoutine, ABlockedRoadCallsRoadAssistanceOnceAfterTwentySecondsAndTheTripGoesOn) {
    sefer::test::Scenario s;
    s.bootToMenu();
    scenario::ScenarioDriver& d = s.driver();
    std::optional<float> wallZ;
    std::optional<double> reachedWall, pastWall;
    d.setFrameStep([&] {
        s.engine().step();
        engine::Scene& scene = s.engine().activeScene();
        engine::GameObject* coach = scene.findWithTag(tags::Player);
        engine::GameObject* points = scene.find(names::YolYardımGidiş);
        if (!coach || !points || sahnePlakasi(scene) != d.prefInt(keys::Baslangic))
            return;
        if (!wallZ) {
            ASSERT_GT(points->childCount(), kPoint);
            wallZ = points->child(kPoint).transform().position().z - kBeforePoint;
            engine::GameObject& wall = scene.createObject("Engel");
            wall.setLayer(layers::Cevre);
            wall.transform().setPosition({content::city::kLaneOffset, 2, *wallZ + 0.5f});
            wall.addComponent<engine::BoxCollider>(glm::vec3(6, 4, 1));
        }
        const float z = coach->transform().position().z;
        const double now = s.engine().time().runningTime();
        if (!reachedWall && z > *wallZ - 12)
            reachedWall = now;
        if (!pastWall && z > *wallZ + 1)
            pastWall = now;
    });
    Hand hand(d);
    engine::Random random(1);
    TripRoutine routine(d, hand, random);
    const TripRecord r = routine.play(1, {});
    ASSERT_TRUE(wallZ) << "the start city opened";
    ASSERT_TRUE(reachedWall && pastWall) << routine.problem();
    EXPECT_GE(*pastWall - *reachedWall, TripRoutine::kStuckSeconds) << "no assistance before 20 s stuck";
    EXPECT_LT(*pastWall - *reachedWall, TripRoutine::kStuckSeconds + 15);
    EXPECT_EQ(r.assists, 1);
    EXPECT_EQ(r.result, TripResult::Paid) << routine.problem();
    EXPECT_TRUE(tripSucceeded(r));
}

TEST(TripRoutine, ASpawnTickWhileTheCoachCrossesTheSpawnPointLeavesItBe) {
    sefer::test::Scenario s;
    s.bootToMenu();
    scenario::ScenarioDriver& d = s.driver();
    // Batman: four bays, the coach waits at the last, the one nearest the outbound lane's spawn point.
    for (const char* owned : {"72", "6"})
        d.setPref(owned, "1");
    bool ticked = false;
    d.setFrameStep([&] {
        s.engine().step();
        engine::Scene& scene = s.engine().activeScene();
        engine::GameObject* coach = scene.findWithTag(tags::Player);
        engine::GameObject* spawner = scene.find(names::GidişTetikleyici);
        if (ticked || !coach || !spawner || sahnePlakasi(scene) != 72)
            return;
        NPCYonetim& outbound = *spawner->getComponent<NPCYonetim>();
        if (glm::distance(coach->transform().position(), outbound.pos->transform().position()) < 3) {
            outbound.i |= 1; // the next tick is an even one, the outbound lane's
            outbound.Spawnla();
            ticked = true;
        }
    });
    Hand hand(d);
    engine::Random random(1);
    TripRoutine routine(d, hand, random);
    RoutineSettings settings;
    settings.planner.route = std::pair{72, 6};
    const TripRecord r = routine.play(1, settings);
    ASSERT_TRUE(ticked) << "the coach came onto the spawn point; " << routine.problem();
    EXPECT_EQ(r.assists, 0);
    EXPECT_EQ(r.result, TripResult::Paid) << routine.problem();
}

TEST(TripRoutine, AtUnevenFramesTheCoachKeepsItsLaneAndNeedsNoAssistance) {
    sefer::test::Scenario s;
    s.bootToMenu();
    scenario::ScenarioDriver& d = s.driver();
    constexpr float kStep = engine::Time::kFixedDeltaTime;
    const float frames[] = {kStep, 5 * kStep, 0.4f * kStep, 3 * kStep, 2.5f * kStep};
    std::size_t frame = 0;
    float offLane = 0; ///< widest off the outbound lane's middle, out in the country
    d.setFrameStep([&] {
        s.engine().step(frames[frame++ % std::size(frames)]);
        engine::Scene& scene = s.engine().activeScene();
        engine::GameObject* coach = scene.findWithTag(tags::Player);
        if (!coach || sahnePlakasi(scene) != d.prefInt(keys::Baslangic))
            return;
        const glm::vec3 at = coach->transform().position();
        if (at.z > content::city::kTownEnd && at.z < content::city::kRoadLength - 50)
            offLane = std::max(offLane, std::abs(at.x - content::city::kLaneOffset));
    });
    Hand hand(d);
    engine::Random random(1);
    TripRoutine routine(d, hand, random);
    RoutineSettings settings;
    settings.planner.route = std::pair{25, 34};
    const TripRecord r = routine.play(1, settings);
    EXPECT_EQ(r.result, TripResult::Paid) << routine.problem();
    EXPECT_EQ(r.assists, 0);
    EXPECT_GT(frame, 1000u);
    EXPECT_LT(offLane, 0.3f);
}

} // namespace
} // namespace sefer::autopilot::test

/*
 * Checks the road traffic: spawners that send coaches out in alternating directions, and coaches
 * that follow waypoints, stop for a coach ahead, wear liveries and vanish when they touch another
 * coach. Some tests build the traffic yard and work its spawners; the others lay a bare route, put
 * a coach on it and place boxes around it. Most advance by exactly one physics step at a time, so
 * that a reaction can be pinned to a step. Removal is watched through Ref handles, which turn
 * false once the object is gone, because a plain reference to a removed coach must not be read.
 */
#include "content/traffic/traffic_coaches.h"
#include "content/traffic/traffic_yard.h"
#include "garage/skin_library.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "state/scene_contract.h"
#include "world/npc_cars.h"
#include "world/npc_yonetim.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sefer {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;

// googletest makes a new fixture for each test, so the scene and the skin library start afresh.
// Within a test they are shared, which is why tests that loop over rows clear away or reposition
// their objects between rows.
class NpcTrafficTest : public ::testing::Test {
protected:
    Scene& scene() { return engine.activeScene(); }
    /// One frame of exactly one physics step.
    void step() { engine.step(engine::Time::kFixedDeltaTime); }
    void steps(int n) {
        for (int k = 0; k < n; ++k)
            step();
    }

    /// A route of waypoints along +z at x = 0.
    GameObject& route(std::vector<float> zs) {
        // The waypoints are children named WP0, WP1 and so on, in the order given: {0.5, 50} puts
        // WP0 at z = 0.5 and WP1 at z = 50. An empty list gives a bare holder, to which a test can
        // add waypoints off the axis.
        GameObject& holder = scene().createObject("Route");
        for (std::size_t k = 0; k < zs.size(); ++k)
            scene()
                .createObject("WP" + std::to_string(k), &holder)
                .transform()
                .setPosition(glm::vec3(0, 0, zs[k]));
        return holder;
    }
    /// A traffic coach (Travel, 12 m, 10 units per second) at z facing +z, given its route as a spawner does.
    NPCCars& coach(float z, GameObject& holder, float x = 0) {
        const engine::Template t = trafficCoachTemplates()[1];
        // glm takes w first, so this is the identity rotation and the coach faces +z.
        GameObject& o = scene().instantiate(t, glm::vec3(x, 0, z), glm::quat(1, 0, 0, 0));
        NPCCars& driver = *o.getComponent<NPCCars>();
        // Has to be set before the next step, because the coach builds its waypoint list from the
        // holder on its first frame.
        driver.wayPointTutucu = holder.ref();
        return driver;
    }
    /// A box whose near face (towards -z) is at `z`: static, or for a coach's tag a kinematic body, as
    /// every coach of the game is.
    GameObject& wall(const std::string& name, float z, const std::string& tag = "Untagged") {
        GameObject& o = scene().createObject(name);
        o.setTag(tag);
        // The position is the middle of a box 3 wide, 3 high and 1 deep. Half a unit is added to
        // bring the near face to `z`, and a height of 1.5 stands the box on y = 0. With z = 4.5
        // the middle is at 5 and the face at 4.5.
        o.transform().setPosition(glm::vec3(0, 1.5f, z + 0.5f));
        if (tag == tags::Player || tag == tags::NPC)
            o.addComponent<engine::Rigidbody>().setKinematic(true);
        o.addComponent<engine::BoxCollider>(glm::vec3(3, 3, 1));
        return o;
    }
    // Distances to things ahead are measured from the sensor's origin, not from the coach's
    // middle, so tests place obstacles relative to this.
    float sensorZ(const NPCCars& c) const { return c.rayPoint->transform().position().z; }

    engine::Engine engine;
};

TEST_F(NpcTrafficTest, SpawnersAlternateDirectionsEveryPeriod) {
    buildTrafficYard(scene());
    step();
    // As the player's coach does: the return spawner first, then the outbound one, in the same frame.
    scene().find(names::DönüşTetikleyici)->getComponent<NPCYonetim>()->SpawnlamayaBasla("Dönüş");
    scene().find(names::GidişTetikleyici)->getComponent<NPCYonetim>()->SpawnlamayaBasla("Gidiş");
    const double t0 = engine.time().time();

    struct Spawn {
        double at;
        bool northbound;
    };
    // One entry for each coach at the time it is first seen, which the test then compares with the
    // whole timetable.
    std::vector<Spawn> spawns;
    // Handles rather than raw pointers: a coach removed during the 100 seconds could leave its
    // address to a later one, which would then pass for already seen.
    std::vector<Ref<GameObject>> seen;
    while (engine.time().time() - t0 < 100) {
        // Looks before stepping, so a coach that is there as soon as the spawners are started is
        // logged at time 0.
        for (GameObject* o : scene().findAllWithTag(tags::NPC)) {
            if (std::find(seen.begin(), seen.end(), Ref<GameObject>(o)) != seen.end())
                continue;
            seen.emplace_back(o);
            spawns.push_back({engine.time().time() - t0, o->transform().forward().z > 0});
        }
        engine.step();
    }
    // Each direction sends a coach every 36 s, half a period apart: the return lane at 0, 36 and
    // 72, the outbound lane at 18, 54 and 90.
    const std::vector<std::pair<double, bool>> expected{{0, false}, {18, true},  {36, false},
                                                        {54, true}, {72, false}, {90, true}};
    ASSERT_EQ(spawns.size(), expected.size());
    for (std::size_t k = 0; k < spawns.size(); ++k) {
        EXPECT_NEAR(spawns[k].at, expected[k].first, 0.02) << "spawn " << k;
        EXPECT_EQ(spawns[k].northbound, expected[k].second) << "spawn " << k;
    }
    EXPECT_EQ(scene().find(names::GidişTetikleyici)->getComponent<NPCYonetim>()->i, 6);
}

TEST_F(NpcTrafficTest, SpawnedCoachGetsItsRouteAndDrivesItToTheEndThenLeaves) {
    buildTrafficYard(scene());
    NPCYonetim& outbound = *scene().find(names::GidişTetikleyici)->getComponent<NPCYonetim>();
    // Setting the direction and calling Spawnla by hand gives one spawn at once, without starting
    // the timed spawning or waiting for it.
    outbound.yon = "Gidiş";
    outbound.i = 1; // the next tick is an even one: it spawns
    outbound.Spawnla();
    std::vector<GameObject*> coaches = scene().findAllWithTag(tags::NPC);
    ASSERT_EQ(coaches.size(), 1u);
    NPCCars& driver = *coaches[0]->getComponent<NPCCars>();
    EXPECT_EQ(driver.wayPointTutucu, outbound.WaypointTutucu) << "handed over before the coach's first frame";
    EXPECT_FALSE(driver.baslayabilir);
    const Ref<GameObject> ref(coaches[0]);
    step(); // its first frame: the route is built, then it drives
    EXPECT_TRUE(driver.baslayabilir);
    EXPECT_EQ(driver.wayPoints.size(), std::size_t(traffic_yard::kWaypoints));
    EXPECT_EQ(driver.hiz, driver.aracHiz);
    // Holds the last value read while the coach still existed; after its removal `driver` refers
    // to a dead object, so the final check uses this copy.
    int lastWp = 0;
    // Ends as soon as the coach is gone; the 3600 frames are only a ceiling, so that a coach that
    // never finishes fails the check below instead of hanging the test.
    for (int k = 0; k < 60 * 60 && ref; ++k) {
        EXPECT_GE(ref ? driver.wp : lastWp, lastWp) << "waypoints are taken in order";
        if (ref)
            lastWp = driver.wp;
        engine.step();
    }
    EXPECT_FALSE(ref) << "removed at its last waypoint";
    EXPECT_EQ(lastWp, traffic_yard::kWaypoints - 1);
}

TEST_F(NpcTrafficTest, ATickWhileACoachStandsOnTheSpawnPointSpawnsNothing) {
    buildTrafficYard(scene());
    NPCYonetim& outbound = *scene().find(names::GidişTetikleyici)->getComponent<NPCYonetim>();
    outbound.yon = "Gidiş";
    const glm::vec3 spawnAt = outbound.pos->transform().position();
    // It has a tag and a position but no collider, so a blocked spawn cannot come from physics
    // contact.
    GameObject& player = scene().createObject("Oyuncu");
    player.setTag(std::string(tags::Player));
    // Offsets from the spawn point, where outbound coaches face +z. The rows bracket the blocked
    // stretch: behind the point it ends between 20 and 30 units, ahead of it somewhere between 6
    // and 20, and a bay 18 units to the side is clear.
    const struct {
        glm::vec3 offset;
        bool spawns;
    } rows[] = {
        {{0, 0, 0}, false},    // standing on it
        {{2.5f, 0, 6}, false}, // pulling onto the lane across it, its middle off the point
        {{0, 0, -20}, false},  // on the lane behind it, a coach's length from where one would appear
        {{0, 0, -30}, true},   // waiting further back on the lane
        {{0, 0, 20}, true},    // gone on ahead
        {{18, 0, 0}, true},    // in a bay beside the lane
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "coach at offset z " << row.offset.z << ", x " << row.offset.x);
        // A coach spawned for an earlier row would spoil the count and could stand in the way
        // itself. No frame runs in this loop, so the removals are carried out explicitly below.
        for (GameObject* o : scene().findAllWithTag(tags::NPC))
            scene().destroy(*o);
        scene().processDestroys();
        player.transform().setPosition(spawnAt + row.offset);
        outbound.i = 1; // the next tick is an even one: it spawns
        outbound.Spawnla();
        EXPECT_EQ(scene().findAllWithTag(tags::NPC).size(), row.spawns ? 1u : 0u);
        EXPECT_EQ(outbound.i, 2) << "the tick counts all the same";
    }
}

TEST_F(NpcTrafficTest, WaypointWithinOneUnitIsTakenWithoutMoving) {
    struct Row {
        float gap; ///< from the coach to its first waypoint
        bool advances;
    };
    // 1.0 and 1.05 bracket the limit, and exactly one unit still counts as reached.
    const Row rows[] = {{0.5f, true}, {1.0f, true}, {1.05f, false}};
    for (const Row& r : rows) {
        // The second waypoint, far off at 50, keeps the first from being the last, which would
        // remove the coach instead of moving it on.
        GameObject& holder = route({r.gap, 50});
        NPCCars& c = coach(0, holder);
        const glm::vec3 before = c.transform().position();
        step(); // the first frame builds the route and drives one step
        EXPECT_EQ(c.wp, r.advances ? 1 : 0) << "gap " << r.gap;
        // Exact comparison on purpose: the step that takes a waypoint must not move the coach at
        // all, while the 1.05 row must show movement.
        EXPECT_EQ(c.transform().position() == before, r.advances) << "gap " << r.gap;
        // The next row puts its coach on the same spot, and two coaches that touch are removed, so
        // the old one has to be gone first; the step carries out the removal.
        scene().destroy(c.gameObject());
        scene().destroy(holder);
        step();
    }
}

TEST_F(NpcTrafficTest, LastWaypointReachedRemovesTheCoachAtTheEndOfTheFrame) {
    // With a single waypoint half a unit away, the first one reached is also the last, so one
    // physics step is enough to finish the route.
    GameObject& holder = route({0.5f});
    NPCCars& c = coach(0, holder);
    const Ref<GameObject> ref(c.gameObject());
    EXPECT_FALSE(c.gameObject().destroyRequested());
    engine.step(0.01f); // a frame without a physics step: nothing happens yet
    EXPECT_TRUE(ref);
    step();
    EXPECT_FALSE(ref);
}

TEST_F(NpcTrafficTest, SensorStopsForACoachWithinFiveUnits) {
    GameObject& holder = route({200});
    NPCCars& c = coach(0, holder);
    GameObject& player = wall("Player", 0, "Player");
    auto placePlayer = [&](float gap) {
        // The gap runs from the sensor to the box's near face; the extra 0.5 is half the box's
        // depth.
        player.transform().setPosition(glm::vec3(0, 1.5f, sensorZ(c) + gap + 0.5f));
        // The box was moved by hand, so the physics world is brought up to date before the next
        // step casts its ray.
        scene().system<engine::PhysicsWorld>().syncTransforms();
    };
    placePlayer(3);
    step(); // route built, full speed
    step(); // the player's coach is seen
    EXPECT_EQ(c.hiz, 0);
    const glm::vec3 stopped = c.transform().position();

    struct Row {
        float gap;
        bool stops;
    };
    // 4.9 and 5.1 lie just either side of the 5 unit range. The box is placed afresh from the
    // sensor for each row, so movement in earlier rows does not shift the gap.
    const Row rows[] = {{4.9f, true}, {5.1f, false}, {4.9f, true}};
    for (const Row& r : rows) {
        placePlayer(r.gap);
        step();
        EXPECT_EQ(c.hiz, r.stops ? 0.0f : c.aracHiz) << "player " << r.gap << " units ahead";
        if (!r.stops)
            break;
        EXPECT_EQ(c.transform().position(), stopped) << "a stopped coach does not advance";
    }
}

TEST_F(NpcTrafficTest, ACoachPassesThePlayersCoachBesideItOnlyWithRoomToSpare) {
    GameObject& holder = route({200});
    NPCCars& c = coach(0, holder);
    // The test's measure of half the traffic coach's width; side gaps are counted outwards from
    // here.
    const float halfWidth = c.cornerOffset + 0.1f;
    GameObject& player = scene().createObject("Oyuncu");
    player.setTag(std::string(tags::Player));
    player.addComponent<engine::BoxCollider>(glm::vec3(2.5f, 3, 12));
    const struct {
        float gap; ///< between the two coaches' sides
        bool waits;
    } rows[] = {{0.3f, true}, {0.9f, true}, {1.4f, false}, {2.5f, false}};
    // The limit lies between 0.9 and 1.4 units of side room.
    for (const auto& row : rows) {
        // Both sides are tried, so a sensor that watched only one corner would be caught.
        for (const float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "side gap " << row.gap << " on side " << side);
            // 1.25 and 6 are half the width and half the length of the player's box. For a gap of
            // 0.3 on the right its middle is at halfWidth + 1.55, which leaves its near side 0.3
            // clear, and its rear end is 3 units ahead of the sensor.
            player.transform().setPosition(
                glm::vec3(side * (halfWidth + row.gap + 1.25f), 1.5f, sensorZ(c) + 3 + 6));
            scene().system<engine::PhysicsWorld>().syncTransforms();
            step();
            step();
            EXPECT_EQ(c.hiz, row.waits ? 0.0f : c.aracHiz);
        }
    }
}

TEST_F(NpcTrafficTest, UntaggedObjectInBetweenHidesTheCoachAhead) {
    GameObject& holder = route({200});
    NPCCars& c = coach(0, holder);
    // Builds the route and brings the coach to full speed first, so the speed checked later can
    // only reflect what the sensor met.
    step();
    // 4.5 units is within the range that stops a coach, so it is the kerb in front that makes the
    // difference.
    wall("Player", sensorZ(c) + 4.5f, "Player");
    wall("Kerb", sensorZ(c) + 2, "Untagged");
    scene().system<engine::PhysicsWorld>().syncTransforms();
    step();
    EXPECT_EQ(c.hiz, c.aracHiz) << "the ray stops at the kerb, which is no coach";
}

TEST_F(NpcTrafficTest, TheCitysSolidSceneryInBetweenHidesNoCoach) {
    GameObject& holder = route({200});
    NPCCars& c = coach(0, holder);
    step();
    wall("Player", sensorZ(c) + 4.5f, "Player");
    // The same layout as with the kerb, 2 units ahead in front of a coach at 4.5, but this box is
    // on the Cevre layer, which the sensor's ray does not stop at.
    wall("Lamba", sensorZ(c) + 2).setLayer(layers::Cevre);
    scene().system<engine::PhysicsWorld>().syncTransforms();
    step();
    EXPECT_EQ(c.hiz, 0) << "the sensor looks past a lamp for the coach behind it";
}

TEST_F(NpcTrafficTest, StoppedCoachKeepsTurningTowardsItsWaypoint) {
    GameObject& holder = route({});
    // Placed at 45 degrees to the coach's first heading, so there is a turn to observe; route()
    // only lays waypoints at x = 0.
    scene().createObject("WP0", &holder).transform().setPosition(glm::vec3(30, 0, 30));
    NPCCars& c = coach(0, holder);
    step();
    // Another coach dead ahead of the sensor, carried round with it so that it stays in the way.
    GameObject& blocker = scene().createObject("Blocker", &c.gameObject());
    blocker.setTag(std::string(tags::NPC));
    blocker.addComponent<engine::Rigidbody>().setKinematic(true);
    // Local position, so the box swings round with the coach. Its middle is 9 units ahead and its
    // near face at 8.5, which is 2.5 beyond the front of a 12 m coach: inside the sensor's range
    // but not touching.
    blocker.transform().setLocalPosition(glm::vec3(0, 1.5f, 12.0f / 2 + 3));
    blocker.addComponent<engine::BoxCollider>(glm::vec3(2, 2, 1));
    const glm::vec3 stoppedAt = c.transform().position();
    for (int k = 0; k < 60; ++k)
        engine.step();
    EXPECT_EQ(c.hiz, 0);
    EXPECT_NEAR(glm::distance(c.transform().position(), stoppedAt), 0, 0.25f)
        << "at most the first step's move";
    const glm::vec3 f = c.transform().forward();
    // The dot product starts at about 0.71 for 45 degrees; above 0.95 means within about 18
    // degrees of the waypoint's direction.
    EXPECT_GT(glm::dot(f, glm::normalize(glm::vec3(1, 0, 1))), 0.95f)
        << "it faces its waypoint within a second";
}

TEST_F(NpcTrafficTest, TouchingACoachRemovesBothAndAnythingElseDoesNot) {
    struct Row {
        const char* what;
        const char* tag;
        bool removed;
    };
    const Row rows[] = {
        {"the player's coach", "Player", true},
        {"another traffic coach", "NPC", true},
        {"a kerb", "Untagged", false},
        {"a pedestrian", "AIHuman", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GameObject& holder = route({300});
        NPCCars& c = coach(0, holder);
        const Ref<GameObject> self(c.gameObject());
        // Alongside, overlapping the coach's side: out of the sensor's way.
        GameObject& other = scene().createObject("Other");
        other.setTag(r.tag);
        // The box is 2 wide and centred at x = 2, so it covers x from 1 to 3 and cuts into the
        // coach's side.
        other.transform().setPosition(glm::vec3(2.0f, 1.5f, 0));
        other.addComponent<engine::Rigidbody>().setKinematic(true);
        other.addComponent<engine::BoxCollider>(glm::vec3(2, 2, 4));
        const Ref<GameObject> otherRef(other);
        steps(3);
        EXPECT_EQ(!self, r.removed);
        if (!r.removed) {
            // Read only in the rows where the coach survives, since `c` refers to a dead object in
            // the others.
            const float z = c.transform().position().z;
            steps(10);
            EXPECT_GT(c.transform().position().z, z + 1) << "it keeps driving";
        }
        // Some of these may have been removed by the contact itself, so each handle is tested
        // before its object is destroyed.
        for (const Ref<GameObject>& o : {self, otherRef, Ref<GameObject>(holder)})
            if (o)
                scene().destroy(*o);
        step();
    }
}

TEST_F(NpcTrafficTest, SpawnedCoachWearsALiveryOfItsModelFromTheLibrary) {
    GameObject& holder = route({300});
    const auto& body = [](NPCCars& c) {
        return c.gameObject().findChild("Model/Govde")->getComponent<engine::MeshRenderer>()->material();
    };
    NPCCars& plain = coach(0, holder);
    // Taken while the library is still empty; it serves again at the end to show that filling the
    // library does not repaint this coach.
    const auto own = body(plain)->mainTexture();
    ASSERT_NE(own, nullptr) << "with an empty library the coach keeps its own livery";

    auto company = engine::Texture::create(8, 4);
    company->name = "Kuzey";
    company->setPixel(0, 0, glm::vec4(1, 0, 0, 1));
    company->apply();
    // One livery in each model's list: whichever way the coach picks, the Travel list can only
    // yield this one, and the other texture would show up a pick from the wrong list.
    skinLibraryOf(engine).travegoSkins.push_back(company);
    auto other = engine::Texture::create(8, 4);
    other->name = "Mavi";
    skinLibraryOf(engine).lionscoachSkins.push_back(other);

    // 40 units on from the first coach, so the two do not touch.
    NPCCars& painted = coach(40, holder);
    EXPECT_EQ(body(painted)->mainTexture(), company)
        << "the Travel coach draws from the Travel liveries only";
    const auto patch = painted.gameObject().findChild("Model/Yama")->getComponent<engine::MeshRenderer>();
    EXPECT_EQ(patch->material()->color(), glm::vec4(1, 0, 0, 1)) << "its patch in the company's colour";
    EXPECT_EQ(body(plain)->mainTexture(), own) << "a coach already on the road keeps its paint";
}

TEST_F(NpcTrafficTest, TwoTrafficCoachesThatTouchAreBothRemoved) {
    GameObject& north = route({300});
    GameObject& south = route({-300});
    NPCCars& a = coach(0, north);
    // Side by side rather than nose to tail, so neither stops for the other before they touch. Its
    // waypoint lies behind it, as it starts out facing +z like the first.
    NPCCars& b = coach(0, south, 2.2f); // overlapping a's side
    const Ref<GameObject> ra(a.gameObject()), rb(b.gameObject());
    steps(3);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
}

} // namespace
} // namespace sefer

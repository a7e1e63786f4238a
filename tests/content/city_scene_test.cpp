/*
 * Opens generated cities through the scenario driver and checks what the rest of the game depends
 * on in them. The contract test walks one city from the start spot through the passengers and toll
 * booths to the exit, and the later tests cover repeatability, lighting by hour, traffic and the
 * way in and out through the loading scene. They share the convention that z grows from the
 * terminal out of town, with inbound traffic at negative x and outbound at positive x. What a test
 * needs from one city is taken before the next is opened, because the driver then makes another
 * scene the active one.
 */
#include "support/scenario.h"

#include "content/city_layout.h"
#include "platform/animation/animator.h"
#include "platform/animation/walk_cycle.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "state/city_contract.h"
#include "state/pause_contract.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "world/npc_yonetim.h"
#include "world/weather_management.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace sefer::test {
namespace {

using content::planCity;
using engine::GameObject;
namespace city = content::city;

// A failed open is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a function
// that returns a value. The test then carries on with whatever scene is active, and the scene name
// check tells which one that was.
engine::Scene& openCity(Scenario& s, int plate) {
    EXPECT_TRUE(s.driver().open(scenes::cityIndex(plate)));
    EXPECT_EQ(s.driver().sceneName(), std::to_string(plate));
    return s.engine().activeScene();
}

// Null stands both for no box collider and for a solid one, so one null check in the caller covers
// both.
const engine::BoxCollider* trigger(const GameObject& o) {
    const auto* box = o.getComponent<engine::BoxCollider>();
    return box && box->isTrigger() ? box : nullptr;
}

/// Whether a world point lies inside a box collider's volume (its object is not rotated in the city).
bool inside(const GameObject& o, const engine::BoxCollider& box, glm::vec3 p) {
    const glm::vec3 d = glm::abs(p - (o.transform().position() + box.center()));
    // The size is a full edge length in the object's own units, so it is scaled and then halved:
    // an edge of 12 at scale 1 admits offsets up to and including 6.
    const glm::vec3 half = box.size() * o.transform().lossyScale() * 0.5f;
    return d.x <= half.x && d.y <= half.y && d.z <= half.z;
}

/// Every position of a laid-out object kind, in scene order: what a layout comparison looks at.
std::vector<glm::vec3> positionsOf(engine::Scene& scene, const char* holder) {
    // The positions are copied out, so they can still be compared once another city has been
    // opened. The holder must exist, as the lookup is dereferenced unchecked.
    std::vector<glm::vec3> out;
    for (const auto& c : scene.find(holder)->children())
        out.push_back(c->transform().position());
    return out;
}

// The parameter is the city's plate number.
class CityContract : public ::testing::TestWithParam<int> {};

TEST_P(CityContract, HoldsEveryNameAndTagTheTripLooksUp) {
    Scenario s;
    // As the start of a trip: the passengers wait and the platform is put away (but still there).
    s.driver().setPref("Baslangic", std::to_string(GetParam()));
    engine::Scene& scene = openCity(s, GetParam());

    GameObject* start = scene.find(names::BaslangicNoktasi);
    GameObject* arrival = scene.find(names::VarisNoktasi);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(arrival, nullptr);

    // The platform: one parent tagged "Peron" holding the bay triggers; the start spot stands in a bay.
    GameObject* peron = s.driver().findAnywhere(names::Peron);
    ASSERT_NE(peron, nullptr);
    EXPECT_EQ(peron->tag(), "Peron");
    ASSERT_GE(peron->childCount(), 4u);
    bool startInBay = false;
    for (const auto& zone : peron->children()) {
        EXPECT_EQ(zone->tag(), "Peron") << zone->name();
        const auto* box = trigger(*zone);
        ASSERT_NE(box, nullptr) << zone->name() << " is a trigger zone";
        EXPECT_GE(box->size().z, 12.0f) << "a whole coach fits";
        // Earlier hits are kept, so the start spot need only lie in one of the bays.
        startInBay = startInBay || inside(*zone, *box, start->transform().position());
    }
    EXPECT_TRUE(startInBay);

    // The passengers: all under one parent that holds nothing else, standing near the start spot.
    const auto humans = scene.findAllWithTag(tags::AIHuman);
    ASSERT_FALSE(humans.empty());
    GameObject* group = humans.front()->parent();
    ASSERT_NE(group, nullptr);
    // As many children as passengers, together with the parent check on each passenger below,
    // leaves no room in the group for anything else.
    EXPECT_EQ(group->childCount(), humans.size());
    for (GameObject* h : humans) {
        EXPECT_EQ(h->parent(), group);
        const auto* animator = h->getComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_FALSE(animator->getBool("yurume"));
        ASSERT_NE(h->getComponent<engine::WalkCycle>(), nullptr);
        // The walk cycle finds its flag by name, so this string has to match the animator's bool
        // tested above.
        EXPECT_EQ(h->getComponent<engine::WalkCycle>()->parameter, "yurume");
        EXPECT_LT(glm::distance(h->transform().position(), start->transform().position()), 25.0f);
        // Height gets its own limit because the distance alone is too lenient: a passenger 10 m
        // away and 3 m up is only about 10.4 m off and would pass the line above.
        EXPECT_LT(std::abs(h->transform().position().y - start->transform().position().y), 1.0f)
            << "the coach's boarding point is within reach in height";
    }

    // Toll booths: one or two triggers, each with the barrier arm as first child's first child.
    const auto booths = scene.findAllWithTag(tags::Gise);
    ASSERT_GE(booths.size(), 1u);
    ASSERT_LE(booths.size(), 2u);
    for (GameObject* b : booths) {
        EXPECT_NE(trigger(*b), nullptr) << b->name();
        // The counts are asserted level by level because child(0) is only valid once a first child
        // is known to exist.
        ASSERT_GE(b->childCount(), 1u);
        ASSERT_GE(b->child(0).childCount(), 1u) << "the arm under the barrier post";
    }

    // The exit at the end of a road of about 1.5 km from the terminal, across the road.
    const auto exits = scene.findAllWithTag(tags::Bitis);
    ASSERT_EQ(exits.size(), 1u);
    const auto* exitBox = trigger(*exits.front());
    ASSERT_NE(exitBox, nullptr);
    // The difference is signed, so the bounds below also prove that the exit lies on the positive
    // z side of the start.
    const float roadLength = exits.front()->transform().position().z - start->transform().position().z;
    EXPECT_GT(roadLength, 1300);
    EXPECT_LT(roadLength, 1700);
    for (GameObject* b : booths) {
        EXPECT_GT(b->transform().position().z, start->transform().position().z);
        EXPECT_LT(b->transform().position().z, exits.front()->transform().position().z);
    }
    // The probe points sit at the exit's own z and 1 m up, one in the middle of each lane, so a
    // trigger spanning only half the road fails.
    for (float laneX : {-city::kLaneOffset, city::kLaneOffset})
        EXPECT_TRUE(inside(*exits.front(), *exitBox, {laneX, 1, exits.front()->transform().position().z}));

    for (const std::string_view name : {names::GidişTetikleyici, names::DönüşTetikleyici}) {
        GameObject* spawner = scene.find(name);
        ASSERT_NE(spawner, nullptr) << name;
        const auto* npc = spawner->getComponent<NPCYonetim>();
        ASSERT_NE(npc, nullptr) << name;
        EXPECT_EQ(npc->npcOtobusler.size(), 4u);
        ASSERT_TRUE(npc->pos) << name;
        ASSERT_TRUE(npc->WaypointTutucu) << name;
        // A lane needs at least two waypoints to have a direction.
        EXPECT_GE(npc->WaypointTutucu->childCount(), 2u);
    }
    for (const char* name : {"YolYardımGidiş", "YolYardımDönüş"}) {
        GameObject* holder = scene.find(name);
        ASSERT_NE(holder, nullptr) << name;
        EXPECT_GE(holder->childCount(), 1u) << name;
    }

    EXPECT_NE(scene.findObjectOfType<engine::Camera>(), nullptr);
    const auto* weather = scene.findObjectOfType<WeatherManagement>();
    ASSERT_NE(weather, nullptr);
    EXPECT_GE(weather->saat, 0.0f);
    // The hour runs from 0 up to but not including 24, as midnight is 0.
    EXPECT_LT(weather->saat, 24.0f);
    EXPECT_NE(s.driver().label(city_screen::SehirAdi)->find("Otogarı"), std::string::npos);

    // The roof sign carries the name in letters: texels brighter than its board.
    GameObject* sign = scene.find("SehirTabelasi");
    ASSERT_NE(sign, nullptr);
    const auto picture = sign->getComponent<engine::MeshRenderer>()->material()->mainTexture();
    ASSERT_NE(picture, nullptr);
    // A texel near the corner, clear of the lettering, gives the board's own colour to compare
    // with.
    const auto board = picture->getPixel(2, 2);
    int letters = 0;
    // Every second texel in both directions is looked at, a quarter of the picture, so 200 hits
    // stand for roughly 800 bright texels.
    for (int y = 0; y < picture->height(); y += 2)
        for (int x = 0; x < picture->width(); x += 2)
            letters += picture->getPixel(x, y).r > board.r + 0.3f ? 1 : 0;
    EXPECT_GT(letters, 200);
}

// The first and last plates bound the range, with two cities in between that later tests use as
// well.
INSTANTIATE_TEST_SUITE_P(Plates, CityContract, ::testing::Values(1, 6, 34, 81));

TEST(CityLayout, SamePlateSameTownOtherPlateOtherTown) {
    Scenario s;
    const auto houses34 = positionsOf(openCity(s, 34), "Binalar");
    const auto booths34 = s.engine().activeScene().findAllWithTag(tags::Gise).size();
    const auto again = positionsOf(openCity(s, 34), "Binalar");
    // The comparison is exact in number, order and coordinates, so any unseeded randomness in the
    // layout fails it.
    EXPECT_EQ(again, houses34);
    EXPECT_EQ(s.engine().activeScene().findAllWithTag(tags::Gise).size(), booths34);
    const auto houses6 = positionsOf(openCity(s, 6), "Binalar");
    EXPECT_NE(houses6, houses34);

    // The town grows with the population: İstanbul against Bayburt, the smallest.
    const auto bayburt = planCity(69, 80000, 12);
    // Both plans are made without opening a scene.
    const auto istanbul = planCity(34, 15000000, 12);
    EXPECT_GT(istanbul.houses.size(), bayburt.houses.size());
    float tallestBayburt = 0, tallestIstanbul = 0;
    for (const auto& b : bayburt.houses)
        tallestBayburt = std::max(tallestBayburt, b.size.y);
    for (const auto& b : istanbul.houses)
        tallestIstanbul = std::max(tallestIstanbul, b.size.y);
    EXPECT_GT(tallestIstanbul, 2 * tallestBayburt);
}

// The scene is lit for the hour the session's clock shows when it is built: the evening that used to be
// blown out white is dark now, with the lamps glowing and their light on the road.
TEST(CityDaylight, TheClocksHourLightsTheCity) {
    const struct {
        float hour;
        float low, high; ///< the sky's exposure and the sun's intensity after a frame
        bool lamps;
    } cases[] = {
        {13.0f, 0.95f, 1.0f, false}, // early afternoon: full daylight
        {18.5f, 0.3f, 0.45f, true},  // dusk
        {21.0f, 0.0f, 0.15f, true},  // night
        {3.0f, 0.0f, 0.15f, true},   //
    };
    Scenario s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        // The clock is set before the city opens, because the hour is read while the scene is
        // built. The same plate is therefore opened again for each case.
        s.setClockHour(c.hour);
        engine::Scene& scene = openCity(s, 6);
        s.driver().frames(1);
        const auto* weather = scene.findObjectOfType<WeatherManagement>();
        ASSERT_NE(weather, nullptr);
        ASSERT_TRUE(weather->skyboxMaterial);
        const float exposure = weather->skyboxMaterial->getFloat(WeatherManagement::kExposure);
        EXPECT_GE(exposure, c.low);
        EXPECT_LE(exposure, c.high);
        // Tying the sun to the sky's exposure lets the one pair of bounds cover both.
        EXPECT_FLOAT_EQ(weather->directionalLight->intensity, exposure);
        // The first street lamp stands for the rest.
        GameObject* bulb = scene.find("SokakLambalari")->children().front()->findChild("Ampul");
        ASSERT_NE(bulb, nullptr);
        EXPECT_EQ(bulb->getComponent<engine::MeshRenderer>()->material()->isKeywordEnabled("_EMISSION"),
                  c.lamps);
        // The pool of light is looked up by existence, not brightness: at 13.0 the lookup must
        // give null, at 18.5 an object.
        EXPECT_EQ(scene.find("IsikHavuzu") != nullptr, c.lamps);
    }
}

TEST(CityTraffic, SpawnersSendCoachesAlongTheirLanes) {
    Scenario s;
    engine::Scene& scene = openCity(s, 34);
    EXPECT_TRUE(scene.findAllWithTag(tags::NPC).empty()) << "traffic waits for the player's coach";
    // The return direction is started first, and the check for a single coach below relies on that
    // order.
    scene.find(names::DönüşTetikleyici)->getComponent<NPCYonetim>()->SpawnlamayaBasla("Dönüş");
    scene.find(names::GidişTetikleyici)->getComponent<NPCYonetim>()->SpawnlamayaBasla("Gidiş");
    s.driver().wait(0.5);
    const auto first = scene.findAllWithTag(tags::NPC);
    ASSERT_EQ(first.size(), 1u) << "the return direction ticks first";
    // The reference is tested again after the next wait, before the coach is read through it, in
    // case it has been removed meanwhile.
    const engine::Ref<GameObject> coach(first.front());
    const glm::vec3 from = coach->transform().position();
    EXPECT_LT(from.x, 0.0f) << "on the inbound lane";
    s.driver().wait(5);
    ASSERT_TRUE(coach);
    // Inbound means falling z. Ten metres in five seconds is a low bar of 2 m/s, enough to tell
    // driving from standing.
    EXPECT_LT(coach->transform().position().z, from.z - 10) << "driving towards the terminal";
    EXPECT_NEAR(coach->transform().position().x, -city::kLaneOffset, 1.0f);
    // This brings the time since both spawners were started to 19.5 s, by when the outbound one
    // must have sent a coach.
    s.driver().wait(14);
    bool outbound = false;
    for (GameObject* o : scene.findAllWithTag(tags::NPC))
        outbound = outbound || o->transform().position().x > 0;
    EXPECT_TRUE(outbound) << "the outbound spawner follows one period later";
}

TEST(CityLoading, TheStartCityOpensThroughTheLoadingSceneAndLeadsBackToTheMenu) {
    Scenario s;
    s.bootToMenu();
    auto& d = s.driver();
    d.setPref("Baslangic", "34");
    // The two preferences differ in kind: the start city is stored as a plate number, the target
    // as a scene index.
    d.setPref("HedefLevel", std::to_string(scenes::cityIndex(34)));
    // Only the loading scene is opened here; the move on to the city has to happen by itself
    // during the wait.
    ASSERT_TRUE(d.open(scenes::Yukleme));
    d.wait(2);
    EXPECT_EQ(d.sceneName(), "34");
    EXPECT_EQ(d.sceneIndex(), scenes::cityIndex(34));
    EXPECT_EQ(d.label(city_screen::SehirAdi), "İstanbul Otogarı");
    EXPECT_FALSE(s.engine().activeScene().findAllWithTag(tags::AIHuman).empty());
    // Leaving takes two presses in this order, the menu button and then the yes of its
    // confirmation.
    ASSERT_TRUE(d.press(city_screen::AnaMenuButonu));
    ASSERT_TRUE(d.press(pause_screen::AnaMenuEvet));
    d.wait(2);
    EXPECT_EQ(d.sceneIndex(), scenes::AnaMenu);
}

} // namespace
} // namespace sefer::test

// The road from the terminal out of town: asphalt with its markings, the toll booths across the outbound
// lane, the exit trigger at the far end, the two traffic spawners with their routes and the two holders of
// road-assistance points.

#include "content/city_kit.h"
#include "content/traffic/traffic_coaches.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "state/scene_contract.h"
#include "world/npc_yonetim.h"

#include <string>

namespace sefer::content {

using engine::GameObject;
using namespace city;

namespace {

constexpr float kInboundTo = 40;               ///< inbound traffic ends short of the terminal's gate
constexpr float kTrafficTo = kRoadLength - 30; ///< outbound traffic ends and inbound starts short of the exit
constexpr int kWaypoints = 6;
constexpr float kAssistancePitch = 250;

void addSurface(engine::Scene& scene, const CityKit& kit, const CityLayout& layout) {
    const float length = kRoadLength - kRoadStart + 40;
    const float middle = (kRoadLength + kRoadStart) / 2;
    GameObject& road = scene.createObject("Yol");
    road.setStatic(true);
    // Solid, unlike the grass on either side: the wheels know the road from the verge by it.
    placeShape(scene, &road, "Asfalt", {0, 0.01f, middle}, {kRoadWidth, 0.04f, length}, kit.cube, kit.asphalt)
        .addComponent<engine::BoxCollider>(glm::vec3(1));
    for (float side : {-1.0f, 1.0f}) {
        placeShape(scene, &road, "KenarCizgisi", {side * (kRoadWidth / 2 - 0.3f), 0.035f, middle},
                   {0.15f, 0.02f, length}, kit.cube, kit.paint);
        // Kerbs only through town, and none across the apron's mouth; the country road has a soft shoulder.
        const float from = side > 0 ? apronEnd(layout.bays) : kRoadStart;
        placeShape(scene, &road, "Bordur", {side * (kRoadWidth / 2 + 0.2f), 0.08f, (kTownEnd + from) / 2},
                   {0.4f, 0.16f, kTownEnd - from}, kit.cube, kit.kerb);
    }
    for (float z = kRoadStart + 4; z < kRoadLength + 20; z += 12)
        placeShape(scene, &road, "OrtaCizgi", {0, 0.035f, z}, {0.15f, 0.02f, 4}, kit.cube, kit.paint);
    lieFlat(road);
}

/// One direction's spawner, wired as the test yard wires its own: a spawn point at z `from` and a route of
/// waypoints along its lane to z `to`.
void addSpawner(engine::Scene& scene, std::string_view name, float from, float to) {
    GameObject& spawner = scene.createObject(std::string(name));
    const float heading = to > from ? 1.0f : -1.0f;
    const float x = kLaneOffset * heading;

    GameObject& spawn = scene.createObject("SpawnNoktasi", &spawner);
    spawn.transform().setPosition({x, 0, from});
    spawn.transform().setEulerAngles({0, heading > 0 ? 0.0f : 180.0f, 0});

    GameObject& route = scene.createObject("Waypoints", &spawner);
    for (int i = 0; i < kWaypoints; ++i) {
        const float along = from + (to - from) * float(i + 1) / float(kWaypoints);
        GameObject& wp = scene.createObject("WP" + std::to_string(i), &route);
        wp.transform().setPosition({x, 0, along});
    }

    auto& yonetim = spawner.addComponent<NPCYonetim>();
    yonetim.npcOtobusler = trafficCoachTemplates();
    yonetim.pos = spawn.ref();
    yonetim.WaypointTutucu = route.ref();
}

/// Points on one lane where road assistance sets the coach down, facing along the lane.
void addAssistance(engine::Scene& scene, std::string_view name, float heading) {
    GameObject& holder = scene.createObject(std::string(name));
    for (float z = kAssistancePitch / 2; z < kRoadLength - 50; z += kAssistancePitch) {
        GameObject& point = scene.createObject("YardimNoktasi", &holder);
        point.transform().setPosition({kLaneOffset * heading, 0.3f, z});
        point.transform().setEulerAngles({0, heading > 0 ? 0.0f : 180.0f, 0});
    }
}

} // namespace

/// A booth over the outbound lane: the trigger tagged "Gise" on the root, the barrier post as its first
/// child and the arm as that post's first child, pivoting at the post so that a roll of 270° raises it.
GameObject& addTollBooth(engine::Scene& scene, const CityKit& kit, glm::vec3 at, int number) {
    GameObject& booth = scene.createObject(std::string(tags::Gise) + std::to_string(number));
    booth.setTag(std::string(tags::Gise));
    booth.transform().setPosition(at);
    booth.addComponent<engine::BoxCollider>(glm::vec3(kRoadWidth, 4, 6), glm::vec3(0, 2, 0)).setTrigger(true);

    GameObject& post = scene.createObject("Bariyer", &booth);
    post.transform().setLocalPosition({kRoadWidth / 2 + 0.3f, 1.0f, 2});
    GameObject& arm = scene.createObject("BariyerKolu", &post);
    placeShape(scene, &post, "Direk", {0, -0.5f, 0}, {0.35f, 1, 0.35f}, kit.cube, kit.red);
    const float reach = kRoadWidth / 2 + 0.3f - 0.4f;
    for (int k = 0; k < 4; ++k)
        placeShape(scene, &arm, "KolParca", {-reach * (float(k) + 0.5f) / 4, 0, 0}, {reach / 4, 0.14f, 0.14f},
                   kit.cube, k % 2 ? kit.white : kit.red);

    // The booth house on the island, and a canopy over both lanes.
    // The barrier turns; the rest of the booth stands still.
    makeSolid(placeShape(scene, &booth, "Kulube", {kRoadWidth / 2 + 2, 1.4f, 0}, {2.2f, 2.8f, 3}, kit.cube,
                         kit.white))
        .setStatic(true);
    // Solid, high over any coach: the chase camera stops under it rather than looking down through it.
    makeSolidBeside(
        placeShape(scene, &booth, "Tente", {0, 5.6f, 0}, {kRoadWidth + 8, 0.5f, 7}, kit.cube, kit.amber))
        .setStatic(true);
    for (float side : {-1.0f, 1.0f})
        makeSolid(placeShape(scene, &booth, "Ayak", {side * (kRoadWidth / 2 + 3.5f), 2.8f, 0},
                             {0.5f, 5.6f, 0.5f}, kit.cylinder, kit.metal))
            .setStatic(true);
    return booth;
}

void addCityRoad(engine::Scene& scene, const CityKit& kit, const CityLayout& layout) {
    addSurface(scene, kit, layout);
    for (std::size_t k = 0; k < layout.tollZ.size(); ++k)
        addTollBooth(scene, kit, {0, 0, layout.tollZ[k]}, int(k) + 1);

    GameObject& exit = scene.createObject("SehirCikisi");
    exit.setTag(std::string(tags::Bitis));
    exit.transform().setPosition({0, 0, kRoadLength});
    exit.addComponent<engine::BoxCollider>(glm::vec3(kRoadWidth + 4, 6, 4), glm::vec3(0, 3, 0))
        .setTrigger(true);

    addSpawner(scene, names::GidişTetikleyici, outboundTrafficStart(layout.bays), kTrafficTo);
    addSpawner(scene, names::DönüşTetikleyici, kTrafficTo, kInboundTo);
    addAssistance(scene, names::YolYardımGidiş, 1);
    addAssistance(scene, names::YolYardımDönüş, -1);
}

} // namespace sefer::content

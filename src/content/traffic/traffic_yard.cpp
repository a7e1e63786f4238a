#include "content/traffic/traffic_yard.h"

#include "content/traffic/traffic_coaches.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "state/scene_contract.h"
#include "world/npc_yonetim.h"

#include <string>

namespace sefer {

namespace {

using namespace traffic_yard;

/// One direction: the spawner object with its spawn point and its route. `heading` is +1 northwards.
void direction(engine::Scene& scene, std::string_view name, float heading) {
    engine::GameObject& spawner = scene.createObject(std::string(name));
    const float x = kLaneOffset * heading;

    engine::GameObject& spawn = scene.createObject("SpawnNoktasi", &spawner);
    spawn.transform().setPosition(glm::vec3(x, 0, -kRouteEnd * heading));
    spawn.transform().setEulerAngles(glm::vec3(0, heading > 0 ? 0 : 180, 0));

    engine::GameObject& route = scene.createObject("Waypoints", &spawner);
    for (int i = 0; i < kWaypoints; ++i) {
        // Evenly along the lane up to the far end, with a slight kink halfway so that the coaches turn.
        const float along = -kRouteEnd + 2 * kRouteEnd * float(i + 1) / float(kWaypoints);
        const float kink = i == kWaypoints / 2 - 1 ? 0.8f * heading : 0.0f;
        engine::GameObject& wp = scene.createObject("WP" + std::to_string(i), &route);
        wp.transform().setPosition(glm::vec3(x + kink, 0, along * heading));
    }

    auto& yonetim = spawner.addComponent<NPCYonetim>();
    yonetim.npcOtobusler = trafficCoachTemplates();
    yonetim.pos = spawn.ref();
    yonetim.WaypointTutucu = route.ref();
}

} // namespace

void buildTrafficYard(engine::Scene& scene) {
    engine::GameObject& ground = scene.createObject("Zemin");
    ground.transform().setPosition(glm::vec3(0, -0.5f, 0));
    ground.addComponent<engine::BoxCollider>(glm::vec3(60, 1, 2 * kRouteEnd + 60));
    direction(scene, names::GidişTetikleyici, 1);
    direction(scene, names::DönüşTetikleyici, -1);
}

} // namespace sefer

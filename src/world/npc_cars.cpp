#include "world/npc_cars.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_system.h"
#include "state/scene_contract.h"

#include <glm/glm.hpp>

namespace sefer {

namespace {
constexpr float kTurnSeconds = 1;

bool isCoach(const engine::GameObject& o) {
    return o.compareTag(tags::Player) || o.compareTag(tags::NPC);
}
} // namespace

void NPCCars::start() {
    if (!wayPointTutucu)
        return;
    for (const auto& child : wayPointTutucu->children())
        wayPoints.emplace_back(child.get());
    baslayabilir = true;
    hiz = aracHiz;
}

void NPCCars::fixedUpdate() {
    if (!baslayabilir)
        return;
    // A route of at least one waypoint is scene content; without one the coach stands.
    if (wp < 0 || std::size_t(wp) >= wayPoints.size() || !wayPoints[std::size_t(wp)])
        return;
    const glm::vec3 target = wayPoints[std::size_t(wp)]->transform().position();
    const float d = glm::distance(transform().position(), target);
    if (d > kWaypointReach) {
        // A new turn every step; the newest one wins, so the coach keeps turning towards the waypoint.
        engine::Tweens::lookAt(gameObject(), target, kTurnSeconds);
        transform().translate(glm::vec3(0, 0, hiz * engine().time().deltaTime()));
    } else if (std::size_t(wp) + 1 == wayPoints.size()) {
        scene().destroy(gameObject());
    } else {
        wp += 1;
    }
    Sensorler90();
}

void NPCCars::Sensorler90() {
    if (!rayPoint)
        return;
    // The sensor looks for coaches: the city's solid scenery does not hide one from it.
    auto hit = scene().system<engine::PhysicsWorld>().raycast(
        rayPoint->transform().position(), transform().forward(), kSensorRange, ~(1u << layers::Cevre));
    hiz = hit && isCoach(hit->bodyObject()) ? 0.0f : aracHiz;
}

void NPCCars::onCollisionEnter(const engine::Collision& collision) {
    if (isCoach(collision.bodyObject()))
        scene().destroy(gameObject());
}

} // namespace sefer

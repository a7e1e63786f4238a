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

/// How far ahead of its bumper a traffic coach feels for room before it moves on, beyond one step's travel.
constexpr float kRoomAhead = 1.0f;
/// Only the player's coach stands about off the lanes; the corners look out for it while it is this near.
constexpr float kCornerWatch = 25.0f;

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
    m_player = engine::Ref<engine::GameObject>(scene().findWithTag(tags::Player));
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
    // A kinematic coach driven into another would shove it, into the ground if need be: it waits instead
    // while a coach stands just ahead of either front corner, where the ray down its middle passes beside.
    if (hiz > 0 && cornerOffset > 0 && m_player &&
        glm::distance(m_player->transform().position(), transform().position()) < kCornerWatch) {
        const float reach = kRoomAhead + hiz * engine().time().fixedDeltaTime();
        for (const float side : {-1.0f, 1.0f}) {
            const glm::vec3 corner =
                rayPoint->transform().position() + transform().right() * (side * cornerOffset);
            auto near = scene().system<engine::PhysicsWorld>().raycast(corner, transform().forward(), reach,
                                                                       ~(1u << layers::Cevre));
            if (near && isCoach(near->bodyObject()))
                hiz = 0;
        }
    }
}

void NPCCars::onCollisionEnter(const engine::Collision& collision) {
    if (isCoach(collision.bodyObject()))
        scene().destroy(gameObject());
}

} // namespace sefer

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
/// The gap a traffic coach keeps from the player's coach beside it when it passes, measured out from its
/// corner rays (which run just inside its sides): with less room it waits behind rather than squeezing by.
/// Two coaches in the middle of their lanes leave 1.4 m between their sides.
constexpr float kPassClearance = 1.1f;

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
    const glm::vec3 from = rayPoint->transform().position();
    hiz = coachOnRay(from, kSensorRange) ? 0.0f : aracHiz;
    // A kinematic coach driven into another would shove it, into the ground if need be: it waits instead
    // while a coach stands just ahead of either front corner, where the ray down its middle passes beside.
    if (hiz > 0 && cornerOffset > 0 && m_player &&
        glm::distance(m_player->transform().position(), transform().position()) < kCornerWatch) {
        const float reach = kRoomAhead + hiz * engine().time().fixedDeltaTime();
        for (const float side : {-1.0f, 1.0f}) {
            const glm::vec3 corner = from + transform().right() * (side * cornerOffset);
            if (coachOnRay(corner, reach))
                hiz = 0;
            // Beside its body, as wide as the gap it keeps: the player's coach there is not passed.
            const glm::vec3 flank = corner + transform().right() * (side * kPassClearance);
            const auto beside = scene().system<engine::PhysicsWorld>().raycast(
                flank, transform().forward(), kSensorRange, ~(1u << layers::Cevre));
            if (beside && beside->bodyObject().compareTag(tags::Player))
                hiz = 0;
        }
    }
}

bool NPCCars::coachOnRay(glm::vec3 from, float reach) const {
    auto& physics = scene().system<engine::PhysicsWorld>();
    const glm::vec3 ahead = transform().forward();
    // The sensor looks for coaches: the city's solid scenery does not hide one from it.
    const std::uint32_t mask = ~(1u << layers::Cevre);
    // Mostly no coach is near: the few coaches' bodies tell that without a cast through the whole scenery.
    if (!physics.rayMeetsBody(from, ahead, reach, mask, isCoach))
        return false;
    const auto hit = physics.raycast(from, ahead, reach, mask);
    return hit && isCoach(hit->bodyObject());
}

void NPCCars::onCollisionEnter(const engine::Collision& collision) {
    if (isCoach(collision.bodyObject()))
        scene().destroy(gameObject());
}

} // namespace sefer

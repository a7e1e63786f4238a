#pragma once
// The driver of one traffic coach: drives along the route it was given, straight along its own forward
// axis while look-at tweens turn it towards the next waypoint, stops while a coach ("Player" or "NPC") is
// within five units ahead of its sensor point or just ahead of either front corner, keeps a clear gap
// beside it when it passes the player's coach, and leaves the scene at
// the end of its route or when it touches a coach. Moved directly, not by physics: its kinematic body only
// senses and reports contacts. Runs each physics step (route, then sensor) from the frame after it was
// spawned.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace sefer {

class NPCCars : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> wayPointTutucu;         ///< waypoint holder, set by the spawner
    std::vector<engine::Ref<engine::GameObject>> wayPoints; ///< the route: the holder's children in order
    std::int32_t wp = 0;                                    ///< index of the waypoint driven to
    float aracHiz = 0;                                      ///< cruising speed, units per second
    float hiz = 0;                                          ///< current speed: aracHiz or 0
    engine::Ref<engine::GameObject> rayPoint;               ///< origin of the forward sensor ray
    bool baslayabilir = false;                              ///< set once the route is built
    /// How far the front corners stand out sideways from `rayPoint`, where two short rays feel for room
    /// before it moves on; 0 feels with the middle ray alone.
    float cornerOffset = 0;

    const char* typeName() const override { return "NPCCars"; }

    /// The forward sensor: standstill while a coach is within five units ahead, or in the way of its body
    /// just ahead of either front corner; full speed otherwise.
    void Sensorler90();
    /// Whether a coach (a body tagged "Player" or "NPC", as every coach is) is the nearest solid, the
    /// scenery looked through, on a ray from `from` along this coach's forward axis within `reach`: what
    /// the sensor's rays ask.
    bool coachOnRay(glm::vec3 from, float reach) const;

    static constexpr float kSensorRange = 5;
    static constexpr float kWaypointReach = 1;

protected:
    /// Builds the route.
    void start() override;
    /// Drives one physics step, then senses.
    void fixedUpdate() override;
    /// Touching a coach removes this one.
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::GameObject> m_player; ///< the player's coach of the scene, found at the start
};

} // namespace sefer

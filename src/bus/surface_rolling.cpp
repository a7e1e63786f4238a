/*
 * Collects the wheel colliders under its object once at the start, then gives each one the grass
 * or road resistance in every physics step.
 */
#include "bus/surface_rolling.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/wheel_collider.h"
#include "state/scene_contract.h"

namespace sefer {

void SurfaceRolling::start() {
    for (engine::WheelCollider* w : gameObject().getComponentsInChildren<engine::WheelCollider>())
        m_wheels.emplace_back(w);
}

void SurfaceRolling::fixedUpdate() {
    for (const auto& ref : m_wheels) {
        engine::WheelCollider* wheel = ref.get();
        if (!wheel)
            continue;
        engine::WheelHit hit;
        // The hit is read only after getGroundHit succeeds; a wheel in the air counts as on the
        // road.
        const bool onGrass =
            wheel->getGroundHit(hit) && hit.collider && hit.collider->gameObject().layer() == layers::Cimen;
        wheel->setRollingResistance(onGrass ? grass : road);
    }
}

} // namespace sefer

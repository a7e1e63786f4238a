/*
 * Turns trigger contacts with platform zones into steps of one on the trip controller's park
 * count.
 */
#include "bus/park_sensor.h"

#include "bus/vehicle_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "state/scene_contract.h"

namespace sefer {

void ParkSensor::onTriggerEnter(engine::Collider& other) {
    say(other, 1, "Girdi");
}

void ParkSensor::onTriggerExit(engine::Collider& other) {
    say(other, -1, "Cikti");
}

void ParkSensor::say(engine::Collider& other, int change, const char* line) {
    if (!other.gameObject().compareTag(tags::Peron))
        return;
    engine().log().info("GAME", line);
    // Entering and leaving must balance: with four contacts the count is 4, and one leaving brings
    // it back to 3.
    if (auto* controller = getComponentInParent<VehicleController>())
        controller->parkSensor += change;
}

} // namespace sefer

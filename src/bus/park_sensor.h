#pragma once
// One park sensor of the coach: a small collider on the template whose contacts with platform zones
// ("Peron") count up and down the park count of the trip controller on its object or above it. Four
// contacts at once complete the trip.

#include "platform/core/behaviour.h"

namespace sefer {

class ParkSensor : public engine::Behaviour {
public:
    const char* typeName() const override { return "ParkSensor"; }

protected:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void say(engine::Collider& other, int change, const char* line);
};

} // namespace sefer

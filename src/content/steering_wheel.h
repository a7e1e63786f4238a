#pragma once
// The steering wheel in the cockpit turns with the front wheels: each frame it is set to its resting pose
// turned about its column by the front wheels' steer angle times the steering's ratio, as far as the
// steering's lock allows.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
class WheelCollider;
}

namespace sefer::content {

class SteeringWheel : public engine::Behaviour {
public:
    engine::Ref<engine::WheelCollider> frontWheel; ///< whose steer angle the wheel follows
    /// Degrees of the steering wheel per degree of the road wheels: nearly three turns from lock to
    /// lock at the coaches' 44–45 degrees.
    float ratio = 11;
    float lock = 540;           ///< the furthest the steering wheel turns either way, degrees
    glm::quat rest{1, 0, 0, 0}; ///< the wheel's local rotation straight ahead

    const char* typeName() const override { return "SteeringWheel"; }

    /// The steering wheel's turn about its column for a steer angle of the road wheels, degrees; positive
    /// to the right, as the steer angle.
    float turnFor(float steerAngle) const;

protected:
    void lateUpdate() override;
};

} // namespace sefer::content

#include "content/steering_wheel.h"

#include "platform/core/transform.h"
#include "platform/physics/wheel_collider.h"

#include <algorithm>

#include <glm/trigonometric.hpp>

namespace sefer::content {

float SteeringWheel::turnFor(float steerAngle) const {
    return std::clamp(steerAngle * ratio, -lock, lock);
}

void SteeringWheel::lateUpdate() {
    if (!frontWheel)
        return;
    // The column is the wheel's own z axis, pointing away from the driver; a positive turn about it brings
    // the wheel's right side up, which the driver sees as anticlockwise, so a right turn is a negative one.
    const float turn = turnFor(frontWheel->steerAngle());
    transform().setLocalRotation(rest * glm::angleAxis(glm::radians(-turn), glm::vec3(0, 0, 1)));
}

} // namespace sefer::content

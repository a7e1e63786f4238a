/*
 * Keeps a wheel registered with the scene's physics world while it is enabled, holds its settings
 * within usable ranges and turns solved state into read-outs. The world takes the settings in its
 * step and writes spin, suspension length and contact back into the fields read here. Setters
 * therefore only store a value, and the pose, rpm and contact keep showing the last step until the
 * next one.
 */
#include "platform/physics/wheel_collider.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace engine {

void WheelCollider::onEnable() {
    scene().system<PhysicsWorld>().addWheel(*this);
}

void WheelCollider::onDisable() {
    if (m_world)
        m_world->removeWheel(*this);
}

void WheelCollider::onDestroy() {
    if (m_world)
        m_world->removeWheel(*this);
}

void WheelCollider::setRadius(float metres) {
    m_radius = std::max(metres, 1e-3f);
}

void WheelCollider::setMass(float kilograms) {
    m_mass = std::max(kilograms, 1e-3f);
}

void WheelCollider::setSuspensionDistance(float metres) {
    m_suspensionDistance = std::max(metres, 0.0f);
}

void WheelCollider::setSuspensionSpring(JointSpring spring) {
    spring.spring = std::max(spring.spring, 0.0f);
    spring.damper = std::max(spring.damper, 0.0f);
    spring.targetPosition = std::clamp(spring.targetPosition, 0.0f, 1.0f);
    m_spring = spring;
}

void WheelCollider::setRollingResistance(float coefficient) {
    m_rollingResistance = std::max(coefficient, 0.0f);
}

void WheelCollider::setBrakeTorque(float newtonMetres) {
    m_brakeTorque = std::max(newtonMetres, 0.0f);
}

float WheelCollider::rpm() const {
    // Radians per second times 60 over a full turn: a spin of 10 gives about 95.5.
    return m_spin * 60.0f / glm::two_pi<float>();
}

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    const glm::quat mount = t.rotation();
    position = t.transformPoint(m_center) - mount * glm::vec3(0, m_suspensionLength, 0);
    // Applied from right to left: spin about the axle, then steering about the suspension axis,
    // then the mount. In another order the axle would swing round as the wheel rolls.
    rotation = mount * glm::angleAxis(glm::radians(m_steerAngle), glm::vec3(0, 1, 0)) *
               glm::angleAxis(m_spinAngle, glm::vec3(1, 0, 0));
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!m_grounded)
        return false;
    hit = m_hit;
    hit.collider = m_ground.get();
    return true;
}

} // namespace engine

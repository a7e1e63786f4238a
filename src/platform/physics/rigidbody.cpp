/*
 * Holds a body's settings and gathers what game code asks of it until the physics world takes it
 * in. Setters that affect the Bullet body report through settingsChanged(), while forces and
 * velocities only pile up in fields. Nothing here moves the transform.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

#include <algorithm>

namespace engine {

void Rigidbody::onEnable() {
    scene().system<PhysicsWorld>().addBody(*this);
}

void Rigidbody::onDisable() {
    if (m_world)
        m_world->removeBody(*this);
}

void Rigidbody::onDestroy() {
    if (m_world)
        m_world->removeBody(*this);
}

// Before registration the new value simply stays in its field.
void Rigidbody::settingsChanged() {
    if (m_world)
        m_world->bodyChanged(*this);
}

void Rigidbody::setMass(float kilograms) {
    // Bullet treats a mass of zero as a static body, so zero and negative values become 1e-6.
    m_mass = std::max(kilograms, 1e-6f);
    settingsChanged();
}

void Rigidbody::setCenterOfMass(glm::vec3 local) {
    m_centerOfMass = local;
    m_automaticCenterOfMass = false;
    settingsChanged();
}

void Rigidbody::resetCenterOfMass() {
    m_automaticCenterOfMass = true;
    settingsChanged();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    return transform().position() + transform().rotation() * m_centerOfMass;
}

void Rigidbody::setDrag(float drag) {
    // A negative drag would speed the body up: -5 over 0.02 s gives a factor of 1.1.
    m_drag = std::max(drag, 0.0f);
}

void Rigidbody::setAngularDrag(float drag) {
    m_angularDrag = std::max(drag, 0.0f);
}

void Rigidbody::setKinematic(bool on) {
    if (m_kinematic == on)
        return;
    m_kinematic = on;
    settingsChanged();
}

void Rigidbody::setUseGravity(bool on) {
    if (m_useGravity == on)
        return;
    m_useGravity = on;
    settingsChanged();
}

void Rigidbody::setConstraints(unsigned flags) {
    // Drops bits outside the six axis locks: 0x41 becomes 0x01.
    m_constraints = flags & (FreezePosition | FreezeRotation);
    settingsChanged();
}

void Rigidbody::setVelocity(glm::vec3 v) {
    m_velocity = v;
    m_velocityWritten = true;
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    m_angularVelocity = w;
    m_angularVelocityWritten = true;
}

glm::vec3 Rigidbody::pointVelocity(glm::vec3 worldPoint) const {
    // Spinning at 2 rad/s about y, a point 1 m along x from the centre of mass gains (0, 0, -2).
    return m_velocity + glm::cross(m_angularVelocity, worldPoint - worldCenterOfMass());
}

// Mass is applied at the time of the call: an acceleration of 3 on 2 kg adds a force of 6, and a
// later setMass() does not rescale it.
void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        m_force += force;
        break;
    case ForceMode::Acceleration:
        m_force += force * m_mass;
        break;
    case ForceMode::Impulse:
        m_impulse += force;
        break;
    case ForceMode::VelocityChange:
        m_impulse += force * m_mass;
        break;
    }
}

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPosition, ForceMode mode) {
    // Measured from the centre of mass, so a force applied exactly there adds no torque.
    const glm::vec3 arm = worldPosition - worldCenterOfMass();
    switch (mode) {
    case ForceMode::Force:
        m_force += force;
        m_torque += glm::cross(arm, force);
        break;
    case ForceMode::Acceleration:
        m_force += force * m_mass;
        m_torque += glm::cross(arm, force * m_mass);
        break;
    case ForceMode::Impulse:
        m_impulse += force;
        m_angularImpulse += glm::cross(arm, force);
        break;
    case ForceMode::VelocityChange:
        m_impulse += force * m_mass;
        m_angularImpulse += glm::cross(arm, force * m_mass);
        break;
    }
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        m_torque += torque;
        break;
    case ForceMode::Acceleration:
        // Kept in its own sum, as turning it into a torque takes the inertia tensor, which this
        // class does not hold.
        m_angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        m_angularImpulse += torque;
        break;
    case ForceMode::VelocityChange:
        m_angularVelocityChange += torque;
        break;
    }
}

} // namespace engine

#pragma once
// One wheel of a vehicle: a suspension, a tyre and a spinning wheel, on a child object of the vehicle's
// Rigidbody. Its object's position (plus `center`) is the top of the suspension travel and its up axis the
// suspension axis; the wheel hangs up to `suspensionDistance` below. Each physics step, before the bodies
// move, the scene's PhysicsWorld casts a ray down the suspension, solves spring, damper, tyre friction and
// wheel spin for all wheels of the body together (see wheel_solver.h) and pushes the body at the contacts.
// Settings may change at any time and act from the next step; the read-outs are those of the last step.

#include "platform/core/component.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_settings.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class PhysicsWorld;

class WheelCollider : public Component {
public:
    const char* typeName() const override { return "WheelCollider"; }

    float radius() const { return m_radius; }
    void setRadius(float metres);
    /// Mass of the wheel, which sets its spin inertia (that of a disc).
    float mass() const { return m_mass; }
    void setMass(float kilograms);
    float suspensionDistance() const { return m_suspensionDistance; }
    void setSuspensionDistance(float metres);
    glm::vec3 center() const { return m_center; }
    void setCenter(glm::vec3 local) { m_center = local; }
    JointSpring suspensionSpring() const { return m_spring; }
    void setSuspensionSpring(JointSpring spring);
    WheelFrictionCurve forwardFriction() const { return m_forwardFriction; }
    void setForwardFriction(WheelFrictionCurve curve) { m_forwardFriction = curve; }
    WheelFrictionCurve sidewaysFriction() const { return m_sidewaysFriction; }
    void setSidewaysFriction(WheelFrictionCurve curve) { m_sidewaysFriction = curve; }
    /// Rolling resistance: a braking torque of this many times the tyre's load times the radius.
    float rollingResistance() const { return m_rollingResistance; }
    void setRollingResistance(float coefficient);

    /// Degrees about the suspension axis; positive turns the wheel to the right.
    float steerAngle() const { return m_steerAngle; }
    void setSteerAngle(float degrees) { m_steerAngle = degrees; }
    /// Newton metres driving the wheel; negative drives it backwards.
    float motorTorque() const { return m_motorTorque; }
    void setMotorTorque(float newtonMetres) { m_motorTorque = newtonMetres; }
    /// Newton metres stopping the wheel's spin (whatever its sign).
    float brakeTorque() const { return m_brakeTorque; }
    void setBrakeTorque(float newtonMetres);
    /// Anti-lock brakes: the brake never holds the wheel harder than its tyre can hold the ground, so a
    /// full brake stops at the edge of grip instead of sliding on a locked wheel. Off by default.
    bool antiLock() const { return m_antiLock; }
    void setAntiLock(bool on) { m_antiLock = on; }

    /// Spin in revolutions per minute, positive rolling forward.
    float rpm() const;
    bool isGrounded() const { return m_grounded; }
    /// The share of the body's weight this wheel's spring carries at its target position.
    float sprungMass() const { return m_sprungMass; }
    /// How far the wheel centre hangs below the top of its travel, in metres.
    float suspensionLength() const { return m_suspensionLength; }
    /// The visible wheel's pose: centre on the suspension, turned by steering and spin.
    void getWorldPose(glm::vec3& position, glm::quat& rotation) const;
    /// The contact of the last step; false (and `hit` untouched) in the air.
    bool getGroundHit(WheelHit& hit) const;
    /// The body this wheel pushes, once the world has placed it.
    Rigidbody* attachedRigidbody() const { return m_attached.get(); }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;

    float m_radius = 0.5f;
    float m_mass = 20;
    float m_suspensionDistance = 0.3f;
    glm::vec3 m_center{0};
    JointSpring m_spring;
    WheelFrictionCurve m_forwardFriction{0.4f, 1, 0.8f, 0.5f, 1};
    WheelFrictionCurve m_sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
    float m_rollingResistance = 0.01f;
    float m_steerAngle = 0;
    float m_motorTorque = 0;
    float m_brakeTorque = 0;
    bool m_antiLock = false;

    // Written by the world each step.
    bool m_grounded = false;
    float m_spin = 0;      ///< radians per second
    float m_spinAngle = 0; ///< radians, for the visible wheel
    float m_suspensionLength = 0;
    float m_sprungMass = 0;
    float m_stopForce = 0;
    WheelHit m_hit; ///< its collider is handed out from m_ground, which cannot dangle
    Ref<Collider> m_ground;
    Ref<Rigidbody> m_attached;
    PhysicsWorld* m_world = nullptr; ///< set while registered; the world outlives every wheel
};

} // namespace engine

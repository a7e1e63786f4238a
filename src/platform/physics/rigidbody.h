#pragma once
// A rigid body: gives its object and the colliders below it mass, velocity and gravity. The component
// keeps the body's settings and its velocities as of the last physics step; the scene's PhysicsWorld
// simulates it from onEnable to onDisable, reads its transform before each step (kinematic bodies, and
// teleports of dynamic ones) and writes the pose of a dynamic body back after it.
//
// Limits: the inertia tensor is the diagonal one of the colliders' shapes in the body's own axes (products
// of inertia are dropped); colliders do not move relative to their body while it is simulated (a change of
// the hierarchy takes effect when the collider or the body is enabled again).

#include "platform/core/component.h"
#include "platform/physics/force_mode.h"

#include <glm/glm.hpp>

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    enum class Interpolation {
        None,        ///< the transform shows the pose of the last physics step
        Interpolate, ///< the drawn pose is blended between the last two steps, one step behind
    };
    /// Locks of movement and turning along world axes.
    enum Constraints : unsigned {
        FreezeNone = 0,
        FreezePositionX = 1u << 0,
        FreezePositionY = 1u << 1,
        FreezePositionZ = 1u << 2,
        FreezeRotationX = 1u << 3,
        FreezeRotationY = 1u << 4,
        FreezeRotationZ = 1u << 5,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    };

    const char* typeName() const override { return "Rigidbody"; }

    float mass() const { return m_mass; }
    void setMass(float kilograms);
    /// Centre of mass in the object's space; by default the volume-weighted centre of its solid colliders.
    glm::vec3 centerOfMass() const { return m_centerOfMass; }
    void setCenterOfMass(glm::vec3 local);
    void resetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    /// Linear drag: after each step v ← v · max(0, 1 − drag · Δt). The angular drag works alike.
    float drag() const { return m_drag; }
    void setDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float drag);

    /// A kinematic body follows its transform, pushes dynamic bodies and reports contacts with everything;
    /// its velocity is what its moves make it, and forces and written velocities do not move it.
    bool isKinematic() const { return m_kinematic; }
    void setKinematic(bool on);
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool on);
    Interpolation interpolation() const { return m_interpolation; }
    void setInterpolation(Interpolation mode) { m_interpolation = mode; }
    unsigned constraints() const { return m_constraints; }
    void setConstraints(unsigned flags);

    /// World velocity in metres per second: as of the last step, or as last written.
    glm::vec3 velocity() const { return m_velocity; }
    void setVelocity(glm::vec3 v);
    /// World angular velocity in radians per second.
    glm::vec3 angularVelocity() const { return m_angularVelocity; }
    void setAngularVelocity(glm::vec3 w);
    /// Velocity of a world point moving with the body.
    glm::vec3 pointVelocity(glm::vec3 worldPoint) const;

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPosition, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;

    void settingsChanged();

    float m_mass = 1;
    glm::vec3 m_centerOfMass{0};
    bool m_automaticCenterOfMass = true;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_kinematic = false;
    bool m_useGravity = true;
    Interpolation m_interpolation = Interpolation::None;
    unsigned m_constraints = FreezeNone;

    glm::vec3 m_velocity{0};
    glm::vec3 m_angularVelocity{0};
    bool m_velocityWritten = false; ///< game code set a velocity the world has not taken yet
    bool m_angularVelocityWritten = false;

    // Gathered until the next step. Linear ones act at the centre of mass; forces at a point add a torque.
    glm::vec3 m_force{0};
    glm::vec3 m_impulse{0};
    glm::vec3 m_torque{0};
    glm::vec3 m_angularImpulse{0};
    glm::vec3 m_angularAcceleration{0};
    glm::vec3 m_angularVelocityChange{0};

    PhysicsWorld* m_world = nullptr; ///< set while registered; the world outlives every body of its scene
};

} // namespace engine

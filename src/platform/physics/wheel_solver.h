#pragma once
// The tyre and suspension model of the wheel colliders, one body at a time, free of Bullet: each physics
// step the world fills in the body's state and one entry per wheel, and the solver changes the body's
// velocities and the wheels' spin.
//
// Model. A grounded wheel's spring pushes along the ground normal with the wheel's share of the weight at
// the target position, plus spring and damper around it. The tyre grips through two velocity constraints
// at the contact, forward (wheel surface against ground, so the wheel's spin takes part) and sideways. Each
// is soft with the friction curve's rising slope, which gives the curve's force over small slips and solves
// it implicitly, so a 15 t body on a 20 kg wheel is stable at any speed; and each is bounded by the curve's
// grip at the step's slip, so a tyre past its extremum slides with the falling curve. Both together stay
// within the friction ellipse. At rest the constraints hold the body still (static friction) instead of
// letting slip, which is undefined there, push it around. Brake and rolling resistance stop the wheel's
// spin without ever reversing it; motor torque spins it up. With anti-lock, the brake is modulated to the
// torque the tyre's peak grip passes to the ground under its load this step, as a coach's ABS holds the
// wheel at the edge of grip. A wheel pressed beyond its travel meets a hard
// stop. The constraints of all wheels are solved together (projected Gauss–Seidel).

#include "platform/physics/wheel_settings.h"

#include <glm/glm.hpp>
#include <span>

namespace engine {

struct WheelSolverBody {
    float inverseMass = 0;
    glm::mat3 inverseInertia{0}; ///< in world axes
    glm::vec3 centerOfMass{0};   ///< world
    glm::vec3 velocity{0};       ///< in and out
    glm::vec3 angularVelocity{0};
};

struct WheelSolverWheel {
    // Inputs, in the world.
    bool grounded = false;
    glm::vec3 point{0};          ///< contact point
    glm::vec3 normal{0, 1, 0};   ///< ground normal, unit
    glm::vec3 heading{0, 0, 1};  ///< the wheel's steered forward; projected onto the ground here
    glm::vec3 groundVelocity{0}; ///< of the ground at the contact
    float compression = 0;       ///< 0 = fully extended … 1 = fully compressed
    float overCompression = 0;   ///< metres beyond full compression
    float suspensionDistance = 0.3f;
    float radius = 0.5f;
    float inertia = 2.5f; ///< of the wheel about its axle, kg m²
    float sprungMass = 0;
    JointSpring spring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
    float motorTorque = 0;
    float brakeTorque = 0;
    bool antiLock = false;       ///< the brake is held below what the tyre can pass to the ground
    float rollingResistance = 0; ///< rolling resistance torque per newton of load per metre of radius

    // State carried from step to step.
    float spin = 0;      ///< radians per second, positive rolling forward
    float stopForce = 0; ///< what the travel stop pushed with last step, added to the tyre's load

    // Results.
    float suspensionForce = 0; ///< newtons along the normal
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    glm::vec3 forwardDir{0};
    glm::vec3 sidewaysDir{0};
    glm::vec3 impulse{0}; ///< everything the wheel gave the body this step, at `point`
};

/// Solves one step of `dt` seconds for all wheels of one body; `gravity` is the magnitude the springs carry.
void solveWheels(WheelSolverBody& body, std::span<WheelSolverWheel> wheels, float dt, float gravity);

} // namespace engine

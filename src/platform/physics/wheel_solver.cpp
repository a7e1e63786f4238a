#include "platform/physics/wheel_solver.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr int kIterations = 12;
/// Below this ground speed slips are measured against it instead, as a slip ratio over nothing is undefined.
constexpr float kMinSlipSpeed = 0.1f;
/// Share of a wheel's push beyond its travel that the stop removes per step.
constexpr float kStopBias = 0.2f;
/// Share of the tyre's peak grip an anti-lock brake holds the wheel to: just under the edge, where the
/// slip would run on into a slide.
constexpr float kAntiLockShare = 0.95f;
/// A wheel in the air under full torque would spin up without bound.
constexpr float kMaxSpin = 1000.0f;

// Working data of one wheel for one step. The bounds and the lambda and brake totals are impulses,
// already multiplied by the step time, and the totals start at zero every step.
struct Row {
    glm::vec3 arm{0};
    glm::vec3 f{0}, s{0}, n{0};
    float inverseMassForward = 0; ///< body and wheel spin together
    float inverseMassSideways = 0;
    float massNormal = 0;
    float complianceForward = 0;
    float complianceSideways = 0;
    float boundForward = 0;
    float boundSideways = 0;
    float boundBrake = 0;
    float stopTarget = 0;
    float lambdaForward = 0, lambdaSideways = 0, lambdaStop = 0, brake = 0;
    bool tyre = false;
};

glm::vec3 contactVelocity(const WheelSolverBody& b, const Row& r, glm::vec3 ground) {
    return b.velocity + glm::cross(b.angularVelocity, r.arm) - ground;
}

void push(WheelSolverBody& b, glm::vec3 arm, glm::vec3 impulse) {
    b.velocity += b.inverseMass * impulse;
    b.angularVelocity += b.inverseInertia * glm::cross(arm, impulse);
}

// Speed along `dir` that a unit impulse in that direction gives the body at `arm`, from its shift
// and its turning together.
float inverseEffectiveMass(const WheelSolverBody& b, glm::vec3 arm, glm::vec3 dir) {
    const glm::vec3 rxd = glm::cross(arm, dir);
    return b.inverseMass + glm::dot(rxd, b.inverseInertia * rxd);
}

/// Softness of a tyre constraint that reproduces `slope` newtons per unit slip per newton of load.
float compliance(float slope, float load, float speedReference, float dt) {
    // With slope 2.5, load 4000 N, reference speed 10 m/s and a 0.02 s step this is 20, so 1 m/s
    // of slip speed (slip 0.1) settles at 20 Ns, or 1000 N: a quarter of the load, as the curve
    // says. An infinite slope gives zero compliance, a rigid constraint.
    const float stiffness = slope * load * dt / speedReference;
    return std::isinf(stiffness) ? 0.0f : 1.0f / stiffness;
}

void prepare(WheelSolverBody& body, WheelSolverWheel& w, Row& r, float dt, float gravity) {
    r.n = w.normal;
    r.arm = w.point - body.centerOfMass;
    glm::vec3 f = w.heading - r.n * glm::dot(r.n, w.heading);
    if (glm::dot(f, f) < 1e-12f)
        f = std::abs(r.n.x) < 0.9f ? glm::cross(r.n, glm::vec3(1, 0, 0))
                                   : glm::cross(r.n, glm::vec3(0, 0, 1));
    r.f = glm::normalize(f);
    r.s = glm::normalize(glm::cross(r.n, r.f));
    w.forwardDir = r.f;
    w.sidewaysDir = r.s;

    const glm::vec3 v = contactVelocity(body, r, w.groundVelocity);
    const float forwardSpeed = glm::dot(v, r.f);
    const float speedReference = std::max(std::abs(forwardSpeed), kMinSlipSpeed);
    w.forwardSlip = (w.spin * w.radius - forwardSpeed) / speedReference;
    w.sidewaysSlip = glm::dot(v, r.s) / speedReference;

    // Spring with its preload (the sprung weight at the target), and a damper that may stop the compression
    // within the step but never turn it round.
    const float compressionSpeed = -glm::dot(v, r.n);
    const float springForce = w.sprungMass * gravity + w.spring.spring * w.suspensionDistance *
                                                           (w.compression - w.spring.targetPosition);
    const float damperLimit = w.sprungMass * std::abs(compressionSpeed) / dt;
    const float damperForce = std::clamp(w.spring.damper * compressionSpeed, -damperLimit, damperLimit);
    w.suspensionForce = std::max(0.0f, springForce + damperForce);

    const float load = w.suspensionForce + w.stopForce;
    r.inverseMassForward = inverseEffectiveMass(body, r.arm, r.f) + w.radius * w.radius / w.inertia;
    r.inverseMassSideways = inverseEffectiveMass(body, r.arm, r.s);
    const float inverseNormal = inverseEffectiveMass(body, r.arm, r.n);
    r.massNormal = inverseNormal > 0 ? 1.0f / inverseNormal : 0.0f;
    r.boundForward = w.forwardFriction.grip(w.forwardSlip) * load * dt;
    r.boundSideways = w.sidewaysFriction.grip(w.sidewaysSlip) * load * dt;
    r.tyre = load > 0 && (r.boundForward > 0 || r.boundSideways > 0);
    if (r.tyre) {
        r.complianceForward = compliance(w.forwardFriction.slope(), load, speedReference, dt);
        r.complianceSideways = compliance(w.sidewaysFriction.slope(), load, speedReference, dt);
    }
    float brake = std::max(0.0f, w.brakeTorque);
    if (w.antiLock)
        brake = std::min(brake, kAntiLockShare * w.forwardFriction.grip(0) * load * w.radius);
    r.boundBrake = (brake + w.rollingResistance * load * w.radius) * dt;
    r.stopTarget = w.overCompression > 0 ? kStopBias * w.overCompression / dt : 0.0f;
}

void solveBrake(WheelSolverWheel& w, Row& r) {
    // The clamp holds the step's total rather than this pass's share, so passes cannot add up
    // beyond the brake's strength and a later one can give some back. Spin 10 with inertia 2.5
    // needs -25; a bound of 20 leaves spin 2.
    const float target = std::clamp(r.brake - w.spin * w.inertia, -r.boundBrake, r.boundBrake);
    w.spin += (target - r.brake) / w.inertia;
    r.brake = target;
}

void solveTyre(WheelSolverBody& body, WheelSolverWheel& w, Row& r) {
    const glm::vec3 v0 = contactVelocity(body, r, w.groundVelocity);
    const float slipSpeed = w.spin * w.radius - glm::dot(v0, r.f);
    // Aims for the total impulse at which the remaining slip speed equals compliance times that
    // total; subtracting the share already given keeps repeated passes from stiffening the tyre.
    float forward = r.lambdaForward + (slipSpeed - r.complianceForward * r.lambdaForward) /
                                          (r.inverseMassForward + r.complianceForward);
    forward = std::clamp(forward, -r.boundForward, r.boundForward);

    // Both directions are solved from the same velocities, then limited together.
    const float sidewaysSpeed = glm::dot(v0, r.s);
    float sideways = r.lambdaSideways + (-sidewaysSpeed - r.complianceSideways * r.lambdaSideways) /
                                            (r.inverseMassSideways + r.complianceSideways);
    sideways = std::clamp(sideways, -r.boundSideways, r.boundSideways);

    // Friction ellipse: forward and sideways grip share one tyre.
    if (r.boundForward > 0 && r.boundSideways > 0) {
        const float a = forward / r.boundForward, b = sideways / r.boundSideways;
        // Using 0.8 of each bound gives 1.28, so both are scaled by 0.88 to about 0.71 and the
        // direction of the force is kept.
        const float e = a * a + b * b;
        if (e > 1) {
            const float scale = 1.0f / std::sqrt(e);
            forward *= scale;
            sideways *= scale;
        }
    }
    const float dForward = forward - r.lambdaForward;
    const float dSideways = sideways - r.lambdaSideways;
    r.lambdaForward = forward;
    r.lambdaSideways = sideways;
    push(body, r.arm, r.f * dForward + r.s * dSideways);
    // The reaction to the push on the body: driving it forward slows the wheel, braking it speeds
    // the wheel up.
    w.spin -= dForward * w.radius / w.inertia;
}

void solveStop(WheelSolverBody& body, WheelSolverWheel& w, Row& r) {
    const float normalSpeed = glm::dot(contactVelocity(body, r, w.groundVelocity), r.n);
    // Only the total is kept from going negative, so a pass may take back an earlier push but the
    // stop never pulls the body down.
    const float target = std::max(0.0f, r.lambdaStop + (r.stopTarget - normalSpeed) * r.massNormal);
    push(body, r.arm, r.n * (target - r.lambdaStop));
    r.lambdaStop = target;
}

} // namespace

void solveWheels(WheelSolverBody& body, std::span<WheelSolverWheel> wheels, float dt, float gravity) {
    if (dt <= 0)
        return;
    std::vector<Row> rows(wheels.size());
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelSolverWheel& w = wheels[i];
        w.impulse = glm::vec3(0);
        w.inertia = std::max(w.inertia, 1e-4f);
        if (w.grounded) {
            prepare(body, w, rows[i], dt, gravity);
        } else {
            w.suspensionForce = 0;
            w.forwardSlip = w.sidewaysSlip = 0;
            w.stopForce = 0;
            rows[i].boundBrake = std::max(0.0f, w.brakeTorque) * dt;
        }
        // Added after the slips are measured but before the passes, so that tyre and brake answer
        // the torque within the same step.
        w.spin += w.motorTorque * dt / w.inertia;
    }
    // The springs push once every wheel has been measured against the same motion.
    for (std::size_t i = 0; i < wheels.size(); ++i)
        if (wheels[i].grounded)
            push(body, rows[i].arm, rows[i].n * (wheels[i].suspensionForce * dt));

    // Every push alters the body velocity that the other wheels were solved against, hence the
    // repetition.
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            WheelSolverWheel& w = wheels[i];
            Row& r = rows[i];
            solveBrake(w, r);
            if (!w.grounded)
                continue;
            if (r.tyre)
                solveTyre(body, w, r);
            if (r.stopTarget > 0)
                solveStop(body, w, r);
        }
    }

    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelSolverWheel& w = wheels[i];
        const Row& r = rows[i];
        w.spin = std::clamp(w.spin, -kMaxSpin, kMaxSpin);
        if (!w.grounded)
            continue;
        // Carried into the next step's load; a wheel within its travel has no stop impulse, which
        // resets it to zero.
        w.stopForce = r.lambdaStop / dt;
        w.impulse =
            r.n * (w.suspensionForce * dt + r.lambdaStop) + r.f * r.lambdaForward + r.s * r.lambdaSideways;
    }
}

} // namespace engine

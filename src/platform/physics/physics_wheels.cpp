// PhysicsWorld::Impl: the wheel colliders' part of each step, before Bullet moves the bodies. For each
// dynamic body with wheels: one ray down each suspension, the weight shared out over the wheels, the
// wheel solver (wheel_solver.h) for all of them together, the result on the body and on a dynamic
// ground, and the wheels' read-outs.

#include "platform/physics/physics_world_impl.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sprung_mass.h"
#include "platform/physics/wheel_collider.h"
#include "platform/physics/wheel_solver.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

using namespace physics_detail;

namespace {

// A NaN or an infinity in one component is enough to fail the whole vector.
bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// A wheel's mount in its body's frame: where the transforms put it relative to the body's object.
struct Mount {
    glm::vec3 point{0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};
};

// Must be given the same pose the transforms show now, so that an interpolated offset cancels out:
// with the body drawn at x = 10 and the wheel at x = 11, the mount is at 1 wherever Bullet has the
// body. The conjugate stands for the inverse, which holds for unit rotations only.
Mount mountOf(const WheelCollider& w, const Pose& bodyObject) {
    const Transform& t = w.transform();
    const glm::quat inverse = glm::conjugate(bodyObject.rotation);
    return Mount{inverse * (t.transformPoint(w.center()) - bodyObject.position), inverse * t.up(),
                 inverse * t.forward()};
}

} // namespace

// Runs after applyForces(), so the velocities read here include written velocities and impulses,
// but not yet this step's gravity and forces, which Bullet adds in stepSimulation().
void PhysicsWorld::Impl::solveWheels(float dt) {
    // Only the strength of gravity goes to the solver, not its direction.
    const float gravity = glm::length(toGlm(world->getGravity()));
    std::vector<WheelSolverWheel> solved;
    std::vector<RaycastHit> hits;
    std::vector<glm::vec2> offsets;
    std::vector<float> shares;
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        if (!b.inWorld || b.wheels.empty())
            continue;
        if (b.rigidbody->m_kinematic) {
            // A body moved by its transform is not pushed by its wheels; they hang in the air.
            for (WheelCollider* w : b.wheels) {
                w->m_grounded = false;
                w->m_suspensionLength = w->m_suspensionDistance;
            }
            continue;
        }
        btRigidBody& body = *b.body;
        const std::size_t n = b.wheels.size();
        // The transforms may show an interpolated pose; Bullet's is the one being simulated.
        const Pose drawn = objectPose(b.rigidbody->gameObject());
        const Pose frame = toPose(body.getWorldTransform());
        // Bullet's frame sits at the centre of mass, so the offset is taken off again: unrotated,
        // a frame at y = 1 with a centre of mass at y = -0.5 puts the object at y = 1.5.
        const Pose simulated{frame.position - frame.rotation * b.centerOfMass, frame.rotation};

        // The buffers are shared by all bodies; a full reset keeps the previous body's contacts
        // and hits from showing up on this one's wheels.
        solved.assign(n, WheelSolverWheel{});
        hits.assign(n, RaycastHit{});
        offsets.resize(n);
        shares.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const WheelCollider& w = *b.wheels[i];
            const Mount m = mountOf(w, drawn);
            // The weight is shared out by position in the body's x-z plane alone; mount height
            // plays no part.
            offsets[i] = glm::vec2(m.point.x - b.centerOfMass.x, m.point.z - b.centerOfMass.z);
            const glm::vec3 origin = simulated.position + simulated.rotation * m.point;
            const glm::vec3 up = glm::normalize(simulated.rotation * m.up);
            const glm::vec3 forward = simulated.rotation * m.forward;

            WheelSolverWheel& s = solved[i];
            // Steering is in degrees about the suspension's own axis, not the world's up: 90 turns
            // a heading of +z to +x when up is +y.
            s.heading = glm::angleAxis(glm::radians(w.m_steerAngle), up) * forward;
            s.suspensionDistance = w.m_suspensionDistance;
            s.radius = w.m_radius;
            // A solid cylinder, ½mr²: 20 kg at a radius of 0.4 m gives 1.6 kg m².
            s.inertia = 0.5f * w.m_mass * w.m_radius * w.m_radius;
            s.spring = w.m_spring;
            s.forwardFriction = w.m_forwardFriction;
            s.sidewaysFriction = w.m_sidewaysFriction;
            s.motorTorque = w.m_motorTorque;
            s.brakeTorque = w.m_brakeTorque;
            s.antiLock = w.m_antiLock;
            s.rollingResistance = w.m_rollingResistance;
            // Spin and stop force carry over from step to step: they go in here and the solver's
            // values are stored again below.
            s.spin = w.m_spin;
            s.stopForce = w.m_stopForce;

            // The ray starts at the mount and ends at the tyre's lowest point at full droop: 0.3 m
            // of travel and a 0.4 m radius reach 0.7 m.
            const float reach = w.m_suspensionDistance + w.m_radius;
            std::vector<RaycastHit> found = castRay(origin, -up, reach, kAllLayers, true, groupId(b));
            // A wheel in the air stays in the list ungrounded, so it still gets its share of the
            // weight and is still solved.
            if (found.empty())
                continue;
            hits[i] = found.front();
            const RaycastHit& hit = hits[i];
            s.grounded = true;
            s.point = hit.point;
            // A surface hit from behind reports a normal facing away from the wheel; it is turned
            // to the wheel's side.
            s.normal = glm::dot(hit.normal, up) < 0 ? -hit.normal : hit.normal;
            // How far the wheel's centre hangs below the mount. A hit at 0.6 m with a 0.4 m radius
            // hangs 0.2 m, which on 0.3 m of travel is a compression of about 0.33.
            const float hang = hit.distance - w.m_radius;
            // The wheel is pushed up to its mount or past it; the depth beyond is kept apart, so a
            // hang of -0.05 gives 0.05. Testing the travel as well keeps a zero distance out of
            // the division below.
            if (hang <= 0 || w.m_suspensionDistance <= 0) {
                s.compression = 1;
                s.overCompression = std::max(0.0f, -hang);
            } else {
                s.compression = std::clamp(1 - hang / w.m_suspensionDistance, 0.0f, 1.0f);
            }
            // Bullet wants the point relative to the centre of mass, in world axes. Kinematic
            // grounds count here too, so a wheel on a moving platform is measured against the
            // platform's motion.
            if (hit.rigidbody)
                if (const BodyEntry* ground = entryOf(*hit.rigidbody); ground && ground->inWorld)
                    s.groundVelocity = toGlm(ground->body->getVelocityInLocalPoint(
                        toBullet(hit.point) - ground->body->getCenterOfMassPosition()));
        }
        distributeSprungMass(b.rigidbody->m_mass, offsets, shares);
        for (std::size_t i = 0; i < n; ++i)
            solved[i].sprungMass = shares[i];

        // The solver works on this copy, so a bad result can be dropped before the body has seen
        // any of it.
        WheelSolverBody state;
        state.inverseMass = body.getInvMass();
        state.inverseInertia = toGlm(body.getInvInertiaTensorWorld());
        state.centerOfMass = frame.position;
        state.velocity = toGlm(body.getLinearVelocity());
        state.angularVelocity = toGlm(body.getAngularVelocity());
        // Qualified because the member function of the same name would hide the free one.
        engine::solveWheels(state, solved, dt, gravity);
        // Leaving here also skips the push on the ground. Spin is zeroed since it would feed the
        // next step; the other read-outs keep their last values.
        if (!finite(state.velocity) || !finite(state.angularVelocity)) {
            log.error("PHYSICS", "wheels of '" + b.rigidbody->gameObject().name() +
                                     "' gave no finite result; their push is left out this step");
            for (WheelCollider* w : b.wheels)
                w->m_spin = 0;
            continue;
        }
        body.setLinearVelocity(toBullet(state.velocity));
        body.setAngularVelocity(toBullet(state.angularVelocity));

        for (std::size_t i = 0; i < n; ++i) {
            WheelCollider& w = *b.wheels[i];
            const WheelSolverWheel& s = solved[i];
            w.m_grounded = s.grounded;
            // Checked per wheel, as the test above covers only the body's velocities.
            w.m_spin = std::isfinite(s.spin) ? s.spin : 0.0f;
            // Wrapped to less than one turn either way, keeping the sign, so the angle does not
            // lose precision as it grows.
            w.m_spinAngle = std::fmod(w.m_spinAngle + w.m_spin * dt, glm::two_pi<float>());
            w.m_sprungMass = s.sprungMass;
            w.m_stopForce = s.stopForce;
            // Full droop unless the contact below says otherwise; a wheel in the air also keeps
            // its last hit, so m_grounded must be read first.
            w.m_suspensionLength = w.m_suspensionDistance;
            if (!s.grounded)
                continue;
            const RaycastHit& hit = hits[i];
            w.m_suspensionLength = std::clamp(hit.distance - w.m_radius, 0.0f, w.m_suspensionDistance);
            // The hit's last field is left null; the collider is held in m_ground instead.
            w.m_hit = WheelHit{s.point,           s.normal,      s.forwardDir,   s.sidewaysDir,
                               s.suspensionForce, s.forwardSlip, s.sidewaysSlip, nullptr};
            w.m_ground = Ref<Collider>(hit.collider);
            // What pushes the body pushes a movable ground back.
            if (hit.rigidbody)
                if (BodyEntry* ground = entryOf(*hit.rigidbody);
                    ground && ground->inWorld && !hit.rigidbody->m_kinematic)
                    ground->body->applyImpulse(toBullet(-s.impulse),
                                               toBullet(s.point) - ground->body->getCenterOfMassPosition());
        }
    }
}

} // namespace engine

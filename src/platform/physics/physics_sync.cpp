// PhysicsWorld::Impl: moving poses and velocities between the components and Bullet around each step.
// Before it: transforms that game code set (kinematic bodies, teleported dynamic bodies, moved static
// colliders), written velocities and gathered forces go to Bullet. After it: drag, then the poses and
// velocities of dynamic bodies come back.

#include "platform/physics/physics_world_impl.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace engine {

using namespace physics_detail;

namespace {

btTransform centerOfMassFrame(const Pose& object, glm::vec3 centerOfMass) {
    return toBullet(Pose{object.position + object.rotation * centerOfMass, object.rotation});
}

Pose objectFromFrame(const btTransform& frame, glm::vec3 centerOfMass) {
    const Pose f = toPose(frame);
    return Pose{f.position - f.rotation * centerOfMass, f.rotation};
}

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Puts the transform at `pose` and returns the pose as the transform holds it (rotations are normalised
/// there), so that the next comparison sees no change.
Pose place(GameObject& o, const Pose& pose) {
    o.transform().setPositionAndRotation(pose.position, pose.rotation);
    return objectPose(o);
}

} // namespace

void PhysicsWorld::Impl::syncPoses() {
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        if (!b.inWorld)
            continue;
        const Pose now = objectPose(b.rigidbody->gameObject());
        if (b.rigidbody->m_kinematic) {
            // Bullet takes the kinematic body's velocity from this move when it steps.
            const btTransform frame = centerOfMassFrame(now, b.centerOfMass);
            if (!(frame == b.body->getWorldTransform())) {
                b.body->setWorldTransform(frame);
                world->updateSingleAabb(b.body.get());
            }
        } else if (now != b.written) {
            // Teleported by game code: the body keeps its velocity, and is drawn there at once.
            const btTransform frame = centerOfMassFrame(now, b.centerOfMass);
            b.body->setWorldTransform(frame);
            b.body->setInterpolationWorldTransform(frame);
            world->updateSingleAabb(b.body.get());
            b.written = b.current = b.previous = now;
        }
        const Pose body = objectFromFrame(b.body->getWorldTransform(), b.centerOfMass);
        for (ColliderEntry* t : b.triggers) {
            if (!t->inWorld)
                continue;
            const Pose p{body.position + body.rotation * t->relative.position,
                         body.rotation * t->relative.rotation};
            t->object->setWorldTransform(toBullet(p));
            world->updateSingleAabb(t->object.get());
        }
    }
    // Most static colliders never move: while none of their transforms moved, none is looked at; then the
    // transform's move count tells which without working out a pose.
    const std::uint64_t staticsMoved = scene.watchedMoves();
    if (staticsMoved == staticMoves)
        return;
    staticMoves = staticsMoved;
    for (auto& entry : colliders) {
        ColliderEntry& e = *entry;
        if (e.owner || !e.inWorld)
            continue;
        const std::uint64_t moves = e.collider->transform().moves();
        if (moves == e.lastMoves)
            continue;
        e.lastMoves = moves;
        const Pose p = shapePose(*e.collider);
        if (p == e.lastWorld)
            continue;
        e.object->setWorldTransform(toBullet(p));
        world->updateSingleAabb(e.object.get());
        e.lastWorld = p;
    }
}

void PhysicsWorld::Impl::applyForces(float dt) {
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        Rigidbody& rb = *b.rigidbody;
        if (b.inWorld && !rb.m_kinematic) {
            btRigidBody& body = *b.body;
            if (rb.m_velocityWritten)
                body.setLinearVelocity(toBullet(rb.m_velocity));
            if (rb.m_angularVelocityWritten)
                body.setAngularVelocity(toBullet(rb.m_angularVelocity));
            body.applyCentralForce(toBullet(rb.m_force));
            body.applyTorque(toBullet(rb.m_torque));
            body.applyCentralImpulse(toBullet(rb.m_impulse));
            body.applyTorqueImpulse(toBullet(rb.m_angularImpulse));
            const glm::vec3 spin = rb.m_angularAcceleration * dt + rb.m_angularVelocityChange;
            body.setAngularVelocity(body.getAngularVelocity() + toBullet(spin) * body.getAngularFactor());
            b.stepStartVelocity = toGlm(body.getLinearVelocity());
        }
        // A kinematic body follows its transform; what was written or pushed does not move it.
        rb.m_velocityWritten = rb.m_angularVelocityWritten = false;
        rb.m_force = rb.m_impulse = rb.m_torque = rb.m_angularImpulse = glm::vec3(0);
        rb.m_angularAcceleration = rb.m_angularVelocityChange = glm::vec3(0);
    }
}

void PhysicsWorld::Impl::writeBack(float dt) {
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        if (!b.inWorld)
            continue;
        Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        if (rb.m_kinematic) {
            rb.m_velocity = b.stepStartVelocity = toGlm(body.getLinearVelocity());
            rb.m_angularVelocity = toGlm(body.getAngularVelocity());
            continue;
        }
        glm::vec3 v = toGlm(body.getLinearVelocity()) * std::max(0.0f, 1 - rb.m_drag * dt);
        glm::vec3 w = toGlm(body.getAngularVelocity()) * std::max(0.0f, 1 - rb.m_angularDrag * dt);
        Pose pose = objectFromFrame(body.getWorldTransform(), b.centerOfMass);
        if (!finite(v) || !finite(w) || !finite(pose.position)) {
            log.error("PHYSICS", "body '" + rb.gameObject().name() +
                                     "' left the finite numbers; it is put back where it was and stopped");
            v = w = glm::vec3(0);
            pose = b.current;
            const btTransform frame = centerOfMassFrame(pose, b.centerOfMass);
            body.setWorldTransform(frame);
            body.setInterpolationWorldTransform(frame);
        }
        body.setLinearVelocity(toBullet(v));
        body.setAngularVelocity(toBullet(w));
        rb.m_velocity = v;
        rb.m_angularVelocity = w;
        b.previous = b.current;
        b.current = pose;
        b.written = place(rb.gameObject(), pose);
    }
}

void PhysicsWorld::Impl::interpolate(float alpha) {
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        Rigidbody& rb = *b.rigidbody;
        if (!b.inWorld || rb.m_kinematic || rb.m_interpolation != Rigidbody::Interpolation::Interpolate)
            continue;
        // Moved by game code since the last step (a teleport in an update): drawing the blend over it
        // would undo the move before the next step could take it up.
        if (objectPose(rb.gameObject()) != b.written)
            continue;
        const Pose drawn{glm::mix(b.previous.position, b.current.position, alpha),
                         glm::slerp(b.previous.rotation, b.current.rotation, alpha)};
        b.written = place(rb.gameObject(), drawn);
    }
}

} // namespace engine

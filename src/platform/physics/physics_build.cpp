// PhysicsWorld::Impl: turning entries into Bullet objects. flush() runs before every step and query and
// settles whatever registration marked dirty: colliders find their body and get their shape, bodies get
// their compound, mass and flags, wheels find their body.

#include "platform/physics/physics_world_impl.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/constants.hpp>

namespace engine {

using namespace physics_detail;

// The result runs from 1 to 0x7FFFFFFE, so it fits a positive int. Zero stays free: static
// colliders carry it, and a ray whose ignored group is 0 ignores no body.
int physics_detail::groupId(const BodyEntry& b) {
    // Any non-zero number that differs between the bodies of one world.
    return int(1 + b.id % 0x7FFFFFFEu);
}

namespace {

/// Bullet multiplies the frictions of a pair; this gives the usual 0.6 for two plain surfaces.
constexpr float kFriction = 0.7746f;

// Static colliders pair only with bodies and the triggers that ride on them, so two static ones
// are never tested against each other.
constexpr int kMaskStatic = kGroupBody | kGroupBodyTrigger;
constexpr int kMaskAll = -1;

// Keeps the list sorted by id whatever the order of insertion. For solids this order becomes the
// order of the compound's children, which colliderAt() uses to turn a child index back into a
// collider.
template <class T> void insertById(std::vector<T*>& list, T* e) {
    list.insert(
        std::upper_bound(list.begin(), list.end(), e, [](const T* x, const T* y) { return x->id < y->id; }),
        e);
}

} // namespace

// The flag makes a repeated call harmless and covers a body that has not been built yet, whose
// pointer is still null.
void PhysicsWorld::Impl::takeOutOfWorld(BodyEntry& b) {
    if (b.inWorld)
        world->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::takeOutOfWorld(ColliderEntry& e) {
    if (e.inWorld)
        world->removeCollisionObject(e.object.get());
    e.inWorld = false;
}

// Undoes placeCollider(): stops the watch, removes the object from the world before freeing it,
// and unlinks the entry from its body. The shape itself survives until buildShape() replaces it. A
// body that loses a solid is only marked here; rebuildBody() does the work later.
void PhysicsWorld::Impl::detach(ColliderEntry& e) {
    if (e.watching) {
        e.collider->transform().unwatch();
        e.watching = false;
    }
    takeOutOfWorld(e);
    e.object.reset();
    if (BodyEntry* b = e.owner) {
        if (std::erase(b->solids, &e) > 0) {
            // The compound still names this shape: out of the world until it is rebuilt.
            takeOutOfWorld(*b);
            b->dirty = true;
            dirty = true;
        }
        std::erase(b->triggers, &e);
        e.owner = nullptr;
    }
}

// Colliders go first because placing or detaching a solid marks its body dirty, and rebuildBody()
// needs the finished shapes, volumes and relative poses.
void PhysicsWorld::Impl::flush() {
    if (!dirty)
        return;
    // Cleared before the work, so that a mark made during it is kept for the next flush.
    dirty = false;
    for (auto& e : colliders) {
        if (!e->dirty)
            continue;
        // Must come before buildShape(), which frees the old shape while the collision object or
        // the body's compound may still point to it.
        detach(*e);
        buildShape(*e);
        placeCollider(*e);
        e->dirty = false;
    }
    for (auto& b : bodies)
        if (b->dirty)
            rebuildBody(*b);
    if (wheelsDirty)
        resolveWheels();
}

// Builds the shape with the object's scale worked in, and the volume that rebuildBody() uses to
// share out mass. A mesh keeps volume 0, and one without usable triangles leaves the shape null,
// which placeCollider() checks for.
void PhysicsWorld::Impl::buildShape(ColliderEntry& e) {
    // Freed from the user down to what it uses: the shape refers to the mesh, and the mesh points
    // into the two arrays.
    e.shape.reset();
    e.mesh.reset();
    e.meshVertices.clear();
    e.meshIndices.clear();
    e.volume = 0;
    const ColliderShape s = e.collider->shape();
    // A mirrored object has negative scale, which would otherwise give negative sizes and radii.
    const glm::vec3 scale = glm::abs(e.collider->transform().lossyScale());
    const float largest = std::max({scale.x, scale.y, scale.z});
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        // Bullet takes half extents: a unit box scaled by (2, 1, 4) passes (1, 0.5, 2) and has
        // volume 8.
        const glm::vec3 size = s.size * scale;
        e.shape = std::make_unique<btBoxShape>(toBullet(size * 0.5f));
        e.volume = size.x * size.y * size.z;
        break;
    }
    case ColliderShape::Kind::Sphere: {
        // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 2, 3)
        // becomes 1.5.
        const float r = s.radius * largest;
        e.shape = std::make_unique<btSphereShape>(r);
        e.volume = 4.0f / 3.0f * glm::pi<float>() * r * r * r;
        break;
    }
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(s.direction, 0, 2);
        const float across = axis == 0   ? std::max(scale.y, scale.z)
                             : axis == 1 ? std::max(scale.x, scale.z)
                                         : std::max(scale.x, scale.y);
        const float r = s.radius * across;
        // Bullet wants the length between the cap centres. Height 2 with radius 0.5 leaves 1; a
        // height below the diameter is held at 0, which makes a sphere.
        const float cylinder = std::max(0.0f, s.height * scale[axis] - 2 * r);
        if (axis == 0)
            e.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 1)
            e.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else
            e.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        e.volume = glm::pi<float>() * r * r * (cylinder + 4.0f / 3.0f * r);
        break;
    }
    case ColliderShape::Kind::Mesh: {
        const auto& vertices = *s.vertices;
        const auto& indices = *s.indices;
        for (glm::vec3 v : vertices) {
            const glm::vec3 p = (v + s.center) * scale;
            e.meshVertices.insert(e.meshVertices.end(), {p.x, p.y, p.z});
        }
        // The bound skips an incomplete last triangle: seven indices give two triangles.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
                indices[i + 2] >= vertices.size())
                continue;
            e.meshIndices.insert(e.meshIndices.end(),
                                 {int(indices[i]), int(indices[i + 1]), int(indices[i + 2])});
        }
        // Counts whole triangles only, so a cut-off tail does not raise the warning.
        const std::size_t dropped = indices.size() / 3 - e.meshIndices.size() / 3;
        if (dropped > 0)
            log.warning("PHYSICS", "mesh collider on '" + e.collider->gameObject().name() +
                                       "': " + std::to_string(dropped) +
                                       " triangles name missing vertices and are left out");
        if (e.meshIndices.empty()) {
            log.warning("PHYSICS", "mesh collider on '" + e.collider->gameObject().name() +
                                       "' has no triangles; give it a mesh with setMesh()");
            break;
        }
        // Bullet keeps pointers into these arrays instead of copying them, so they must not change
        // or grow while the shape lives.
        e.mesh = std::make_unique<btTriangleIndexVertexArray>(
            int(e.meshIndices.size() / 3), e.meshIndices.data(), int(3 * sizeof(int)),
            int(e.meshVertices.size() / 3), e.meshVertices.data(), int(3 * sizeof(float)));
        e.shape = std::make_unique<btBvhTriangleMeshShape>(e.mesh.get(), true);
        break;
    }
    }
}

// A solid under a body becomes part of that body's compound and gets no object of its own.
// Triggers and static colliders each get a collision object, added to the world here.
void PhysicsWorld::Impl::placeCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    const ColliderShape s = c.shape();
    const bool mesh = s.kind == ColliderShape::Kind::Mesh;
    BodyEntry* b = bodyAbove(c.gameObject());
    if (mesh && b) {
        log.warning("PHYSICS",
                    "mesh collider on '" + c.gameObject().name() +
                        "' is under a rigid body; it stays static (use box, sphere or capsule colliders)");
        // From here on the mesh takes the static path and reports no attached body.
        b = nullptr;
    }
    c.m_attached = b ? b->rigidbody : nullptr;
    e.placed = true;
    e.trigger = c.isTrigger();
    if (!e.shape)
        return;

    e.lastMoves = c.transform().moves();
    const Pose placed = shapePose(c);
    if (b) {
        const Pose body = objectPose(b->rigidbody->gameObject());
        const glm::quat inverse = glm::conjugate(body.rotation);
        // The collider's pose in the body's frame; the conjugate inverts a unit rotation. With an
        // unturned body at x = 10 and a collider at x = 11, the relative position is x = 1.
        e.relative =
            Pose{inverse * (placed.position - body.position), glm::normalize(inverse * placed.rotation)};
        e.owner = b;
        if (!e.trigger) {
            insertById(b->solids, &e);
            takeOutOfWorld(*b);
            b->dirty = true;
            return;
        }
        insertById(b->triggers, &e);
    }

    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setWorldTransform(toBullet(placed));
    e.object->setUserPointer(&e);
    e.object->setUserIndex(int(OwnerKind::Collider));
    // Zero matches no body's number, so a ray that ignores one body still meets static colliders.
    e.object->setUserIndex2(b ? groupId(*b) : 0);
    e.object->setFriction(kFriction);
    int flags = e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    int group, mask;
    if (b) {
        // Moves with its body: set from the body's pose before every step.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        e.object->setActivationState(DISABLE_DEACTIVATION);
        group = kGroupBodyTrigger;
        mask = kMaskAll;
    } else {
        // Asleep: Bullet then leaves its bounds alone until syncPoses() sees it moved.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        e.object->forceActivationState(ISLAND_SLEEPING);
        group = e.trigger ? kGroupStaticTrigger : kGroupStatic;
        mask = kMaskStatic;
    }
    e.object->setCollisionFlags(flags);
    e.lastWorld = placed;
    world->addCollisionObject(e.object.get(), group, mask);
    e.inWorld = true;
    if (!b) {
        // syncPoses() looks at the static colliders only after one of them moved.
        c.transform().watch();
        e.watching = true;
    }
}

// Builds the body anew from its solids: centre of mass, compound, inertia, then flags and
// velocities, and adds it to the world last.
void PhysicsWorld::Impl::rebuildBody(BodyEntry& b) {
    Rigidbody& rb = *b.rigidbody;
    if (b.body) {
        // Keep the motion across the rebuild, unless game code has just set one.
        if (!rb.m_velocityWritten)
            rb.m_velocity = toGlm(b.body->getLinearVelocity());
        if (!rb.m_angularVelocityWritten)
            rb.m_angularVelocity = toGlm(b.body->getAngularVelocity());
    }
    takeOutOfWorld(b);
    // The body points to its compound, so it is freed first.
    b.body.reset();
    b.compound.reset();

    float volume = 0;
    glm::vec3 weighted(0);
    for (const ColliderEntry* e : b.solids) {
        volume += e->volume;
        // Volume stands in for mass, as if density were even: volumes 1 and 3 at x = 0 and x = 4
        // give 12 / 4 = 3.
        weighted += e->volume * e->relative.position;
    }
    if (rb.m_automaticCenterOfMass)
        rb.m_centerOfMass = volume > 0 ? weighted / volume : glm::vec3(0);
    b.centerOfMass = rb.m_centerOfMass;

    const float mass = rb.m_mass;
    b.compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
    glm::mat3 inertia(0);
    for (ColliderEntry* e : b.solids) {
        // Bullet puts a body's origin at its centre of mass, so the children are shifted to suit.
        const glm::vec3 offset = e->relative.position - b.centerOfMass;
        b.compound->addChildShape(toBullet(Pose{offset, e->relative.rotation}), e->shape.get());
        if (volume <= 0)
            continue;
        // Each shape's own inertia turned into the body's axes, moved to the centre of mass.
        const float share = mass * e->volume / volume;
        btVector3 principal;
        e->shape->calculateLocalInertia(share, principal);
        const glm::mat3 r = glm::mat3_cast(e->relative.rotation);
        const glm::mat3 own(glm::vec3(principal.x(), 0, 0), glm::vec3(0, principal.y(), 0),
                            glm::vec3(0, 0, principal.z()));
        inertia += r * own * glm::transpose(r);
        // The parallel axis theorem: a share of 300 kg at offset (-3, 0, 0) adds 2700 about y and
        // z and nothing about x.
        inertia += share * (glm::dot(offset, offset) * glm::mat3(1) - glm::outerProduct(offset, offset));
    }
    // Bullet takes inertia along the body's own axes only, so the off-diagonal terms are dropped.
    glm::vec3 diagonal(inertia[0][0], inertia[1][1], inertia[2][2]);
    if (volume <= 0)
        diagonal = glm::vec3(0.4f * mass); // a solid sphere of one metre
    // Bullet reads a zero component as an axis that cannot turn, so a small floor keeps every axis
    // free.
    diagonal = glm::max(diagonal, glm::vec3(1e-6f));

    const bool kinematic = rb.m_kinematic;
    // Bullet expects zero mass for a body that forces do not move.
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, b.compound.get(),
                                                  kinematic ? btVector3(0, 0, 0) : toBullet(diagonal));
    info.m_friction = kFriction;
    info.m_restitution = 0;
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    b.body = std::make_unique<btRigidBody>(info);

    const Pose pose = objectPose(rb.gameObject());
    // The object's origin and Bullet's frame differ by the centre of mass, turned into world
    // space.
    const btTransform frame = toBullet(Pose{pose.position + pose.rotation * b.centerOfMass, pose.rotation});
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(int(OwnerKind::Body));
    b.body->setUserIndex2(groupId(b));
    // No sleeping: a sleeping body reports no contacts and ignores the wheels' pushes.
    b.body->setActivationState(DISABLE_DEACTIVATION);
    if (kinematic)
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    const unsigned c = rb.m_constraints;
    b.body->setLinearFactor(btVector3(c & Rigidbody::FreezePositionX ? 0 : 1,
                                      c & Rigidbody::FreezePositionY ? 0 : 1,
                                      c & Rigidbody::FreezePositionZ ? 0 : 1));
    b.body->setAngularFactor(btVector3(c & Rigidbody::FreezeRotationX ? 0 : 1,
                                       c & Rigidbody::FreezeRotationY ? 0 : 1,
                                       c & Rigidbody::FreezeRotationZ ? 0 : 1));
    if (!rb.m_useGravity) {
        // Without this flag, adding the body to the world would give it the world's gravity again.
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0, 0, 0));
    }
    if (!kinematic) {
        b.body->setLinearVelocity(toBullet(rb.m_velocity));
        b.body->setAngularVelocity(toBullet(rb.m_angularVelocity));
    }
    // The values now live in the new body; a flag left set would make the next rebuild prefer the
    // old stored velocity to the simulated one.
    rb.m_velocityWritten = rb.m_angularVelocityWritten = false;
    world->addRigidBody(b.body.get(), kGroupBody, kMaskAll);
    b.inWorld = true;
    // These hold the object's pose, not the centre-of-mass frame. Setting all three alike leaves
    // no movement between previous and current.
    b.written = b.current = b.previous = pose;
    b.dirty = false;
}

// Every list is emptied first, so a wheel that changed body does not stay with the old one. A
// wheel with no body above it gets a null attachment.
void PhysicsWorld::Impl::resolveWheels() {
    for (auto& b : bodies)
        b->wheels.clear();
    for (WheelCollider* w : wheels) {
        BodyEntry* b = bodyAbove(w->gameObject());
        w->m_attached = b ? b->rigidbody : nullptr;
        if (b)
            b->wheels.push_back(w);
    }
    wheelsDirty = false;
}

} // namespace engine

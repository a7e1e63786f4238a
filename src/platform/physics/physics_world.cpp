/*
 * Runs one scene's physics by passing public calls and component registrations to Impl, which owns
 * the Bullet world and the entries for bodies, colliders and wheels. Registrations mostly mark
 * entries as changed, and flush() later builds the Bullet objects. fixedStep() then carries
 * transforms, velocities and forces into Bullet, solves the wheels, steps once and brings the
 * results back to the components. Between steps, lateFrame() only blends drawn poses and leaves
 * the simulation alone. Components hold a pointer to this world while registered, so teardown has
 * to clear it.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

namespace engine {

using namespace physics_detail;

namespace {

// Keeps apart what never needs a test: static against static (by the groups' masks) and the parts of one
// body (its compound and the triggers that move with it).
struct OverlapFilter : btOverlapFilterCallback {
    // Installing a callback replaces Bullet's own group and mask test, so it is repeated here,
    // both ways.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        // Bullet keeps the collision object in the proxy's untyped client pointer.
        const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        // Index 0 belongs to no body and rules nothing out; otherwise equal indices mean one body.
        // 7 against 7 is dropped, 7 against 8 and 0 against 0 go on.
        return oa->getUserIndex2() == 0 || oa->getUserIndex2() != ob->getUserIndex2();
    }
};

} // namespace

namespace physics_detail {
// Defined here, where Bullet's types are complete, so that the entries can delete the objects they
// own.
ColliderEntry::ColliderEntry() = default;
ColliderEntry::~ColliderEntry() = default;
BodyEntry::BodyEntry() = default;
BodyEntry::~BodyEntry() = default;
} // namespace physics_detail

// Bullet's world keeps plain pointers to the parts passed to it and owns none of them, so they are
// made first and must outlive it. The same goes for the overlap filter.
PhysicsWorld::Impl::Impl(PhysicsWorld& owner, Scene& scene)
    : owner(owner), scene(scene), log(scene.engine().log()) {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter = std::make_unique<OverlapFilter>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(btVector3(0, kGravity, 0));
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Static colliders are put to sleep and their bounds updated only when they move.
    world->setForceUpdateAllAabbs(false);
}

// Objects leave Bullet's world before their entries are freed, as it would otherwise hold dangling
// pointers. Clearing m_world keeps surviving components from calling back into a destroyed world.
PhysicsWorld::Impl::~Impl() {
    // The scene frees its objects first, so normally nothing is left; whatever is, is cut loose.
    for (auto& b : bodies) {
        takeOutOfWorld(*b);
        b->rigidbody->m_world = nullptr;
    }
    for (auto& c : colliders) {
        takeOutOfWorld(*c);
        c->collider->m_world = nullptr;
        c->collider->m_physicsId = 0;
    }
    for (WheelCollider* w : wheels)
        w->m_world = nullptr;
    // Done by hand while Bullet's world still stands, not left to the order in which the members
    // are destroyed.
    colliders.clear();
    bodies.clear();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : m_impl(std::make_unique<Impl>(*this, scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const {
    return toGlm(m_impl->world->getGravity());
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    m_impl->world->setGravity(toBullet(gravity));
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t layerMask) {
    // The final true asks for the nearest hit alone, where raycastAll() passes false.
    std::vector<RaycastHit> hits = m_impl->castRay(origin, direction, maxDistance, layerMask, true);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask) {
    return m_impl->castRay(origin, direction, maxDistance, layerMask, false);
}

bool PhysicsWorld::rayMeetsBody(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                std::uint32_t layerMask,
                                const std::function<bool(const GameObject&)>& accept) {
    return m_impl->rayMeetsBody(origin, direction, maxDistance, layerMask, accept);
}

void PhysicsWorld::buildChanges() {
    m_impl->flush();
}

void PhysicsWorld::syncTransforms() {
    // New entries must be built first, since syncPoses() skips those not in the world. Velocities
    // and forces still wait for the next step.
    m_impl->flush();
    m_impl->syncPoses();
}

std::uint64_t PhysicsWorld::stepCount() const {
    return m_impl->steps;
}

std::size_t PhysicsWorld::bodyCount() const {
    return m_impl->bodies.size();
}

std::size_t PhysicsWorld::colliderCount() const {
    return m_impl->colliders.size();
}

std::size_t PhysicsWorld::touchingPairs() const {
    return m_impl->contacts.touchingPairs();
}

// The order matters: wheels need the poses and velocities just handed over and must push before
// Bullet moves the bodies, and contacts are gathered once the components hold the new state.
void PhysicsWorld::fixedStep(float dt) {
    Impl& w = *m_impl;
    w.flush();
    w.syncPoses();
    w.applyForces(dt);
    w.solveWheels(dt);
    // One substep of exactly dt: a maximum of 0 substeps makes Bullet take the step as given.
    w.world->stepSimulation(dt, 0, dt);
    ++w.steps;
    w.writeBack(dt);
    w.gatherContacts();
}

void PhysicsWorld::lateFrame(float) {
    // The blend is the share of a step elapsed since the last one: after 10 steps of 0.02 s, a
    // time of 0.205 s gives 0.25. Drawing thus trails the simulation by up to one step. The
    // subtraction is done in double, as the difference is small against a long running time.
    const Time& time = m_impl->scene.engine().time();
    const double lastStep = double(time.fixedStepCount()) * time.fixedDeltaTime();
    const float alpha = float((time.time() - lastStep) / time.fixedDeltaTime());
    m_impl->interpolate(std::clamp(alpha, 0.0f, 1.0f));
}

// Adding a body twice is harmless, as Impl ignores one it already has.
void PhysicsWorld::addBody(Rigidbody& body) {
    m_impl->addBody(body);
}
void PhysicsWorld::removeBody(Rigidbody& body) {
    m_impl->removeBody(body);
}
void PhysicsWorld::bodyChanged(Rigidbody& body) {
    m_impl->bodyChanged(body);
}
void PhysicsWorld::addCollider(Collider& collider) {
    m_impl->addCollider(collider);
}
void PhysicsWorld::removeCollider(Collider& collider) {
    m_impl->removeCollider(collider);
}
void PhysicsWorld::colliderChanged(Collider& collider) {
    m_impl->colliderChanged(collider);
}
void PhysicsWorld::addWheel(WheelCollider& wheel) {
    m_impl->addWheel(wheel);
}
// Takes effect at once, in the bodies' wheel lists too, so no later step meets a pointer to a
// wheel that is gone.
void PhysicsWorld::removeWheel(WheelCollider& wheel) {
    m_impl->removeWheel(wheel);
}

} // namespace engine

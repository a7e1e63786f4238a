// PhysicsWorld::Impl: after each step, Bullet's contact points as pairs of our colliders, handed to the
// contact tracker, which turns them into events.

#include "platform/physics/physics_world_impl.h"

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

using namespace physics_detail;

Collider* PhysicsWorld::Impl::colliderAt(const btCollisionObject* object, int childIndex) const {
    if (!object)
        return nullptr;
    if (object->getUserIndex() == int(OwnerKind::Collider))
        return static_cast<const ColliderEntry*>(object->getUserPointer())->collider;
    if (object->getUserIndex() != int(OwnerKind::Body))
        return nullptr;
    // A body's solids are the children of its compound, in order.
    const auto* b = static_cast<const BodyEntry*>(object->getUserPointer());
    if (childIndex >= 0 && std::size_t(childIndex) < b->solids.size())
        return b->solids[std::size_t(childIndex)]->collider;
    return b->solids.size() == 1 ? b->solids.front()->collider : nullptr;
}

namespace {
/// The velocity a body had as the step began; static colliders stand still, body triggers move with it.
glm::vec3 velocityOf(const btCollisionObject* object) {
    if (object->getUserIndex() == int(OwnerKind::Body))
        return static_cast<const BodyEntry*>(object->getUserPointer())->stepStartVelocity;
    const auto* e = static_cast<const ColliderEntry*>(object->getUserPointer());
    return e->owner ? e->owner->stepStartVelocity : glm::vec3(0);
}
} // namespace

void PhysicsWorld::Impl::gatherContacts() {
    std::vector<ContactSample> samples;
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0)
            continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const glm::vec3 va = velocityOf(a), vb = velocityOf(b);
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider* ca = colliderAt(a, p.m_index0);
            Collider* cb = colliderAt(b, p.m_index1);
            if (!ca || !cb || ca == cb)
                continue;
            samples.push_back({ca, cb,
                               (toGlm(p.getPositionWorldOnA()) + toGlm(p.getPositionWorldOnB())) * 0.5f,
                               toGlm(p.m_normalWorldOnB), p.getDistance(), va, vb});
        }
    }
    contacts.update(samples);
}

} // namespace engine

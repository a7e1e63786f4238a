// PhysicsWorld::Impl: the components that enter and leave the world, and where their objects and shapes
// stand. Nothing here touches Bullet's world beyond taking stale objects out of it; flush() builds what
// is new.

#include "platform/physics/physics_world_impl.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

namespace physics_detail {

Pose objectPose(const GameObject& o) {
    return Pose{o.transform().position(), o.transform().rotation()};
}

Pose shapePose(const Collider& c) {
    // Checked for every static collider each step: position and rotation are cheap on the roots that most
    // static colliders are, the full matrix of transformPoint is not.
    const Transform& t = c.transform();
    const glm::quat rotation = t.rotation();
    const glm::vec3 center = c.center();
    glm::vec3 origin = t.position();
    if (center != glm::vec3(0) && c.shape().kind != ColliderShape::Kind::Mesh)
        origin += rotation * (center * t.lossyScale());
    return Pose{origin, rotation};
}

} // namespace physics_detail

PhysicsWorld::Impl::BodyEntry* PhysicsWorld::Impl::entryOf(const Rigidbody& rb) const {
    auto it = bodyIndex.find(&rb);
    return it == bodyIndex.end() ? nullptr : it->second;
}

PhysicsWorld::Impl::ColliderEntry* PhysicsWorld::Impl::entryOf(const Collider& c) const {
    auto it = colliderIndex.find(&c);
    return it == colliderIndex.end() ? nullptr : it->second;
}

PhysicsWorld::Impl::BodyEntry* PhysicsWorld::Impl::bodyAbove(const GameObject& o) const {
    for (const GameObject* g = &o; g; g = g->parent())
        for (const Rigidbody* rb : g->getComponents<Rigidbody>())
            if (BodyEntry* b = entryOf(*rb))
                return b;
    return nullptr;
}

namespace {
/// Everything below (and on) the body's object may now belong to another body.
template <class Entries> void markBelow(const GameObject& root, Entries& entries) {
    for (auto& e : entries) {
        const GameObject& o = e->collider->gameObject();
        if (&o == &root || o.isChildOf(root))
            e->dirty = true;
    }
}
} // namespace

void PhysicsWorld::Impl::addBody(Rigidbody& rb) {
    if (entryOf(rb))
        return;
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rb;
    entry->id = nextId++;
    bodyIndex[&rb] = entry.get();
    bodies.push_back(std::move(entry));
    rb.m_world = &owner;
    markBelow(rb.gameObject(), colliders);
    dirty = wheelsDirty = true;
}

void PhysicsWorld::Impl::removeBody(Rigidbody& rb) {
    BodyEntry* b = entryOf(rb);
    if (!b)
        return;
    // Its colliders stay in the world: they fall to a body further up or become static.
    for (ColliderEntry* c : b->solids) {
        c->owner = nullptr;
        c->dirty = true;
    }
    for (ColliderEntry* c : b->triggers) {
        takeOutOfWorld(*c);
        c->owner = nullptr;
        c->dirty = true;
    }
    takeOutOfWorld(*b);
    // The velocity the body had is kept for when it comes back.
    bodyIndex.erase(&rb);
    std::erase_if(bodies, [&](const auto& e) { return e.get() == b; });
    rb.m_world = nullptr;
    markBelow(rb.gameObject(), colliders);
    dirty = wheelsDirty = true;
}

void PhysicsWorld::Impl::bodyChanged(Rigidbody& rb) {
    if (BodyEntry* b = entryOf(rb)) {
        takeOutOfWorld(*b);
        b->dirty = true;
        dirty = true;
    }
}

void PhysicsWorld::Impl::addCollider(Collider& c) {
    if (entryOf(c))
        return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &c;
    entry->id = nextId++;
    c.m_physicsId = entry->id;
    c.m_world = &owner;
    colliderIndex[&c] = entry.get();
    colliders.push_back(std::move(entry));
    dirty = true;
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
    ColliderEntry* e = entryOf(c);
    if (!e)
        return;
    detach(*e);
    const std::uint64_t id = e->id;
    colliderIndex.erase(&c);
    std::erase_if(colliders, [&](const auto& p) { return p.get() == e; });
    c.m_world = nullptr;
    // Leaves go out while the collider still knows its body, so that the body's object hears them too.
    contacts.forget(id);
    if (!c.m_world) {
        c.m_physicsId = 0;
        c.m_attached.reset();
    }
}

void PhysicsWorld::Impl::colliderChanged(Collider& c) {
    ColliderEntry* e = entryOf(c);
    if (!e)
        return;
    detach(*e);
    // A collider that turns into a trigger (or back) ends its pairs, as their kind changes.
    if (e->placed && e->trigger != c.isTrigger())
        contacts.forget(e->id);
    e->dirty = true;
    dirty = true;
}

void PhysicsWorld::Impl::addWheel(WheelCollider& w) {
    if (std::find(wheels.begin(), wheels.end(), &w) != wheels.end())
        return;
    wheels.push_back(&w);
    w.m_world = &owner;
    w.m_suspensionLength = w.suspensionDistance();
    dirty = wheelsDirty = true;
}

void PhysicsWorld::Impl::removeWheel(WheelCollider& w) {
    std::erase(wheels, &w);
    for (auto& b : bodies)
        std::erase(b->wheels, &w);
    w.m_world = nullptr;
    w.m_attached.reset();
    w.m_grounded = false;
}

} // namespace engine

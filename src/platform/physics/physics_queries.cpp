// PhysicsWorld::Impl: ray casts against the solid colliders. Boxes, alone or as the parts of a body, are
// met with the slab test, which is exact and costs a few dozen operations; Bullet's own cast against a
// convex shape iterates its way to the surface, which made the wheels' rays the dearest part of a step.
// Every other shape goes through Bullet's test.

#include "platform/physics/physics_world_impl.h"

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kMaxRayLength = 1e6f;

struct Found {
    Collider* collider;
    float fraction;
    glm::vec3 normal;
};

// Sees only solids (the ray's mask leaves the trigger groups out), on the asked layers, and not the parts
// of an ignored body. Keeps every hit, or only the nearest one so far.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld::Impl& impl, std::uint32_t layers, bool nearestOnly, int ignoreGroup)
        : impl(impl), layers(layers), nearestOnly(nearestOnly), ignoreGroup(ignoreGroup) {
        m_collisionFilterGroup = kGroupBody;
        m_collisionFilterMask = kGroupBody | kGroupStatic;
        // Bullet's default cast against convex shapes is off by decimetres on a large box floor.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy))
            return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return ignoreGroup == 0 || o->getUserIndex2() != ignoreGroup;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = impl.colliderAt(r.m_collisionObject, child);
        if (!c || !(layers & (1u << (unsigned(c->gameObject().layer()) & 31u))))
            return m_closestHitFraction;
        if (nearestOnly && !found.empty() && r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        btVector3 normal = r.m_hitNormalLocal;
        if (!normalInWorldSpace)
            normal = r.m_collisionObject->getWorldTransform().getBasis() * normal;
        if (nearestOnly) {
            found.clear();
            m_closestHitFraction = r.m_hitFraction;
        }
        found.push_back({c, r.m_hitFraction, glm::normalize(toGlm(normal))});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }

    const PhysicsWorld::Impl& impl;
    std::uint32_t layers;
    bool nearestOnly;
    int ignoreGroup;
    std::vector<Found> found;
};

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Where a ray from `from` to `to` enters a box of `halfExtents` centred on `box`'s origin, as a fraction
/// of the ray, with the face's outward normal in world space. A ray that starts inside does not meet it.
std::optional<std::pair<btScalar, btVector3>> enterBox(const btVector3& from, const btVector3& to,
                                                       const btTransform& box, const btVector3& halfExtents) {
    const btVector3 origin = box.invXform(from);
    const btVector3 direction = box.getBasis().transpose() * (to - from);
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
        const btScalar h = halfExtents[k];
        if (btFabs(direction[k]) < SIMD_EPSILON) {
            if (btFabs(origin[k]) > h)
                return std::nullopt;
            continue;
        }
        const btScalar inverse = btScalar(1) / direction[k];
        btScalar near = (-h - origin[k]) * inverse, far = (h - origin[k]) * inverse;
        if (near > far)
            std::swap(near, far);
        if (near > enter) {
            enter = near;
            axis = k;
        }
        leave = std::min(leave, far);
        if (enter > leave)
            return std::nullopt;
    }
    if (axis < 0 || enter < 0 || enter > 1)
        return std::nullopt;
    btVector3 normal(0, 0, 0);
    normal[axis] = direction[axis] > 0 ? -1 : 1;
    return std::pair(enter, box.getBasis() * normal);
}

// The broadphase's ray walk: each object whose bounds the ray crosses is offered to the result callback's
// filter, then met shape by shape.
struct RayWalk : btBroadphaseRayCallback {
    RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from(from), to(to), result(result) {
        fromFrame.setIdentity();
        fromFrame.setOrigin(from);
        toFrame.setIdentity();
        toFrame.setOrigin(to);
        const btVector3 direction = (to - from).normalized();
        for (int k = 0; k < 3; ++k) {
            m_rayDirectionInverse[k] = direction[k] == 0 ? BT_LARGE_FLOAT : 1 / direction[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0)
            return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle()))
            return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            meetBox(object, object->getWorldTransform(), *static_cast<const btBoxShape*>(shape), nullptr);
            return true;
        }
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE &&
            onlyBoxes(*static_cast<const btCompoundShape*>(shape))) {
            const auto& compound = *static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                btCollisionWorld::LocalShapeInfo part{-1, i};
                meetBox(object, object->getWorldTransform() * compound.getChildTransform(i),
                        *static_cast<const btBoxShape*>(compound.getChildShape(i)), &part);
            }
            return true;
        }
        btCollisionWorld::rayTestSingle(fromFrame, toFrame, object, shape, object->getWorldTransform(),
                                        result);
        return true;
    }

    static bool onlyBoxes(const btCompoundShape& compound) {
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE)
                return false;
        return true;
    }

    void meetBox(const btCollisionObject* object, const btTransform& frame, const btBoxShape& box,
                 btCollisionWorld::LocalShapeInfo* part) {
        const auto hit = enterBox(from, to, frame, box.getHalfExtentsWithMargin());
        if (!hit || hit->first >= result.m_closestHitFraction)
            return;
        btCollisionWorld::LocalRayResult found(object, part, hit->second, hit->first);
        result.addSingleResult(found, true);
    }

    btVector3 from, to;
    btTransform fromFrame, toFrame;
    btCollisionWorld::RayResultCallback& result;
};

} // namespace

bool PhysicsWorld::Impl::rayMeetsBody(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      std::uint32_t layerMask,
                                      const std::function<bool(const GameObject&)>& accept) {
    flush();
    if (!finite(origin) || !finite(direction) || !(maxDistance >= 0) ||
        glm::dot(direction, direction) < 1e-12f)
        return false;
    const glm::vec3 end = origin + glm::normalize(direction) * std::min(maxDistance, kMaxRayLength);
    RayCallback callback(*this, layerMask, true, 0);
    RayWalk walk(toBullet(origin), toBullet(end), callback);
    // Every taken body's shapes are met as the broadphase's walk would meet them, without asking its bounds
    // (a dynamic body's lag a step behind its pose): never a miss where the whole cast would hit.
    for (const auto& entry : bodies) {
        const BodyEntry& b = *entry;
        if (!b.inWorld || !accept(b.rigidbody->gameObject()))
            continue;
        walk.process(b.body->getBroadphaseHandle());
        if (!callback.found.empty())
            return true;
    }
    return false;
}

std::vector<RaycastHit> PhysicsWorld::Impl::castRay(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                    std::uint32_t layerMask, bool nearestOnly,
                                                    int ignoreGroup) {
    flush();
    std::vector<RaycastHit> hits;
    if (!finite(origin) || !finite(direction) || !(maxDistance >= 0) ||
        glm::dot(direction, direction) < 1e-12f)
        return hits;
    const glm::vec3 dir = glm::normalize(direction);
    const float length = std::min(maxDistance, kMaxRayLength);
    const glm::vec3 end = origin + dir * length;
    RayCallback callback(*this, layerMask, nearestOnly, ignoreGroup);
    RayWalk walk(toBullet(origin), toBullet(end), callback);
    broadphase->rayTest(toBullet(origin), toBullet(end), walk);

    std::stable_sort(callback.found.begin(), callback.found.end(),
                     [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
    for (const Found& f : callback.found) {
        // A mesh can report one ray twice along a shared edge; each collider is listed once, nearest.
        if (std::any_of(hits.begin(), hits.end(),
                        [&](const RaycastHit& h) { return h.collider == f.collider; }))
            continue;
        RaycastHit h;
        h.collider = f.collider;
        h.rigidbody = f.collider->attachedRigidbody();
        h.distance = f.fraction * length;
        h.point = origin + dir * h.distance;
        h.normal = f.normal;
        hits.push_back(h);
    }
    return hits;
}

} // namespace engine

// PhysicsWorld::Impl: ray casts against the solid colliders.

#include "platform/physics/physics_world_impl.h"

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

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

} // namespace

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
    world->rayTest(toBullet(origin), toBullet(end), callback);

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

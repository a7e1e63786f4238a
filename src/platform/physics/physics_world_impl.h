#pragma once
// Internal to the physics module: the Bullet side of a PhysicsWorld and its bookkeeping of bodies,
// colliders and wheels. Bullet's types are only declared here; the .cpp files of this folder that define
// the members include Bullet.
//
// Every registered component has an entry; entries are kept in registration order, which makes the
// simulation repeat. Structural changes (a new collider, a body switched to kinematic …) only mark entries
// dirty and take effect in flush(), which runs before anything asks Bullet. An entry whose Bullet objects
// are stale is out of Bullet's world, so that Bullet never sees a shape that is about to be freed.

#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_world.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btCollisionDispatcher;
struct btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTriangleIndexVertexArray;
struct btOverlapFilterCallback;

namespace engine {

class GameObject;
class Log;

namespace physics_detail {

struct Pose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};

    bool operator==(const Pose&) const = default;
};

/// What a Bullet object's user pointer points at (its user index says which).
enum class OwnerKind { Body = 1, Collider = 2 };

/// Collision filter groups: static solids never test each other, triggers are invisible to rays.
enum Group : int {
    kGroupBody = 1,          ///< solids of rigid bodies (Bullet's default group, which ray tests use)
    kGroupStatic = 2,        ///< solids without a body
    kGroupBodyTrigger = 32,  ///< triggers moving with a body
    kGroupStaticTrigger = 64 ///< triggers without a body
};

/// The object's world pose, scale left out.
Pose objectPose(const GameObject& o);
/// Where a collider's shape sits in the world: its object's pose moved to its centre (a mesh collider's
/// centre is baked into its vertices instead).
Pose shapePose(const Collider& c);

struct BodyEntry;
/// Bullet's second user index of every object of the body: keeps the parts of one body apart.
int groupId(const BodyEntry& b);

struct ColliderEntry {
    ColliderEntry();
    ~ColliderEntry();

    Collider* collider = nullptr;
    std::uint64_t id = 0;
    BodyEntry* owner = nullptr; ///< the body it is part of (solid) or moves with (trigger)
    bool dirty = true;          ///< owner and shape must be worked out again
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh; ///< a mesh shape's view of the arrays below
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    /// Its own Bullet object: static colliders and body triggers; a body's solids are compound children.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    Pose relative;               ///< the shape's pose in its owner's frame
    Pose lastWorld;              ///< the shape's world pose last handed to Bullet (static colliders)
    std::uint64_t lastMoves = 0; ///< the transform's move count when lastWorld was worked out
    float volume = 0;
    bool placed = false;   ///< placed at least once
    bool trigger = false;  ///< what it was placed as
    bool watching = false; ///< a static collider in the world, whose transform it watches
};

struct BodyEntry {
    BodyEntry();
    ~BodyEntry();

    Rigidbody* rigidbody = nullptr;
    std::uint64_t id = 0;
    bool dirty = true; ///< compound, mass or flags must be rebuilt
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    std::vector<ColliderEntry*> solids; ///< in compound child order
    std::vector<ColliderEntry*> triggers;
    std::vector<WheelCollider*> wheels;
    glm::vec3 centerOfMass{0}; ///< in the object's frame, unscaled
    Pose written;              ///< the transform's pose as the world last left it
    Pose current;              ///< the object's pose after the last step
    Pose previous;             ///< … and after the step before, for interpolation
    glm::vec3 stepStartVelocity{0};
};

} // namespace physics_detail

struct PhysicsWorld::Impl {
    using BodyEntry = physics_detail::BodyEntry;
    using ColliderEntry = physics_detail::ColliderEntry;
    using Pose = physics_detail::Pose;

    Impl(PhysicsWorld& owner, Scene& scene);
    ~Impl();

    // ---- registration (physics_registry.cpp) ----
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodyChanged(Rigidbody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addWheel(WheelCollider& w);
    void removeWheel(WheelCollider& w);
    BodyEntry* entryOf(const Rigidbody& rb) const;
    ColliderEntry* entryOf(const Collider& c) const;
    /// The nearest registered body on the object or above it.
    BodyEntry* bodyAbove(const GameObject& o) const;

    // ---- building Bullet objects (physics_build.cpp) ----
    void flush();
    void buildShape(ColliderEntry& e);
    void placeCollider(ColliderEntry& e);
    void rebuildBody(BodyEntry& b);
    /// Takes the collider out of Bullet and of its owner (which is then rebuilt).
    void detach(ColliderEntry& e);
    void takeOutOfWorld(BodyEntry& b);
    void takeOutOfWorld(ColliderEntry& e);
    void resolveWheels();

    // ---- poses and velocities (physics_sync.cpp) ----
    /// Hands transforms set by game code to Bullet.
    void syncPoses();
    void applyForces(float dt);
    void writeBack(float dt);
    void interpolate(float alpha);

    // ---- wheels (physics_wheels.cpp) ----
    void solveWheels(float dt);

    // ---- contacts and queries (physics_contacts.cpp, physics_queries.cpp) ----
    void gatherContacts();
    /// The collider behind a Bullet object (and a compound child index).
    Collider* colliderAt(const btCollisionObject* object, int childIndex) const;
    /// Hits on solid colliders, nearest first (or only the nearest); `ignoreGroup` names a body whose own
    /// colliders the ray passes through (0 for none).
    /// Whether the ray meets a solid of a body whose object `accept` takes (physics_queries.cpp).
    bool rayMeetsBody(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                      const std::function<bool(const GameObject&)>& accept);
    std::vector<RaycastHit> castRay(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    std::uint32_t layerMask, bool nearestOnly, int ignoreGroup = 0);

    PhysicsWorld& owner;
    Scene& scene;
    Log& log;
    // Declared in the order Bullet needs them; destroyed in reverse.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<WheelCollider*> wheels;
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyIndex;
    std::unordered_map<const Collider*, ColliderEntry*> colliderIndex;
    ContactTracker contacts;
    std::uint64_t nextId = 1;
    std::uint64_t steps = 0;
    bool dirty = false;
    bool wheelsDirty = false;
    std::uint64_t staticMoves = 0; ///< the scene's watched moves when syncPoses() last looked at the statics
};

} // namespace engine

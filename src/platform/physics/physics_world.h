#pragma once
// The rigid-body world of one scene, on Bullet: created by scene.system<PhysicsWorld>() (the first
// Rigidbody, Collider or WheelCollider that is enabled does it) and destroyed with the scene after all of
// its objects. Each engine fixed step (after the behaviours' fixed updates) it runs exactly one 0.02 s
// Bullet step:
//   1. takes in what changed: new, removed or edited bodies and colliders, transforms set by game code
//      (kinematic bodies, teleported dynamic bodies, moved static colliders), velocities and forces;
//   2. solves the wheel colliders of every dynamic body;
//   3. steps Bullet, applies drag, writes dynamic bodies' poses and velocities back;
//   4. delivers trigger enter and leave and contact start events.
// Ray casts see the world as of the last step, plus colliders enabled since (call syncTransforms() to make
// them see moved transforms before the next step). Same inputs give the same simulation.

#include "platform/core/scene_system.h"
#include "platform/physics/raycast_hit.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Scene;
class WheelCollider;

class PhysicsWorld : public SceneSystem {
public:
    static constexpr float kGravity = -9.81f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 gravity);

    /// The nearest solid collider on the ray within `maxDistance` whose object's layer is in `layerMask`.
    /// Triggers are passed through. A zero direction or a negative distance hits nothing.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      std::uint32_t layerMask = kAllLayers);
    /// Every such collider once (at its nearest hit), nearest first.
    std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                       std::uint32_t layerMask = kAllLayers);
    /// Whether the ray meets a solid part of a body (not a static collider) whose object `accept` takes,
    /// on the asked layers, whatever lies in front of it. Tests those few bodies alone: one who looks only
    /// for such bodies skips the cast through the whole scenery while this says none is on the ray, and
    /// gets what raycast() would have told. Builds what was added since, as a ray cast does.
    bool rayMeetsBody(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                      const std::function<bool(const GameObject&)>& accept);
    /// Hands moved transforms to Bullet now rather than at the next step.
    void syncTransforms();
    /// Builds the bodies and colliders added or changed since, as every ray cast does first: one who skips
    /// a ray cast calls this instead, so that the world is built at the same moments as with the cast.
    void buildChanges();

    std::uint64_t stepCount() const;
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    /// Collider pairs touching as of the last step.
    std::size_t touchingPairs() const;

    void fixedStep(float dt) override;
    /// Blends the drawn pose of interpolated bodies between their last two steps.
    void lateFrame(float dt) override;

    /// Bullet's side, internal to the physics module (physics_world_impl.h).
    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class WheelCollider;

    // Registration, called by the components from their enable and disable steps.
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodyChanged(Rigidbody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addWheel(WheelCollider& wheel);
    void removeWheel(WheelCollider& wheel);

    std::unique_ptr<Impl> m_impl;
};

} // namespace engine

#pragma once
// One hit of a ray cast (PhysicsWorld::raycast). The pointers are valid until the end of the frame; keep
// a Ref to hold on to them longer.

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// Layer masks have one bit per GameObject::layer() (0 … 31).
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; ///< the collider's body, null for a static collider
    glm::vec3 point{0};
    glm::vec3 normal{0}; ///< unit surface normal at the hit, facing the ray's origin
    float distance = 0;  ///< from the ray's origin, in world units

    /// The object of the body where the collider has one, else the collider's object.
    GameObject& bodyObject() const;
};

} // namespace engine

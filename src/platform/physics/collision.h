#pragma once
// What a behaviour learns when a contact of its object starts (Behaviour::onCollisionEnter): the other
// collider, its body and where they touch. Valid for the duration of the call.

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0};   ///< in the world, midway between the two surfaces
    glm::vec3 normal{0};  ///< unit, pointing from the other collider towards this one
    float separation = 0; ///< negative while the shapes overlap
};

struct Collision {
    Collider* collider = nullptr;   ///< the other collider
    Rigidbody* rigidbody = nullptr; ///< the other collider's body, null when it is static
    std::vector<ContactPoint> contacts;
    glm::vec3 normal{0};           ///< the contacts' mean normal, from the other collider towards this one
    glm::vec3 relativeVelocity{0}; ///< this body's velocity minus the other's, as the step began

    /// The other collider's object.
    GameObject& gameObject() const;
    /// The object of the other collider's body where it has one, else its own object.
    GameObject& bodyObject() const;
};

} // namespace engine

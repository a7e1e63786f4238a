#pragma once
// The geometry of one collider as the physics world builds it: a plain description in the collider's own
// space (centre included, before the object's scale). Colliders describe themselves with it; the world
// turns it into a Bullet shape.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    glm::vec3 center{0};
    glm::vec3 size{1};   ///< box: full edge lengths
    float radius = 0.5f; ///< sphere and capsule
    float height = 2;    ///< capsule: end to end, caps included
    int direction = 1;   ///< capsule: its long axis, 0 = x, 1 = y, 2 = z
    /// Mesh: triangles as index triples into the vertices; both owned by the collider.
    const std::vector<glm::vec3>* vertices = nullptr;
    const std::vector<std::uint32_t>* indices = nullptr;
};

} // namespace engine

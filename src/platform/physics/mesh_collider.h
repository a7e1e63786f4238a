#pragma once
// A static triangle-mesh collider (roads, kerbs, terrain): vertices in its object's space and scale, and
// triangles as index triples. It always stands alone as static geometry; under a Rigidbody it is still
// static (logged once), as moving triangle meshes are not simulated.

#include "platform/physics/collider.h"

#include <cstdint>
#include <vector>

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

    const char* typeName() const override { return "MeshCollider"; }
    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    /// Replaces the mesh; an index count that is not a multiple of three drops the incomplete triangle,
    /// and triangles naming a missing vertex are dropped when the world builds the shape.
    void setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    std::size_t triangleCount() const { return m_indices.size() / 3; }
    ColliderShape shape() const override;

private:
    std::vector<glm::vec3> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

} // namespace engine

/*
 * Owns a triangle mesh, cut down to whole triangles, and lends it to the physics world by pointer.
 */
#include "platform/physics/mesh_collider.h"

namespace engine {

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
    : m_vertices(std::move(vertices)), m_indices(std::move(indices)) {
    // Integer division rounds down: 8 indices give 8 / 3 * 3 = 6, so two are dropped.
    m_indices.resize(m_indices.size() / 3 * 3);
}

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    m_indices.resize(m_indices.size() / 3 * 3);
    shapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center();
    // Pointers to the members, not copies: the description must not outlive this collider.
    s.vertices = &m_vertices;
    s.indices = &m_indices;
    return s;
}

} // namespace engine

/*
 * Keeps triangle geometry whose indices stay below the vertex count: setTriangles() refuses a list
 * that breaks this, and setPositions() drops triangles that no longer fit. Positions therefore
 * come first when a mesh is built. recalculateNormals() relies on the rule and indexes the
 * positions without a check of its own.
 */
#include "platform/render/mesh.h"

#include <glm/geometric.hpp>

namespace engine {

std::shared_ptr<Mesh> Mesh::create(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    return mesh;
}

void Mesh::setPositions(std::vector<glm::vec3> positions) {
    m_positions = std::move(positions);
    const std::size_t n = m_positions.size();
    // An attribute array of the same length is kept as it is, so moving vertices leaves the old
    // normals until they are set or recalculated.
    if (m_normals.size() != n)
        m_normals.clear();
    if (m_uvs.size() != n)
        m_uvs.clear();
    if (m_colors.size() != n)
        m_colors.clear();
    // Triangles that point past the new vertices would read garbage on the GPU; they go.
    for (auto& indices : m_subMeshes) {
        std::vector<std::uint32_t> kept;
        kept.reserve(indices.size());
        // Going from 4 vertices to 3 keeps (0, 1, 2) and drops (0, 2, 3).
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
            if (indices[t] < n && indices[t + 1] < n && indices[t + 2] < n)
                kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
        indices = std::move(kept);
    }
    recalculateBounds();
    ++m_version;
}

void Mesh::setNormals(std::vector<glm::vec3> normals) {
    m_normals = std::move(normals);
    ++m_version;
}

void Mesh::setUvs(std::vector<glm::vec2> uvs) {
    m_uvs = std::move(uvs);
    ++m_version;
}

void Mesh::setColors(std::vector<glm::vec4> colors) {
    m_colors = std::move(colors);
    ++m_version;
}

void Mesh::setSubMeshCount(int count) {
    // One submesh remains even for 0 or a negative count.
    m_subMeshes.resize(std::size_t(count < 1 ? 1 : count));
    ++m_version;
}

bool Mesh::setTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0 || indices.size() % 3 != 0)
        return false;
    for (std::uint32_t i : indices)
        if (i >= m_positions.size())
            return false;
    // A gap is filled with empty submeshes: writing slot 3 of a one-slot mesh leaves slots 1 and 2
    // empty.
    if (std::size_t(subMesh) >= m_subMeshes.size())
        m_subMeshes.resize(std::size_t(subMesh) + 1);
    m_subMeshes[std::size_t(subMesh)] = std::move(indices);
    ++m_version;
    return true;
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
    static const std::vector<std::uint32_t> kNone;
    if (subMesh < 0 || std::size_t(subMesh) >= m_subMeshes.size())
        return kNone;
    return m_subMeshes[std::size_t(subMesh)];
}

std::size_t Mesh::indexCount() const {
    std::size_t n = 0;
    for (const auto& indices : m_subMeshes)
        n += indices.size();
    return n;
}

void Mesh::recalculateNormals() {
    std::vector<glm::vec3> normals(m_positions.size(), glm::vec3(0));
    for (const auto& indices : m_subMeshes) {
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const glm::vec3 a = m_positions[indices[t]];
            const glm::vec3 b = m_positions[indices[t + 1]];
            const glm::vec3 c = m_positions[indices[t + 2]];
            // Clockwise front faces in a left-handed space: (b − a) × (c − a) points out of the front.
            const glm::vec3 n = glm::cross(b - a, c - a);
            // n is added unnormalised: its length is twice the triangle's area, so a right
            // triangle with legs 2 and 1 weighs 2, and one with legs 1 and 1 weighs 1.
            normals[indices[t]] += n;
            normals[indices[t + 1]] += n;
            normals[indices[t + 2]] += n;
        }
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // A vertex in no triangle, or whose normals cancel out, has length 0 and gets straight up
        // instead of a division by zero.
        n = len > 0 ? n / len : glm::vec3(0, 1, 0);
    }
    m_normals = std::move(normals);
    ++m_version;
}

void Mesh::recalculateBounds() {
    if (m_positions.empty()) {
        m_bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out: x values 5 and 7 give 5..7, not 0..7.
    glm::vec3 lo = m_positions.front();
    glm::vec3 hi = lo;
    for (const glm::vec3& p : m_positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    m_bounds = Bounds::fromMinMax(lo, hi);
}

} // namespace engine

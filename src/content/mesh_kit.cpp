/*
 * Collects vertices in one shared list and triangle indices in one list per submesh, then turns
 * them into a mesh. The shape methods all end in triangle(), which drops slivers and settles the
 * winding, so callers need not care which way round they list corners. Vertices must be added
 * before a triangle refers to them, and finish() empties the kit, after which earlier indices no
 * longer hold.
 */
#include "content/mesh_kit.h"

#include "platform/render/mesh.h"

#include <glm/geometric.hpp>

namespace sefer::content {

namespace {
/// Twice this area, in square metres, and a triangle is too small to draw: the shapes collapse rows
/// where a body's outline meets itself (a wheel arch's edge), and those need no triangles.
constexpr float kLeastArea = 1e-7f;
} // namespace

std::uint32_t MeshKit::add(const Vertex& v) {
    m_vertices.push_back(v);
    return std::uint32_t(m_vertices.size() - 1);
}

// The cross product's length is twice the triangle's area, and comparing squares avoids a root:
// legs of 0.1 mm and 0.5 mm give 5e-8, below 1e-7, and are dropped. Only the direction of outward
// matters, not its length. subMesh must name an existing list, as the access is unchecked.
void MeshKit::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward, int subMesh) {
    const glm::vec3 pa = m_vertices[a].position;
    const glm::vec3 n = glm::cross(m_vertices[b].position - pa, m_vertices[c].position - pa);
    if (glm::dot(n, n) < kLeastArea * kLeastArea)
        return;
    auto& list = m_indices[std::size_t(subMesh)];
    // Front faces: the cross product of the first two edges points out of the surface.
    if (glm::dot(n, outward) >= 0)
        list.insert(list.end(), {a, b, c});
    else
        list.insert(list.end(), {a, c, b});
}

// Corners go round the edge in order, and the quad is split along a-c. The summed vertex normals
// serve as the outward direction, so they must point out of the surface. If one half has
// collapsed, the other is still drawn.
void MeshKit::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, int subMesh) {
    const auto& v = m_vertices;
    triangle(a, b, c, v[a].normal + v[b].normal + v[c].normal, subMesh);
    triangle(a, c, d, v[a].normal + v[c].normal + v[d].normal, subMesh);
}

// Adds four vertices of its own with one normal, so the edges to neighbouring faces stay hard in
// the lighting.
void MeshKit::flatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal, glm::vec4 colour,
                       glm::vec2 uv0, glm::vec2 uv1, int subMesh) {
    const std::uint32_t ia = add({a, normal, uv0, colour});
    const std::uint32_t ib = add({b, normal, {uv1.x, uv0.y}, colour});
    const std::uint32_t ic = add({c, normal, uv1, colour});
    const std::uint32_t id = add({d, normal, {uv0.x, uv1.y}, colour});
    quad(ia, ib, ic, id, subMesh);
}

// Each face is centred half a size out along one axis and spanned by the other two, making 24
// vertices and 12 triangles. No size may be zero, since the face normal is normalised from that
// half axis. All corners share one uv.
void MeshKit::box(glm::vec3 centre, glm::vec3 size, glm::vec3 right, glm::vec3 up, glm::vec3 forward,
                  glm::vec4 colour, glm::vec2 uv, int subMesh) {
    const glm::vec3 axes[3] = {right * size.x * 0.5f, up * size.y * 0.5f, forward * size.z * 0.5f};
    for (int axis = 0; axis < 3; ++axis)
        for (const float sign : {-1.0f, 1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 u = axes[(axis + 1) % 3];
            const glm::vec3 w = axes[(axis + 2) % 3];
            const glm::vec3 c = centre + n;
            flatQuad(c - u - w, c + u - w, c + u + w, c - u + w, glm::normalize(n), colour, uv, uv, subMesh);
        }
}

// Vertices come row by row: 6 of them in 3 columns make 2 rows, 2 quads and up to 4 triangles.
// columns must not be zero, and vertices left over from an incomplete row get no triangles.
void MeshKit::grid(const std::vector<Vertex>& vertices, int columns, int subMesh) {
    const auto first = std::uint32_t(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    const int rows = int(vertices.size()) / columns;
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            const auto at = [&](int rr, int cc) { return first + std::uint32_t(rr * columns + cc); };
            quad(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c), subMesh);
        }
}

std::size_t MeshKit::triangleCount() const {
    std::size_t n = 0;
    for (const auto& list : m_indices)
        n += list.size() / 3;
    return n;
}

std::shared_ptr<engine::Mesh> MeshKit::finish(const std::string& name) {
    auto mesh = engine::Mesh::create(name);
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colours;
    positions.reserve(m_vertices.size());
    normals.reserve(m_vertices.size());
    uvs.reserve(m_vertices.size());
    colours.reserve(m_vertices.size());
    for (const Vertex& v : m_vertices) {
        positions.push_back(v.position);
        normals.push_back(v.normal);
        uvs.push_back(v.uv);
        colours.push_back(v.colour);
    }
    mesh->setPositions(std::move(positions));
    mesh->setNormals(std::move(normals));
    mesh->setUvs(std::move(uvs));
    mesh->setColors(std::move(colours));
    mesh->setSubMeshCount(int(m_indices.size()));
    // Empty lists are set too, so submesh numbers stay as the callers used them.
    for (std::size_t i = 0; i < m_indices.size(); ++i)
        mesh->setTriangles(std::move(m_indices[i]), int(i));
    m_vertices.clear();
    // The lists were moved from; this restores the same number of empty ones, so the kit can build
    // another mesh.
    m_indices.assign(m_indices.size(), {});
    return mesh;
}

} // namespace sefer::content

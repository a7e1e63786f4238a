#pragma once
// A mesh put together piece by piece by the procedural builders: vertices with normals, texture
// coordinates and colours, triangles in one or more submeshes, each wound to face the way it is told.
// A value type used on the builder's own thread; finish() hands the result over as an engine mesh.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Mesh;
}

namespace sefer::content {

class MeshKit {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv{0};
        glm::vec4 colour{1};
    };

    explicit MeshKit(int subMeshes = 1) : m_indices(std::size_t(subMeshes)) {}

    std::uint32_t add(const Vertex& v);
    /// A triangle that faces along `outward` (its winding is turned to match); one of no area is left out.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward, int subMesh = 0);
    /// Two triangles a–b–c and a–c–d, each facing along the mean of its vertices' normals.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, int subMesh = 0);
    /// A flat quad of one colour, facing along `normal`, uv spread over `uv0`–`uv1`.
    void flatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal, glm::vec4 colour,
                  glm::vec2 uv0 = glm::vec2(0), glm::vec2 uv1 = glm::vec2(0), int subMesh = 0);
    /// A box of one colour turned by the axes `right`, `up`, `forward` (unit, at right angles) about
    /// `centre`, each face facing out.
    void box(glm::vec3 centre, glm::vec3 size, glm::vec3 right, glm::vec3 up, glm::vec3 forward,
             glm::vec4 colour, glm::vec2 uv = glm::vec2(0), int subMesh = 0);
    /// A grid of rows × columns vertices laid out row after row, joined by quads.
    void grid(const std::vector<Vertex>& vertices, int columns, int subMesh = 0);

    const Vertex& vertex(std::uint32_t i) const { return m_vertices[i]; }
    std::size_t vertexCount() const { return m_vertices.size(); }
    std::size_t triangleCount() const;
    bool empty() const { return m_vertices.empty(); }

    std::shared_ptr<engine::Mesh> finish(const std::string& name);

private:
    std::vector<Vertex> m_vertices;
    std::vector<std::vector<std::uint32_t>> m_indices;
};

} // namespace sefer::content

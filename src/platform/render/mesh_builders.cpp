/*
 * Generates vertices and indices into a Builder, whose finish() moves them into a new Mesh as one
 * submesh. Triangles wind clockwise as seen from the side their normals point to. Vertices are
 * duplicated where normals or texture coordinates must differ at one position: at box edges,
 * cylinder rims and the seam of round shapes. Counts below a shape's minimum are raised to it.
 */
#include "platform/render/mesh_builders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return std::uint32_t(positions.size() - 1);
    }
    /// A quad given as seen from its front: bottom-left, top-left, top-right, bottom-right.
    void quad(std::uint32_t bl, std::uint32_t tl, std::uint32_t tr, std::uint32_t br) {
        indices.insert(indices.end(), {bl, tl, tr, bl, tr, br});
    }
    std::shared_ptr<Mesh> finish(const char* name) {
        auto mesh = Mesh::create(name);
        // Positions go first, because setTriangles() checks each index against them. The arrays
        // are moved out, so a Builder finishes once.
        mesh->setPositions(std::move(positions));
        mesh->setNormals(std::move(normals));
        mesh->setUvs(std::move(uvs));
        mesh->setTriangles(std::move(indices));
        return mesh;
    }
};

} // namespace

std::shared_ptr<Mesh> makeBoxMesh(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 normal;
        glm::vec3 up;
    };
    const Face faces[] = {
        {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, 1}},
    };
    Builder b;
    for (const Face& f : faces) {
        // Seen from outside the viewer looks along −normal; in a left-handed space right = up × forward.
        const glm::vec3 right = glm::cross(f.up, -f.normal);
        // Multiplying by h componentwise picks the half size on each vector's own axis: for size
        // (2, 4, 6) the +x face has its centre at (1, 0, 0) and its up vector is (0, 2, 0).
        const glm::vec3 c = f.normal * h;
        const glm::vec3 r = right * h;
        const glm::vec3 u = f.up * h;
        const auto bl = b.vertex(c - r - u, f.normal, {0, 0});
        const auto tl = b.vertex(c - r + u, f.normal, {0, 1});
        const auto tr = b.vertex(c + r + u, f.normal, {1, 1});
        const auto br = b.vertex(c + r - u, f.normal, {1, 0});
        b.quad(bl, tl, tr, br);
    }
    return b.finish("Box");
}

std::shared_ptr<Mesh> makePlaneMesh(glm::vec2 size, int subdivisions) {
    const int n = std::max(1, subdivisions);
    Builder b;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const glm::vec2 uv(float(i) / float(n), float(j) / float(n));
            b.vertex({(uv.x - 0.5f) * size.x, 0, (uv.y - 0.5f) * size.y}, {0, 1, 0}, uv);
        }
    // A row holds n + 1 vertices, one more than its quads: for n = 2, at(1, 2) is 2 × 3 + 1 = 7.
    const auto at = [n](int i, int j) { return std::uint32_t(j * (n + 1) + i); };
    // From above x is right and z is up.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            b.quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    return b.finish("Plane");
}

std::shared_ptr<Mesh> makeCylinderMesh(float radius, float height, int segments) {
    const int s = std::max(3, segments);
    const float h = height * 0.5f;
    Builder b;
    // Seen from outside, increasing angle (from +x towards +z) runs to the right.
    for (int i = 0; i <= s; ++i) {
        // The loop runs to s inclusive: the last column repeats the first position with u = 1, so
        // that the texture does not run backwards across the seam.
        const float a = kTwoPi * float(i) / float(s);
        const glm::vec3 n(std::cos(a), 0, std::sin(a));
        b.vertex(n * radius + glm::vec3(0, -h, 0), n, {float(i) / float(s), 0});
        b.vertex(n * radius + glm::vec3(0, h, 0), n, {float(i) / float(s), 1});
    }
    for (int i = 0; i < s; ++i) {
        // Each column added its bottom vertex, then its top, so column i starts at 2i and its
        // right neighbour at 2i + 2.
        const auto base = std::uint32_t(2 * i);
        b.quad(base, base + 1, base + 3, base + 2);
    }
    for (const float side : {1.0f, -1.0f}) {
        const glm::vec3 n(0, side, 0);
        // Caps need vertices of their own, as their normals point along y. With 24 segments the
        // side takes 0 to 49, the top centre is 50 and its rim 51 to 74.
        const auto centre = b.vertex({0, side * h, 0}, n, {0.5f, 0.5f});
        const auto first = std::uint32_t(b.positions.size());
        for (int i = 0; i < s; ++i) {
            const float a = kTwoPi * float(i) / float(s);
            const glm::vec2 d(std::cos(a), std::sin(a));
            b.vertex({d.x * radius, side * h, d.y * radius}, n, d * 0.5f + 0.5f);
        }
        for (int i = 0; i < s; ++i) {
            const std::uint32_t k = first + std::uint32_t(i);
            // The modulo closes the rim: with s = 24, i = 23 leads back to first.
            const std::uint32_t next = first + std::uint32_t((i + 1) % s);
            // Angles run anticlockwise seen from above and clockwise seen from below.
            if (side > 0)
                b.indices.insert(b.indices.end(), {centre, next, k});
            else
                b.indices.insert(b.indices.end(), {centre, k, next});
        }
    }
    return b.finish("Cylinder");
}

std::shared_ptr<Mesh> makeSphereMesh(float radius, int segments, int rings) {
    const int s = std::max(3, segments);
    const int r = std::max(2, rings);
    Builder b;
    for (int j = 0; j <= r; ++j) {
        // Latitude runs from −π/2 at row 0 to +π/2 at row r, so v = 0 is the bottom pole; with 16
        // rings, row 8 is the equator.
        const float lat = -kTwoPi / 4 + kTwoPi / 2 * float(j) / float(r);
        for (int i = 0; i <= s; ++i) {
            const float lon = kTwoPi * float(i) / float(s);
            const glm::vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
            b.vertex(n * radius, n, {float(i) / float(s), float(j) / float(r)});
        }
    }
    const auto at = [s](int i, int j) { return std::uint32_t(j * (s + 1) + i); };
    for (int j = 0; j < r; ++j)
        for (int i = 0; i < s; ++i) {
            // The pole rows would give triangles of zero area; only their real half is kept.
            if (j != r - 1)
                b.indices.insert(b.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
            // At j = 0 both lower corners are the pole and this triangle collapses; at j = r − 1
            // the one above does. That leaves 2 × s × (r − 1) triangles, 720 for 24 segments and
            // 16 rings.
            if (j != 0)
                b.indices.insert(b.indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    return b.finish("Sphere");
}

} // namespace engine

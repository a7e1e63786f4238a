/*
 * Checks generated and hand-built meshes, then the bounding box maths. The builder test walks the
 * triangles of every shape and compares winding, stored normals and bounds. The mesh tests cover
 * index validation and normals derived from winding, and the last test turns and grows boxes.
 */
#include "platform/render/bounds.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace engine::test {
namespace {

// A mesh with the full size its bounds should have. A y of 0 also marks the shape as flat, which
// switches off the test for pointing away from the centre.
struct BuilderCase {
    const char* what;
    std::shared_ptr<Mesh> mesh;
    glm::vec3 size;
};

TEST(MeshBuilders, FacesWindClockwiseFromOutsideAndFitTheirSize) {
    const BuilderCase cases[] = {
        {"box", makeBoxMesh({2, 1, 4}), {2, 1, 4}},
        {"plane", makePlaneMesh({6, 3}, 3), {6, 0, 3}},
        {"cylinder", makeCylinderMesh(0.5f, 3, 12), {1, 3, 1}},
        {"sphere", makeSphereMesh(2, 16, 8), {4, 4, 4}},
    };
    for (const auto& c : cases) {
        const Mesh& m = *c.mesh;
        // The loop below uses position indices to read normals, so a shorter array has to stop the
        // test here.
        ASSERT_EQ(m.normals().size(), m.positions().size()) << c.what;
        ASSERT_EQ(m.uvs().size(), m.positions().size()) << c.what;
        const auto& tris = m.triangles();
        ASSERT_FALSE(tris.empty()) << c.what;
        int wrong = 0;
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            const glm::vec3 a = m.positions()[tris[t]];
            const glm::vec3 b = m.positions()[tris[t + 1]];
            const glm::vec3 d = m.positions()[tris[t + 2]];
            // The cross product points to the side the triangle faces, and its length is twice the
            // area, so a collapsed triangle gives zero.
            const glm::vec3 face = glm::cross(b - a, d - a);
            EXPECT_GT(glm::length(face), 1e-7f) << c.what << ": no degenerate triangles";
            // The winding's normal must agree with the stored normals, which point outwards.
            if (glm::dot(face, m.normals()[tris[t]]) <= 0)
                ++wrong;
            // Outward: away from the centre for closed shapes.
            if (c.size.y > 0 && glm::dot(face, (a + b + d) / 3.0f) <= 0)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.what;
        EXPECT_NEAR(glm::length(m.bounds().size() - c.size), 0, 1e-4f) << c.what;
        EXPECT_NEAR(glm::length(m.bounds().center), 0, 1e-4f) << c.what;
    }
}

TEST(Mesh, RefusesTrianglesOutsideItsVerticesAndDropsThemWhenVerticesShrink) {
    auto mesh = Mesh::create();
    mesh->setPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    // Four vertices allow indices 0 to 3, so 4 is just out of range; the next call fails because
    // two indices are no whole triangle.
    EXPECT_FALSE(mesh->setTriangles({0, 1, 4}));
    EXPECT_FALSE(mesh->setTriangles({0, 1}));
    ASSERT_TRUE(mesh->setTriangles({0, 1, 2, 0, 2, 3}));
    // Filling submesh 2 straight after submesh 0 leaves an empty submesh 1 between them: three
    // submeshes, 6 + 0 + 3 = 9 indices.
    ASSERT_TRUE(mesh->setTriangles({0, 1, 2}, 2));
    EXPECT_EQ(mesh->subMeshCount(), 3);
    EXPECT_EQ(mesh->indexCount(), 9u);
    // Index 3 no longer exists, so triangle 0, 2, 3 goes and 0, 1, 2 stays.
    mesh->setPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(mesh->triangles(0), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(mesh->triangles(7).empty());
}

TEST(Mesh, RecalculatedNormalsFaceTheClockwiseSide) {
    auto mesh = Mesh::create();
    // A quad in the x–y plane wound clockwise as seen from −z: its front looks towards −z.
    mesh->setPositions({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    ASSERT_TRUE(mesh->setTriangles({0, 1, 2, 0, 2, 3}));
    // For the first triangle the edges (0, 2, 0) and (2, 2, 0) cross to (0, 0, −4), which
    // normalises to (0, 0, −1).
    mesh->recalculateNormals();
    for (const glm::vec3& n : mesh->normals())
        EXPECT_NEAR(glm::distance(n, glm::vec3(0, 0, -1)), 0, 1e-6f);
}

TEST(Bounds, TransformedBoxHoldsTheTurnedCorners) {
    // The arguments are the centre and the half sizes. A quarter turn about y swaps the x and z
    // half sizes, and the centre is turned to (0, 0, −1) before being moved up to (0, 5, −1).
    const Bounds box{{1, 0, 0}, {2, 1, 0.5f}};
    const glm::mat4 turn =
        glm::rotate(glm::translate(glm::mat4(1), {0, 5, 0}), glm::radians(90.0f), {0, 1, 0});
    const Bounds turned = box.transformed(turn);
    EXPECT_NEAR(glm::distance(turned.extents, glm::vec3(0.5f, 1, 2)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(turned.center, glm::vec3(turn * glm::vec4(1, 0, 0, 1))), 0, 1e-5f);
    Bounds grown = Bounds::fromMinMax({0, 0, 0}, {1, 1, 1});
    grown.encapsulate({3, -1, 0.5f});
    EXPECT_EQ(grown.min(), glm::vec3(0, -1, 0));
    EXPECT_EQ(grown.max(), glm::vec3(3, 1, 1));
    EXPECT_TRUE(grown.contains({2, 0, 0.5f}));
    EXPECT_FALSE(grown.contains({2, 0, 1.5f}));
}

} // namespace
} // namespace engine::test

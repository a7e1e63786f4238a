// Static batching on the null renderer: what gets merged and what stays apart, and a merged group that
// follows its objects when they are deactivated, activated again or destroyed.

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batch.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Every shape here stands in the same 120 m cell of the ground (x and z between 0 and 120), so that
// what one material merges is one batch.
class StaticBatching : public ::testing::Test {
protected:
    Engine engine;
    Renderer* renderer = nullptr;
    std::shared_ptr<Mesh> cube = makeBoxMesh();
    std::shared_ptr<Material> red = Material::create(ShaderKind::Standard);
    std::shared_ptr<Material> blue = Material::create(ShaderKind::Standard);
    std::shared_ptr<Material> glass = Material::create(ShaderKind::Transparent);
    GameObject* town = nullptr;

    void SetUp() override {
        engine.log().setEcho(false);
        renderer = &engine.provide(Renderer::createNull(engine.log()));
        auto& camera = scene().createObject("camera");
        camera.transform().setPosition({0, 10, -30});
        camera.transform().lookAt({0, 0, 10});
        camera.addComponent<Camera>();
        town = &scene().createObject("town");
        town->setStatic(true);
    }
    Scene& scene() { return engine.activeScene(); }
    MeshRenderer& shape(GameObject* parent, glm::vec3 at, const std::shared_ptr<Material>& material) {
        auto& o = scene().createObject("shape", parent);
        o.transform().setLocalPosition(at);
        return o.addComponent<MeshRenderer>(cube, material);
    }
    int drawItems() {
        engine.step();
        return renderer->lastFrame().drawItems;
    }
    StaticBatch* batchOf(const std::shared_ptr<Material>& material) {
        for (const auto& root : scene().roots())
            if (auto* b = root->getComponent<StaticBatch>();
                b && root->getComponent<MeshRenderer>()->sharedMaterial() == material)
                return b;
        return nullptr;
    }
    std::size_t drawnIndices(const std::shared_ptr<Material>& material) {
        engine.step();
        return batchOf(material)->gameObject().getComponent<MeshRenderer>()->mesh()->triangles(0).size();
    }
};

TEST_F(StaticBatching, MergesMarkedObjectsPerMaterialAndLeavesTheRestApart) {
    for (int i = 0; i < 10; ++i) {
        shape(town, {float(i) * 2 + 1, 0, 10}, red);
        shape(town, {float(i) * 2 + 1, 2, 12}, blue);
    }
    shape(town, {0, 4, 10}, glass);                            // transparent: drawn back to front alone
    shape(nullptr, {3, 0, 5}, red);                            // not marked static
    shape(town, {5, 0, 5}, red).gameObject().setActive(false); // inactive when merged
    EXPECT_EQ(drawItems(), 22);

    EXPECT_EQ(batchStaticMeshes(scene()), 2);
    EXPECT_EQ(drawItems(), 4) << "a batch per material, the glass and the unmarked box";
    ASSERT_NE(batchOf(red), nullptr);
    EXPECT_EQ(batchOf(red)->sourceCount(), 10u);
    EXPECT_EQ(batchStaticMeshes(scene()), 0) << "nothing is merged twice";

    scene().find("town")->children().back()->setActive(true);
    EXPECT_EQ(drawItems(), 5) << "what was inactive when merged draws by itself";

    renderer->setStaticBatching(false);
    EXPECT_EQ(drawItems(), 23) << "with batching off every shape draws itself again";
}

TEST_F(StaticBatching, AMergedObjectThatIsDeactivatedOrDestroyedLeavesTheBatch) {
    std::vector<MeshRenderer*> shapes;
    shapes.reserve(4);
    for (int i = 0; i < 4; ++i)
        shapes.push_back(&shape(town, {float(i) * 3 + 1, 0, 10}, red));
    batchStaticMeshes(scene());
    const std::size_t perShape = cube->triangles(0).size();
    EXPECT_EQ(drawnIndices(red), 4 * perShape);

    shapes[1]->gameObject().setActive(false);
    EXPECT_EQ(drawnIndices(red), 3 * perShape);
    town->setActive(false);
    EXPECT_EQ(drawnIndices(red), 0u) << "a deactivated parent takes all of them out";
    town->setActive(true);
    EXPECT_EQ(drawnIndices(red), 3 * perShape);
    shapes[1]->gameObject().setActive(true);
    EXPECT_EQ(drawnIndices(red), 4 * perShape);
    shapes[2]->setEnabled(false);
    EXPECT_EQ(drawnIndices(red), 3 * perShape) << "a disabled renderer too";

    scene().destroy(shapes[0]->gameObject());
    engine.step(); // destruction happens at the end of the frame
    EXPECT_EQ(drawnIndices(red), 2 * perShape);
    EXPECT_EQ(drawItems(), 1);
    // What is left of the batch's index list is exactly the two shapes still shown.
    const auto& drawn = batchOf(red)->gameObject().getComponent<MeshRenderer>()->mesh()->triangles(0);
    std::vector<std::uint32_t> expected;
    for (int k : {1, 3})
        for (std::uint32_t i : cube->triangles(0))
            expected.push_back(i + std::uint32_t(k) * std::uint32_t(cube->positions().size()));
    EXPECT_EQ(drawn, expected);

    // Without its batch a merged shape draws itself again.
    scene().destroy(batchOf(red)->gameObject());
    engine.step();
    EXPECT_EQ(drawItems(), 2);
}

// Merged vertices are in the world: positions, normals of rotated and mirrored shapes, and the winding
// turned back where a mirror turned it over.
TEST_F(StaticBatching, MergedVerticesAreTheWorldPoseOfEachShape) {
    MeshRenderer& turned = shape(town, {4, 1, 10}, red);
    turned.transform().setLocalEulerAngles({0, 90, 0});
    turned.transform().setLocalScale({2, 1, 1});
    MeshRenderer& mirrored = shape(town, {12, 1, 10}, red);
    mirrored.transform().setLocalScale({-1, 1, 1});
    batchStaticMeshes(scene());
    const Mesh& merged = *batchOf(red)->gameObject().getComponent<MeshRenderer>()->mesh();
    const std::size_t n = cube->positions().size();
    ASSERT_EQ(merged.positions().size(), 2 * n);
    for (std::size_t v = 0; v < n; ++v) {
        const glm::mat4 a = turned.transform().localToWorldMatrix();
        const glm::vec3 p = glm::vec3(a * glm::vec4(cube->positions()[v], 1));
        EXPECT_NEAR(glm::length(merged.positions()[v] - p), 0, 1e-4f);
        const glm::vec3 normal = glm::normalize(glm::mat3(a) * (cube->normals()[v] * glm::vec3(0.5f, 1, 1)));
        EXPECT_NEAR(glm::length(merged.normals()[v] - normal), 0, 1e-4f);
    }
    // A mirrored triangle keeps facing outwards: its normal and its winding agree in the world.
    const auto& tris = merged.triangles(0);
    const std::size_t t = cube->triangles(0).size();
    for (std::size_t i = t; i + 2 < 2 * t; i += 3) {
        const glm::vec3 a = merged.positions()[tris[i]], b = merged.positions()[tris[i + 1]],
                        c = merged.positions()[tris[i + 2]];
        // Clockwise seen from the front in this left-handed world: (b - a) × (c - a) points along the normal.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), merged.normals()[tris[i]]), 0) << "triangle " << i;
    }
}

} // namespace
} // namespace engine::test

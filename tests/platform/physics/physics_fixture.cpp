/*
 * Puts simple bodies into the fixture's scene and runs its clock. The builders create an object,
 * place it and add its collider, returning a reference to an object the scene owns. Nothing moves
 * until a test calls simulate() or step().
 */
#include "physics_fixture.h"

#include "platform/physics/mesh_collider.h"

#include <cmath>

namespace engine::test {

GameObject& PhysicsTest::floor(float top, float extent) {
    GameObject& o = scene().createObject("Floor");
    // The box is 1 m thick, so its centre lies half a metre under the requested top.
    o.transform().setPosition(glm::vec3(0, top - 0.5f, 0));
    o.addComponent<BoxCollider>(glm::vec3(extent, 1, extent));
    return o;
}

GameObject& PhysicsTest::meshFloor(float top, float extent, float tile) {
    // Rounded up to whole tiles: 1000 m in tiles of 20 gives 50 a side and 51 vertices, while 1010
    // m gives 51 tiles.
    const int n = int(std::ceil(extent / tile));
    const float origin = -0.5f * float(n) * tile;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            vertices.emplace_back(origin + float(x) * tile, 0, origin + float(z) * tile);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const auto i = std::uint32_t(z * (n + 1) + x);
            const auto row = std::uint32_t(n + 1);
            // Both triangles are wound so that their normals point up.
            indices.insert(indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
        }
    }
    GameObject& o = scene().createObject("Road");
    o.transform().setPosition(glm::vec3(0, top, 0));
    o.addComponent<MeshCollider>(std::move(vertices), std::move(indices));
    return o;
}

GameObject& PhysicsTest::box(const std::string& name, glm::vec3 position, glm::vec3 size, float mass,
                             bool kinematic) {
    GameObject& o = scene().createObject(name);
    o.transform().setPosition(position);
    if (mass > 0 || kinematic) {
        auto& rb = o.addComponent<Rigidbody>();
        // A kinematic box may come with mass 0; its body then gets 1.
        rb.setMass(mass > 0 ? mass : 1);
        rb.setKinematic(kinematic);
    }
    o.addComponent<BoxCollider>(size);
    return o;
}

void PhysicsTest::simulate(double seconds) {
    // Frames of five fixed steps (the most one frame takes) keep ten simulated minutes quick.
    const double frame = 5 * Time::kFixedDeltaTime;
    // Rounds to whole frames of 0.1 s, so 0.04 s would run nothing.
    const int frames = int(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i)
        engine.step(float(frame));
}

} // namespace engine::test

#pragma once
// A headless engine with a physics world and helpers to put floors and boxes in it; tests step it with
// whole frames of several fixed steps, so that long runs stay fast.

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::test {

using Journal = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
protected:
    Scene& scene() { return engine.activeScene(); }
    PhysicsWorld& world() { return scene().system<PhysicsWorld>(); }

    /// A static box floor whose top is at `top`, `extent` metres square.
    GameObject& floor(float top = 0, float extent = 2000);
    /// A static floor of triangles (tiles of `tile` metres, two triangles each) at height `top`.
    GameObject& meshFloor(float top = 0, float extent = 1000, float tile = 20);
    /// A box; with `mass` > 0 a dynamic body, with `kinematic` a kinematic one, else static.
    GameObject& box(const std::string& name, glm::vec3 position, glm::vec3 size, float mass = 0,
                    bool kinematic = false);

    /// Runs whole fixed steps for `seconds` of simulated time.
    void simulate(double seconds);
    /// One frame of exactly one fixed step.
    void step() { engine.step(Time::kFixedDeltaTime); }

    Journal journal; ///< for probes; declared before the engine, whose shutdown still writes to it
    Engine engine;
};

} // namespace engine::test

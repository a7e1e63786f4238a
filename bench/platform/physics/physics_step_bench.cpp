// What one 0.02 s physics step costs in a city-sized scene: the player's six-wheel coach driving a circle
// on wheel colliders, ten kinematic traffic coaches moved by their transforms with a five-unit sensor ray
// each, 300 static boxes (buildings, kerbs), 20 trigger zones and a road mesh of 20 000 triangles.
// Reported: steps per wall second, and how many times faster than real time that is.

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/coach_rig.h" // the test coach on wheel colliders
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

/// A traffic coach as the traffic drives one: along its lane by its transform, sensing ahead each step.
class LaneDriver : public Behaviour {
public:
    LaneDriver(float speed, float span) : m_speed(speed), m_span(span) {}
    std::uint64_t seen = 0;

protected:
    void fixedUpdate() override {
        Transform& t = transform();
        t.translate(glm::vec3(0, 0, m_speed * Time::kFixedDeltaTime));
        if (std::abs(t.position().z) > m_span)
            t.setPosition(glm::vec3(t.position().x, 0, -t.position().z * 0.99f));
        const glm::vec3 sensor = t.transformPoint(glm::vec3(0, 1, 6.1f));
        if (scene().system<PhysicsWorld>().raycast(sensor, t.forward(), 5))
            ++seen;
    }

private:
    float m_speed;
    float m_span;
};

/// A flat road of 100 × 100 tiles of 10 m, two triangles each.
void road(Scene& scene) {
    constexpr int kTiles = 100;
    constexpr float kTile = 10;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int z = 0; z <= kTiles; ++z)
        for (int x = 0; x <= kTiles; ++x)
            vertices.emplace_back((float(x) - kTiles / 2.0f) * kTile, 0, (float(z) - kTiles / 2.0f) * kTile);
    for (int z = 0; z < kTiles; ++z) {
        for (int x = 0; x < kTiles; ++x) {
            const auto i = std::uint32_t(z * (kTiles + 1) + x);
            const auto row = std::uint32_t(kTiles + 1);
            indices.insert(indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
        }
    }
    scene.createObject("Road").addComponent<MeshCollider>(std::move(vertices), std::move(indices));
}

struct City {
    City() {
        engine.log().setEcho(false);
        Scene& scene = engine.activeScene();
        road(scene);
        for (int i = 0; i < 300; ++i) {
            // Buildings in blocks beside the lanes, kerbs in between.
            GameObject& b = scene.createObject("Building" + std::to_string(i));
            const float side = i % 2 ? 1.0f : -1.0f;
            const int pair = i / 2; // both sides of the road share a row
            b.transform().setPosition(glm::vec3(side * (25 + float(i % 7) * 12), 4, float(pair - 75) * 6));
            b.addComponent<BoxCollider>(glm::vec3(8, 8, 5));
        }
        for (int i = 0; i < 20; ++i) {
            GameObject& t = scene.createObject("Zone" + std::to_string(i));
            t.transform().setPosition(glm::vec3(i % 2 ? 4 : -4, 1.5f, float(i - 10) * 40));
            t.addComponent<BoxCollider>(glm::vec3(6, 3, 6)).setTrigger(true);
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& npc = scene.createObject("Traffic" + std::to_string(i));
            npc.setTag("NPC");
            const bool north = i % 2 == 0;
            npc.transform().setPosition(glm::vec3(north ? 4 : -4, 0, float(i) * 45 - 220));
            npc.transform().setEulerAngles(glm::vec3(0, north ? 0 : 180, 0));
            npc.addComponent<Rigidbody>().setKinematic(true);
            npc.addComponent<BoxCollider>(glm::vec3(2.55f, 3.3f, 12), glm::vec3(0, 1.95f, 0));
            npc.addComponent<LaneDriver>(8.0f + float(i % 3), 240.0f);
        }
        test::CoachLayout six;
        six.axles = 3;
        coach = test::buildCoach(scene, six, glm::vec3(-150, 0, 0));
        coach.steer(10);
        // Settle on the springs, then hold the circle at a steady pace.
        for (int i = 0; i < 100; ++i)
            step();
    }
    void step() {
        coach.drive(coach.forwardSpeed() < 8 ? 3000.0f : 0.0f);
        engine.step(Time::kFixedDeltaTime);
    }

    Engine engine;
    test::CoachRig coach;
};

void BM_CityFixedStep(benchmark::State& state) {
    City city;
    for (auto _ : state)
        city.step();
    const double steps = double(state.iterations());
    state.counters["steps_per_s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["sim_per_real"] =
        benchmark::Counter(steps * Time::kFixedDeltaTime, benchmark::Counter::kIsRate);
    state.counters["pairs"] = double(city.engine.activeScene().system<PhysicsWorld>().touchingPairs());
}
BENCHMARK(BM_CityFixedStep)->Unit(benchmark::kMicrosecond)->MinTime(3);

} // namespace
} // namespace engine

#include "content/traffic/traffic_coaches.h"

#include "content/coach_model.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "world/npc_cars.h"

#include <string>

namespace sefer {

namespace {

struct TrafficCoach {
    const char* model;
    float length;
    float height;
    float speed; ///< cruising speed in units per second
    int rearAxles;
    glm::vec4 body;
    glm::vec4 stripe;
};

// City speeds between 29 and 40 km/h; the two-rear-axle models are the long ones. Each wears the colours
// of a company of its own, so that traffic reads as other firms' coaches.
constexpr TrafficCoach kCoaches[] = {
    {"Fortliner", 13.5f, 3.8f, 8.0f, 2, {0.93f, 0.93f, 0.91f, 1}, {0.78f, 0.12f, 0.14f, 1}},
    {"Travel", 12.0f, 3.5f, 10.0f, 1, {0.16f, 0.34f, 0.62f, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {"Serta", 10.5f, 3.3f, 11.0f, 1, {0.95f, 0.78f, 0.20f, 1}, {0.12f, 0.20f, 0.35f, 1}},
    {"Starcity", 13.0f, 3.9f, 9.0f, 2, {0.20f, 0.55f, 0.36f, 1}, {0.96f, 0.96f, 0.94f, 1}},
};
constexpr float kWidth = 2.55f;
constexpr float kGroundClearance = 0.3f;
constexpr float kSensorHeight = 1.0f;
/// The sensor ray starts this far ahead of the front face, outside the coach's own box.
constexpr float kSensorLead = 0.1f;

engine::GameObject& build(engine::Scene& scene, const TrafficCoach& c) {
    engine::GameObject& root = scene.createObject(std::string(c.model) + " NPC");
    root.setTag("NPC");
    // Kinematic: moved by its driver, yet it reports contacts with everything it touches.
    root.addComponent<engine::Rigidbody>().setKinematic(true);

    engine::GameObject& body = scene.createObject("Govde", &root);
    body.addComponent<engine::BoxCollider>(glm::vec3(kWidth, c.height - 0.5f, c.length),
                                           glm::vec3(0, kGroundClearance + (c.height - 0.5f) / 2, 0));
    // The roof line narrows a little: the upper half metre is a box of its own.
    engine::GameObject& roof = scene.createObject("Tavan", &root);
    roof.addComponent<engine::BoxCollider>(glm::vec3(kWidth - 0.2f, 0.5f, c.length - 0.6f),
                                           glm::vec3(0, kGroundClearance + c.height - 0.25f, 0));
    content::addCoachModel(scene.createObject("Model", &root), {.length = c.length,
                                                                .height = c.height,
                                                                .width = kWidth,
                                                                .groundClearance = kGroundClearance,
                                                                .rearAxles = c.rearAxles,
                                                                .body = c.body,
                                                                .stripe = c.stripe});

    engine::GameObject& sensor = scene.createObject("RayPoint", &root);
    sensor.transform().setLocalPosition(glm::vec3(0, kSensorHeight, c.length / 2 + kSensorLead));

    auto& driver = root.addComponent<NPCCars>();
    driver.aracHiz = c.speed;
    driver.rayPoint = sensor.ref();
    return root;
}

} // namespace

std::vector<engine::Template> trafficCoachTemplates() {
    std::vector<engine::Template> out;
    for (const TrafficCoach& c : kCoaches)
        out.push_back({std::string(c.model) + " NPC",
                       [c](engine::Scene& s) -> engine::GameObject& { return build(s, c); }});
    return out;
}

} // namespace sefer

#include "content/traffic/traffic_coaches.h"

#include "content/coach_templates.h"
#include "garage/mapper.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "state/scene_contract.h"
#include "world/npc_cars.h"

#include <string>

namespace sefer {

namespace {

constexpr float kGroundClearance = 0.3f;
constexpr float kSensorHeight = 1.0f;
/// The sensor ray starts this far ahead of the front face, outside the coach's own box.
constexpr float kSensorLead = 0.1f;

/// A traffic coach wears a livery of its model drawn from the skin library when it is spawned, like the
/// coaches of the companies the player meets on the road; with an empty library it keeps its own.
void wearLibraryLivery(engine::GameObject& model, const CoachModel& c) {
    model.setName("Model");
    const auto paint = model.findChild(names::Govde)->getComponent<engine::MeshRenderer>()->sharedMaterial();
    const auto colour = model.findChild(names::Yama)->getComponent<engine::MeshRenderer>()->sharedMaterial();
    auto& painter = model.addComponent<Mapper>();
    painter.otobusMarka = std::string(c.name);
    painter.skin = paint->mainTexture();
    painter.mainMaterial = paint;
    painter.ColorMaterial = colour;
}

std::string templateName(const CoachModel& c) {
    return std::string(c.name) + " NPC";
}

engine::GameObject& build(engine::Scene& scene, const CoachModel& c) {
    engine::GameObject& root = scene.createObject(templateName(c));
    root.setTag(std::string(tags::NPC));
    // Kinematic: moved by its driver, yet it reports contacts with everything it touches. Its mass is what
    // a coach that runs into it meets.
    auto& mass = root.addComponent<engine::Rigidbody>();
    mass.setKinematic(true);
    mass.setMass(c.drive.mass);

    engine::GameObject& body = scene.createObject(std::string(names::Govde), &root);
    body.addComponent<engine::BoxCollider>(glm::vec3(c.width, c.height - 0.5f, c.length),
                                           glm::vec3(0, kGroundClearance + (c.height - 0.5f) / 2, 0));
    // The roof line narrows a little: the upper half metre is a box of its own.
    engine::GameObject& roof = scene.createObject("Tavan", &root);
    roof.addComponent<engine::BoxCollider>(glm::vec3(c.width - 0.2f, 0.5f, c.length - 0.6f),
                                           glm::vec3(0, kGroundClearance + c.height - 0.25f, 0));
    wearLibraryLivery(content::buildCoach(scene, c, &root), c);

    engine::GameObject& sensor = scene.createObject("RayPoint", &root);
    sensor.transform().setLocalPosition(glm::vec3(0, kSensorHeight, c.length / 2 + kSensorLead));

    auto& driver = root.addComponent<NPCCars>();
    driver.aracHiz = c.trafficSpeed;
    driver.rayPoint = sensor.ref();
    driver.cornerOffset = c.width / 2 - 0.1f;
    return root;
}

} // namespace

std::vector<engine::Template> trafficCoachTemplates() {
    std::vector<engine::Template> out;
    for (const CoachModel& c : coachModels())
        out.push_back(
            {templateName(c), [&c](engine::Scene& s) -> engine::GameObject& { return build(s, c); }});
    return out;
}

} // namespace sefer

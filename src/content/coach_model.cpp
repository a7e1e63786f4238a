/*
 * Assembles a coach's visible shape from box and cylinder meshes, each on a child of the given
 * model object. The origin is at ground level under the middle of the coach, +z is the front, and
 * body heights count up from the ground clearance. The body follows the look's sizes, while the
 * wheels keep a fixed size. No colliders are added.
 */
#include "content/coach_model.h"
#include "content/scene_look.h"

#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"

#include <string>

namespace sefer::content {

namespace {

using engine::GameObject;

std::shared_ptr<engine::Material> glowing(glm::vec4 colour) {
    auto m = litMaterial(colour);
    m->enableKeyword("_EMISSION");
    m->setColor("_EmissionColor", colour);
    return m;
}

void box(GameObject& parent, const std::string& name, glm::vec3 centre, glm::vec3 size,
         std::shared_ptr<engine::Material> material) {
    GameObject& o = parent.scene().createObject(name, &parent);
    o.transform().setLocalPosition(centre);
    // The mesh is built at full size, so the object needs no scale of its own.
    o.addComponent<engine::MeshRenderer>(engine::makeBoxMesh(size), std::move(material));
}

void wheel(GameObject& parent, glm::vec3 centre, float radius,
           const std::shared_ptr<engine::Material>& tyre) {
    GameObject& o = parent.scene().createObject("Teker", &parent);
    o.transform().setLocalPosition(centre);
    o.transform().setLocalEulerAngles({0, 0, 90}); // the cylinder's axis along the axle
    o.addComponent<engine::MeshRenderer>(engine::makeCylinderMesh(radius, 0.35f, 18), tyre);
}

} // namespace

void addCoachModel(GameObject& model, const CoachLook& look) {
    const float bodyHeight = look.height - look.groundClearance;
    const float mid = look.groundClearance + bodyHeight / 2;
    const float halfLength = look.length / 2;
    const auto glass = litMaterial({0.10f, 0.14f, 0.20f, 1});
    const auto tyre = litMaterial({0.08f, 0.08f, 0.09f, 1});

    box(model, "Kasa", {0, mid, 0}, {look.width, bodyHeight, look.length}, litMaterial(look.body));
    // The extra 0.04 of width puts the stripe 0.02 proud of each side; flush faces would flicker
    // against the body.
    box(model, "Serit", {0, look.groundClearance + bodyHeight * 0.28f, 0},
        {look.width + 0.04f, 0.35f, look.length + 0.02f}, litMaterial(look.stripe));
    // Shifted back by 0.3 and 2.2 shorter than the body, the window band stops 1.4 short of the
    // front and 0.8 short of the rear.
    box(model, "Camlar", {0, look.groundClearance + bodyHeight * 0.68f, -0.3f},
        {look.width + 0.03f, bodyHeight * 0.34f, look.length - 2.2f}, glass);
    box(model, "OnCam", {0, look.groundClearance + bodyHeight * 0.62f, halfLength + 0.01f},
        {look.width - 0.2f, bodyHeight * 0.5f, 0.04f}, glass);
    box(model, "Tampon", {0, look.groundClearance + 0.2f, halfLength + 0.05f}, {look.width, 0.4f, 0.12f},
        litMaterial({0.2f, 0.2f, 0.22f, 1}));
    const auto headlight = glowing({1.0f, 0.95f, 0.8f, 1});
    const auto taillight = glowing({0.9f, 0.1f, 0.08f, 1});
    for (float side : {-1.0f, 1.0f}) {
        box(model, "Far", {side * (look.width / 2 - 0.35f), look.groundClearance + 0.55f, halfLength + 0.03f},
            {0.45f, 0.2f, 0.06f}, headlight);
        box(model, "StopLambasi",
            {side * (look.width / 2 - 0.25f), look.groundClearance + 0.8f, -halfLength - 0.03f},
            {0.25f, 0.45f, 0.06f}, taillight);
    }

    const float radius = 0.5f;
    const float frontAxle = halfLength - 2.6f;
    const float rearAxle = -halfLength + 3.0f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (look.width / 2 - 0.15f);
        // A centre height equal to the radius rests the wheel on y = 0, whatever the ground
        // clearance is.
        wheel(model, {x, radius, frontAxle}, radius, tyre);
        wheel(model, {x, radius, rearAxle}, radius, tyre);
        // A count above 1 adds just one more pair, however high it is. At length 12 the axles sit
        // at z 3.4, -3 and -4.3.
        if (look.rearAxles > 1)
            wheel(model, {x, radius, rearAxle - 1.3f}, radius, tyre);
    }
}

} // namespace sefer::content

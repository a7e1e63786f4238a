/*
 * Builds the meshes and materials of a city and turns them into scene objects. Shapes share the
 * kit's materials, so changing one later shows on everything drawn with it. placeShape makes a
 * drawn object, to which makeSolid or makeSolidBeside can then add a collider filling the same
 * unit box.
 */
#include "content/city_kit.h"
#include "content/scene_look.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "state/scene_contract.h"

namespace sefer::content {

namespace {

void glow(engine::Material& material, glm::vec4 colour) {
    material.enableKeyword("_EMISSION");
    material.setColor("_EmissionColor", colour);
}

} // namespace

CityKit makeCityKit(const Daylight& light) {
    CityKit kit;
    // The meshes are one unit across, so a shape's scale is its size: a cylinder scaled {0.5, 5.6,
    // 0.5} is 0.5 wide and 5.6 high.
    kit.cube = engine::makeBoxMesh(glm::vec3(1));
    kit.cylinder = engine::makeCylinderMesh(0.5f, 1.0f, 10);
    kit.sphere = engine::makeSphereMesh(0.5f, 12, 8);
    kit.grass = litMaterial({0.38f, 0.53f, 0.28f, 1});
    kit.asphalt = litMaterial({0.22f, 0.23f, 0.25f, 1});
    kit.paint = litMaterial({0.93f, 0.93f, 0.88f, 1});
    kit.kerb = litMaterial({0.70f, 0.70f, 0.68f, 1});
    kit.concrete = litMaterial({0.60f, 0.59f, 0.56f, 1});
    kit.glass = litMaterial({0.35f, 0.52f, 0.66f, 1});
    kit.roof = litMaterial({0.62f, 0.27f, 0.20f, 1});
    kit.bark = litMaterial({0.40f, 0.28f, 0.18f, 1});
    kit.leaves = litMaterial({0.21f, 0.44f, 0.21f, 1});
    kit.metal = litMaterial({0.45f, 0.47f, 0.50f, 1});
    kit.lamp = litMaterial({1.00f, 0.94f, 0.72f, 1});
    kit.red = litMaterial({0.80f, 0.14f, 0.12f, 1});
    kit.white = litMaterial({0.96f, 0.96f, 0.95f, 1});
    kit.amber = litMaterial({0.95f, 0.66f, 0.16f, 1});
    kit.skin = litMaterial({0.87f, 0.68f, 0.55f, 1});
    const glm::vec4 facades[] = {{0.86f, 0.80f, 0.68f, 1}, {0.78f, 0.74f, 0.70f, 1},
                                 {0.90f, 0.86f, 0.78f, 1}, {0.72f, 0.62f, 0.52f, 1},
                                 {0.82f, 0.72f, 0.60f, 1}, {0.68f, 0.70f, 0.72f, 1}};
    // The loop runs to the size of the kit's array, so the table above needs at least as many
    // colours; enlarging the array alone would read past its end.
    for (std::size_t k = 0; k < kit.facades.size(); ++k)
        kit.facades[k] = litMaterial(facades[k]);
    const glm::vec4 clothes[] = {{0.20f, 0.30f, 0.55f, 1},
                                 {0.55f, 0.18f, 0.20f, 1},
                                 {0.25f, 0.45f, 0.30f, 1},
                                 {0.30f, 0.30f, 0.32f, 1},
                                 {0.60f, 0.50f, 0.30f, 1}};
    for (std::size_t k = 0; k < kit.clothes.size(); ++k)
        kit.clothes[k] = litMaterial(clothes[k]);
    // The lamp and glass materials are changed in place, so this must come after they are created
    // above.
    if (light.lampsOn) {
        glow(*kit.lamp, {1.00f, 0.90f, 0.62f, 1});
        glow(*kit.glass, {0.42f, 0.36f, 0.22f, 1});
        kit.lampPool = engine::Material::create(engine::ShaderKind::Transparent);
        kit.lampPool->setColor({1.00f, 0.86f, 0.56f, 0.30f});
        glow(*kit.lampPool, {0.55f, 0.46f, 0.28f, 1});
    }
    return kit;
}

// Reaches only the renderers present at the time of the call, so the shapes under the root have to
// be placed first.
void lieFlat(engine::GameObject& root) {
    for (engine::MeshRenderer* r : root.getComponentsInChildren<engine::MeshRenderer>(true))
        r->castShadows = false;
}

engine::GameObject& placeShape(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                               glm::vec3 localPosition, glm::vec3 scale,
                               const std::shared_ptr<engine::Mesh>& mesh,
                               const std::shared_ptr<engine::Material>& material) {
    engine::GameObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition(localPosition);
    o.transform().setLocalScale(scale);
    o.addComponent<engine::MeshRenderer>(mesh, material);
    return o;
}

engine::GameObject& makeSolid(engine::GameObject& shape) {
    shape.setLayer(layers::Cevre);
    // The collider is sized in the shape's own units and follows its scale: a rail scaled {14.5,
    // 0.5, 0.4} gets a box of those measures.
    shape.addComponent<engine::BoxCollider>(glm::vec3(1));
    return shape;
}

engine::GameObject& makeSolidBeside(engine::GameObject& shape) {
    engine::GameObject& solid = shape.scene().createObject(shape.name() + "Carpisma", &shape);
    makeSolid(solid);
    // A call chained on the result, such as setStatic, therefore acts on the drawn shape and not
    // on the collider's object.
    return shape;
}

} // namespace sefer::content

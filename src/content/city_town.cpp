// The town around the terminal: the ground, the houses along the first half kilometre of the road, the
// trees of the country beyond, and street lamps on both kerbs.

#include "content/city_kit.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "state/scene_contract.h"

#include <algorithm>

namespace sefer::content {

using engine::GameObject;
using namespace city;

namespace {

void addHouses(engine::Scene& scene, const CityKit& kit, const CityLayout& layout) {
    GameObject& town = scene.createObject("Binalar");
    town.setStatic(true);
    for (const Building& b : layout.houses) {
        GameObject& house =
            makeSolid(placeShape(scene, &town, "Bina", b.centre + glm::vec3(0, b.size.y / 2, 0), b.size,
                                 kit.cube, kit.facades[std::size_t(b.colour)]));
        // A band of windows on each long side, and a pitched-looking cap on the low ones.
        const float bandHeight = std::min(b.size.y - 2, b.size.y * 0.7f);
        placeShape(scene, &house, "Pencereler", {0, 0.05f, 0}, {1.02f, bandHeight / b.size.y, 0.8f}, kit.cube,
                   kit.glass);
        if (b.size.y < 10)
            placeShape(scene, &house, "Cati", {0, 0.5f + 0.6f / b.size.y, 0}, {1.04f, 1.2f / b.size.y, 1.04f},
                       kit.cube, kit.roof);
    }
}

void addTrees(engine::Scene& scene, const CityKit& kit, const CityLayout& layout) {
    GameObject& wood = scene.createObject("Agaclar");
    wood.setStatic(true);
    for (const glm::vec3& at : layout.trees) {
        GameObject& tree = scene.createObject("Agac", &wood);
        tree.transform().setLocalPosition(at);
        makeSolid(
            placeShape(scene, &tree, "Govde", {0, 1.1f, 0}, {0.45f, 2.2f, 0.45f}, kit.cylinder, kit.bark));
        placeShape(scene, &tree, "Yaprak", {0, 3.2f, 0}, {3.2f, 3.0f, 3.2f}, kit.sphere, kit.leaves);
    }
}

void addLamps(engine::Scene& scene, const CityKit& kit, const CityLayout& layout) {
    GameObject& lamps = scene.createObject("SokakLambalari");
    lamps.setStatic(true);
    for (const glm::vec3& at : layout.lamps) {
        const float side = at.x > 0 ? 1.0f : -1.0f;
        GameObject& lamp = scene.createObject("Lamba", &lamps);
        lamp.transform().setLocalPosition(at);
        makeSolid(
            placeShape(scene, &lamp, "Direk", {0, 3.5f, 0}, {0.18f, 7, 0.18f}, kit.cylinder, kit.metal));
        placeShape(scene, &lamp, "Kol", {-side * 0.8f, 6.95f, 0}, {1.6f, 0.12f, 0.12f}, kit.cube, kit.metal);
        placeShape(scene, &lamp, "Ampul", {-side * 1.5f, 6.8f, 0}, {0.6f, 0.2f, 0.35f}, kit.cube, kit.lamp);
        // A street lamp's light is the warm disc under it: the renderer lights a pixel with the sun and
        // the coach's headlamps only, which is what a software rasteriser can afford.
        if (kit.lampPool)
            placeShape(scene, &lamp, "IsikHavuzu", {-side * 1.5f, 0.05f, 0}, {9, 0.01f, 9}, kit.cylinder,
                       kit.lampPool);
    }
}

} // namespace

void addCityTown(engine::Scene& scene, const CityKit& kit, const CityLayout& layout) {
    // The one surface everything drives and walks on, drawn as a thin slab. Its collider is the same top
    // face over ten metres of earth: a coach shoved against it is pushed back up, never through it.
    constexpr float kThickness = 0.1f, kEarth = 10;
    GameObject& ground =
        placeShape(scene, nullptr, "Zemin", {0, -kThickness / 2, (kGroundFrom + kGroundTo) / 2},
                   {2 * kGroundHalfWidth, kThickness, kGroundTo - kGroundFrom}, kit.cube, kit.grass);
    ground.setStatic(true);
    ground.setLayer(layers::Cimen);
    lieFlat(ground);
    ground.addComponent<engine::BoxCollider>(glm::vec3(1, kEarth / kThickness, 1),
                                             glm::vec3(0, 0.5f - kEarth / kThickness / 2, 0));
    addHouses(scene, kit, layout);
    addTrees(scene, kit, layout);
    addLamps(scene, kit, layout);
    addCityBoundary(scene, kit);
}

} // namespace sefer::content

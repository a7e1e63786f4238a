// Where a city's drivable ground ends: a concrete wall round the whole of it, just inside the edge of the
// grass, taller than any coach's bumper and thick enough that a coach at its top speed cannot pass through
// it in one physics step; and a crash barrier across the blind end of the road behind the terminal, where a
// coach reversing out of a bay or driving the wrong way meets it first.

#include "content/city_kit.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace sefer::content {

using engine::GameObject;
using namespace city;

namespace {

constexpr float kWallHeight = 3.2f;
constexpr float kWallThickness = 1.2f;
/// What the wall is as a solid: its collider reaches this far out into the earth beyond, so that even a
/// coach pressed into it by a traffic coach is pushed back inwards.
constexpr float kWallDepth = 6;

/// One straight stretch of wall whose inner face runs from `from` to `to` on the ground; `outwards` is the
/// unit direction (x or z) away from the city.
void wall(engine::Scene& scene, GameObject& holder, const CityKit& kit, glm::vec3 from, glm::vec3 to,
          glm::vec3 outwards) {
    const glm::vec3 along = to - from;
    const float length = glm::length(along) + 2 * kWallThickness;
    const bool acrossX = std::abs(outwards.x) > 0.5f;
    const glm::vec3 middle = (from + to) * 0.5f + outwards * (kWallThickness / 2);
    const glm::vec3 size = acrossX ? glm::vec3(kWallThickness, kWallHeight, length)
                                   : glm::vec3(length, kWallHeight, kWallThickness);
    GameObject& stretch =
        makeSolid(placeShape(scene, &holder, "SinirDuvari", middle + glm::vec3(0, kWallHeight / 2, 0), size,
                             kit.cube, kit.concrete));
    // The solid part reaches out beyond the drawn wall (in the unit box of the shape's own scale).
    auto* box = stretch.getComponent<engine::BoxCollider>();
    const float depth = kWallDepth / kWallThickness;
    box->setSize(acrossX ? glm::vec3(depth, 1, 1) : glm::vec3(1, 1, depth));
    const float shift = (depth - 1) / 2;
    box->setCenter(acrossX ? glm::vec3(outwards.x * shift, 0, 0) : glm::vec3(0, 0, outwards.z * shift));
    // A band of kerb colour along its foot, so that it reads as a wall from the driver's seat.
    placeShape(scene, &stretch, "Bant", {0, -0.5f + 0.3f / kWallHeight, 0},
               {1.01f, 0.6f / kWallHeight, 1.01f}, kit.cube, kit.kerb);
}

} // namespace

void addCityBoundary(engine::Scene& scene, const CityKit& kit) {
    GameObject& holder = scene.createObject("SehirSiniri");
    holder.setStatic(true);
    const float x = kGroundHalfWidth - kBoundaryInset;
    const float south = kGroundFrom + kBoundaryInset;
    const float north = kGroundTo - kBoundaryInset;
    wall(scene, holder, kit, {-x, 0, south}, {x, 0, south}, {0, 0, -1});
    wall(scene, holder, kit, {-x, 0, north}, {x, 0, north}, {0, 0, 1});
    wall(scene, holder, kit, {-x, 0, south}, {-x, 0, north}, {-1, 0, 0});
    wall(scene, holder, kit, {x, 0, south}, {x, 0, north}, {1, 0, 0});

    // The road's blind end: a guard rail on two posts with a striped board, across the road and its verges.
    GameObject& end = scene.createObject("YolSonuBariyeri", &holder);
    end.transform().setPosition({0, 0, kRoadStart - 3});
    const float span = kRoadWidth + 6;
    makeSolid(placeShape(scene, &end, "Korkuluk", {0, 0.75f, 0}, {span, 0.5f, 0.4f}, kit.cube, kit.metal));
    for (int k = 0; k < 6; ++k)
        placeShape(scene, &end, "Serit", {-span / 2 + span * (float(k) + 0.5f) / 6, 0.75f, -0.22f},
                   {span / 12, 0.48f, 0.04f}, kit.cube, k % 2 ? kit.white : kit.red);
    for (const float side : {-1.0f, 1.0f})
        makeSolid(placeShape(scene, &end, "Direk", {side * (span / 2 - 0.3f), 0.5f, 0.1f}, {0.2f, 1.0f, 0.2f},
                             kit.cylinder, kit.metal));
}

} // namespace sefer::content

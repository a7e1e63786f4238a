#pragma once
// The meshes and materials a city scene shares between its objects, made once per build on the builder's
// thread (CPU data only), and the small placing helper the city's parts use.

#include "content/city_layout.h"
#include "content/daylight.h"

#include <array>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class GameObject;
class Material;
class Mesh;
class Scene;
} // namespace engine

namespace sefer::content {

struct CityKit {
    std::shared_ptr<engine::Mesh> cube;     ///< unit box, scaled per object
    std::shared_ptr<engine::Mesh> cylinder; ///< unit cylinder (radius 0.5, height 1)
    std::shared_ptr<engine::Mesh> sphere;   ///< unit sphere (radius 0.5)
    std::shared_ptr<engine::Material> grass, asphalt, paint, kerb, concrete, glass, roof, bark, leaves, metal,
        lamp, red, white, amber, skin;
    /// The pool of light a street lamp casts on the ground while the lamps are on; null by day.
    std::shared_ptr<engine::Material> lampPool;
    std::array<std::shared_ptr<engine::Material>, 6> facades;
    std::array<std::shared_ptr<engine::Material>, 5> clothes;
};

/// The kit as it looks in `light`: with the lamps on, the lamps and the windows glow.
CityKit makeCityKit(const Daylight& light);

/// A child (or root when `parent` is null) named `name` at the local position, scaled, drawn with `mesh`.
engine::GameObject& placeShape(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                               glm::vec3 localPosition, glm::vec3 scale,
                               const std::shared_ptr<engine::Mesh>& mesh,
                               const std::shared_ptr<engine::Material>& material);

/// Makes a shape placed by placeShape solid: a static box collider filling its unit box (a cylinder's
/// too), on the scenery layer. Returns the shape.
engine::GameObject& makeSolid(engine::GameObject& shape);
/// The same collider on an empty child of the shape, so that the shape itself stays on its layer and is
/// drawn merged with its like. Returns the shape.
engine::GameObject& makeSolidBeside(engine::GameObject& shape);

/// Marks `root` and what is below it as lying flat on the ground: it takes shadows but throws none
/// worth drawing into the sun's shadow map (the ground, the road, the apron).
void lieFlat(engine::GameObject& root);

/// Ground, houses, trees and street lamps.
void addCityTown(engine::Scene& scene, const CityKit& kit, const CityLayout& layout);
/// The walls that end the city's ground on every side, and the barrier across the road's blind end behind
/// the terminal.
void addCityBoundary(engine::Scene& scene, const CityKit& kit);
/// The terminal building, its apron, the numbered bays with their platform zones, the two spots and
/// the waiting passengers.
void addCityTerminal(engine::Scene& scene, const CityKit& kit, const CityLayout& layout);
/// A toll booth across the road standing at `at`, named "Gise<number>": the trigger tagged "Gise" on its
/// root, the barrier post as its first child and the arm as that post's first child (a roll of 270° raises
/// it), the booth house and the canopy.
engine::GameObject& addTollBooth(engine::Scene& scene, const CityKit& kit, glm::vec3 at, int number);
/// The road out of town with its markings, the toll booths, the exit trigger, the traffic spawners and the
/// road-assistance points.
void addCityRoad(engine::Scene& scene, const CityKit& kit, const CityLayout& layout);

} // namespace sefer::content
